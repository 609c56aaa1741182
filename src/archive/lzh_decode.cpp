#include "archive/lzh_decode.h"

#include <array>
#include <cstring>
#include <vector>

#include "archive/crc.h"

namespace archive {
namespace {

// Thrown inside the decoders; turned into a status at the top.
struct CorruptData {};
struct SinkStopped {};

// Past the end of the packed data the decoders read zeros, as LHa does, so a damaged member
// ends in a CRC error; but not forever.
constexpr unsigned kMaxOverrun = 1 << 16;

// MSB-first bits; zeros past the end of the packed data.
class BitReader {
public:
    explicit BitReader(RangeReader& in) : in_(in) {}
    std::uint32_t peek(int n) {
        if (count_ < n) fill();
        return n == 0 ? 0 : static_cast<std::uint32_t>(bits_ >> (64 - n));
    }
    void skip(int n) {
        bits_ <<= n;
        count_ -= n;
    }
    std::uint32_t get(int n) {
        std::uint32_t v = peek(n);
        skip(n);
        return v;
    }
    void checkOverrun() const {
        if (overrun_ > kMaxOverrun) throw CorruptData{};
    }

private:
    void fill() {
        while (count_ <= 56) {
            int b = in_.get();
            if (b < 0) {
                b = 0;
                ++overrun_;
            }
            bits_ |= static_cast<std::uint64_t>(b) << (56 - count_);
            count_ += 8;
        }
    }
    RangeReader& in_;
    std::uint64_t bits_ = 0;
    int count_ = 0;
    unsigned overrun_ = 0;
};

// Canonical Huffman code as LHa builds it: codes ordered by length, then by symbol.
class Huffman {
public:
    static constexpr int kMaxSymbols = 512;
    static constexpr int kMaxLen = 16;

    void setSingle(int sym) { single_ = sym; }

    // lens[i] in 0..16.  An over-full code is corrupt; an incomplete one decodes what it has.
    void build(const std::uint8_t* lens, int n) {
        single_ = -1;
        std::array<int, kMaxLen + 1> count{};
        for (int i = 0; i < n; ++i) ++count[lens[i]];
        count[0] = 0;
        long left = 1;
        for (int len = 1; len <= kMaxLen; ++len) {
            left = left * 2 - count[len];
            if (left < 0) throw CorruptData{};
        }
        std::array<int, kMaxLen + 2> offs{};
        for (int len = 1; len <= kMaxLen; ++len) offs[len + 1] = offs[len] + count[len];
        count_ = count;
        for (int i = 0; i < n; ++i)
            if (lens[i]) symbols_[offs[lens[i]]++] = static_cast<std::uint16_t>(i);
        fast_.fill(kSlow);
        unsigned code = 0;
        int index = 0;
        for (int len = 1; len <= kMaxLen; ++len) {
            for (int k = 0; k < count[len]; ++k, ++code, ++index) {
                if (len > kFastBits) continue;
                unsigned first = code << (kFastBits - len);
                unsigned span = 1u << (kFastBits - len);
                auto e = static_cast<std::uint16_t>((symbols_[index] << 5) | len);
                for (unsigned j = 0; j < span; ++j) fast_[first + j] = e;
            }
            code <<= 1;
        }
    }

    int decode(BitReader& br) const {
        if (single_ >= 0) return single_;
        std::uint32_t v = br.peek(kMaxLen);
        std::uint16_t e = fast_[v >> (kMaxLen - kFastBits)];
        if (e != kSlow) {
            br.skip(e & 31);
            return e >> 5;
        }
        int code = 0, first = 0, index = 0;
        for (int len = 1; len <= kMaxLen; ++len) {
            code |= static_cast<int>((v >> (kMaxLen - len)) & 1);
            int c = count_[len];
            if (code - first < c) {
                br.skip(len);
                return symbols_[index + code - first];
            }
            index += c;
            first = (first + c) << 1;
            code <<= 1;
        }
        // A code the table lacks: read on as symbol 0, so that damaged data ends in a CRC error as
        // with other LZH tools (the output never exceeds the stored size).
        br.skip(kMaxLen);
        return 0;
    }

private:
    static constexpr int kFastBits = 10;
    static constexpr std::uint16_t kSlow = 0xFFFF;
    std::array<std::uint16_t, 1 << kFastBits> fast_{};
    std::array<int, kMaxLen + 1> count_{};
    std::array<std::uint16_t, kMaxSymbols> symbols_{};
    int single_ = -1;
};

// The sliding window and the output: every byte goes through the ring, which is handed to the
// sink half by half.
class Window {
public:
    static constexpr std::size_t kSize = 1 << 17;  // twice the largest dictionary (lh7: 64 KiB)

    Window(std::uint64_t total, const Sink& sink) : ring_(kSize, ' '), total_(total), sink_(sink) {}

    bool done() const { return pos_ >= total_; }
    std::uint64_t pos() const { return pos_; }
    std::uint16_t crc() const { return crc_; }
    // Puts a byte `back` bytes before the start (for pre-filled dictionaries).
    void preset(std::size_t back, unsigned char c) { ring_[kSize - back] = c; }

    void put(unsigned char c) {
        ring_[pos_ & (kSize - 1)] = c;
        ++pos_;
        if ((pos_ & (kSize / 2 - 1)) == 0) flush();
    }
    // Copies `len` bytes from `dist` bytes back; dist is 1..kSize/2.
    void copy(std::uint64_t dist, unsigned len) {
        if (dist == 0 || dist > kSize / 2) throw CorruptData{};
        for (unsigned k = 0; k < len && pos_ < total_; ++k) put(ring_[(pos_ - dist) & (kSize - 1)]);
    }
    void finish() {
        if (pos_ > flushed_) flush();
    }

private:
    void flush() {
        std::size_t from = static_cast<std::size_t>(flushed_ & (kSize - 1));
        std::size_t n = static_cast<std::size_t>(pos_ - flushed_);
        const unsigned char* p = ring_.data() + from;
        crc_ = crc16(crc_, p, n);
        flushed_ = pos_;
        if (!sink_(p, n)) throw SinkStopped{};
    }
    std::vector<unsigned char> ring_;
    std::uint64_t pos_ = 0;
    std::uint64_t flushed_ = 0;
    std::uint64_t total_;
    std::uint16_t crc_ = 0;
    const Sink& sink_;
};

void decodeStored(RangeReader& in, std::uint64_t size, const Sink& sink, std::uint16_t& crc) {
    std::vector<unsigned char> buf(1 << 16);
    while (size > 0) {
        std::size_t want = size < buf.size() ? static_cast<std::size_t>(size) : buf.size();
        std::size_t got = in.read(buf.data(), want);
        if (got == 0) throw CorruptData{};  // packed size smaller than the original size
        crc = crc16(crc, buf.data(), got);
        if (!sink(buf.data(), got)) throw SinkStopped{};
        size -= got;
    }
}

// -lh4- to -lh7-: blocks of static Huffman codes.
class StaticDecoder {
public:
    StaticDecoder(BitReader& br, int np, int pbit) : br_(br), np_(np), pbit_(pbit) {}

    void run(Window& w) {
        while (!w.done()) {
            br_.checkOverrun();
            unsigned blockSize = br_.get(16);
            if (blockSize == 0) blockSize = 0x10000;  // LHa counts a 0 as 65536 codes
            readPtLen(tTable_, kNT, kTBit, 3);
            readCLen();
            readPtLen(pTable_, np_, pbit_, -1);
            for (unsigned k = 0; k < blockSize && !w.done(); ++k) {
                int c = cTable_.decode(br_);
                if (c < 256) {
                    w.put(static_cast<unsigned char>(c));
                    continue;
                }
                unsigned len = static_cast<unsigned>(c) - 253;
                int p = pTable_.decode(br_);
                std::uint64_t dist = p == 0 ? 1 : (1u << (p - 1)) + br_.get(p - 1) + 1;
                w.copy(dist, len);
            }
        }
    }

private:
    static constexpr int kNT = 19;
    static constexpr int kTBit = 5;
    static constexpr int kNC = 510;
    static constexpr int kCBit = 9;

    void readPtLen(Huffman& table, int nn, int nbit, int special) {
        const std::size_t count = br_.get(nbit);
        if (count == 0) {
            int c = static_cast<int>(br_.get(nbit));
            if (c >= nn) throw CorruptData{};
            table.setSingle(c);
            return;
        }
        std::array<std::uint8_t, 32> len{};
        const std::size_t limit = static_cast<std::size_t>(nn);
        if (count > limit) throw CorruptData{};
        std::size_t i = 0;
        while (i < count) {
            unsigned c = br_.get(3);
            if (c == 7) {
                while (br_.get(1) == 1) {
                    if (++c > 16) throw CorruptData{};
                }
            }
            len[i++] = static_cast<std::uint8_t>(c);
            if (special >= 0 && i == static_cast<std::size_t>(special)) {
                unsigned z = br_.get(2);
                for (; z > 0; --z) {
                    if (i >= limit) throw CorruptData{};
                    len[i++] = 0;
                }
            }
        }
        table.build(len.data(), nn);
    }

    void readCLen() {
        int n = static_cast<int>(br_.get(kCBit));
        if (n == 0) {
            int c = static_cast<int>(br_.get(kCBit));
            if (c >= kNC) throw CorruptData{};
            cTable_.setSingle(c);
            return;
        }
        if (n > kNC) throw CorruptData{};
        std::array<std::uint8_t, kNC> len{};
        int i = 0;
        while (i < n) {
            int c = tTable_.decode(br_);
            if (c <= 2) {
                int z = c == 0   ? 1
                        : c == 1 ? static_cast<int>(br_.get(4)) + 3
                                 : static_cast<int>(br_.get(kCBit)) + 20;
                while (z-- > 0) {
                    if (i >= kNC) throw CorruptData{};
                    len[i++] = 0;
                }
            } else {
                len[i++] = static_cast<std::uint8_t>(c - 2);
            }
        }
        cTable_.build(len.data(), kNC);
    }

    BitReader& br_;
    int np_;
    int pbit_;
    Huffman tTable_, cTable_, pTable_;
};

// -lh1-: adaptive Huffman codes for literals and lengths (LHarc), fixed codes for positions.
class DynamicHuffman {
public:
    DynamicHuffman() {
        for (int i = 0; i < kN; ++i) {
            freq_[i] = 1;
            son_[i] = i + kT;
            prnt_[i + kT] = i;
        }
        for (int i = 0, j = kN; j <= kR; i += 2, ++j) {
            freq_[j] = freq_[i] + freq_[i + 1];
            son_[j] = i;
            prnt_[i] = prnt_[i + 1] = j;
        }
        freq_[kT] = 0xFFFF;
        prnt_[kR] = 0;
    }

    int decode(BitReader& br) {
        int c = son_[kR];
        while (c < kT) c = son_[c + static_cast<int>(br.get(1))];
        c -= kT;
        update(c);
        return c;
    }

private:
    static constexpr int kN = 314;  // 256 literals + lengths 3..60
    static constexpr int kT = 2 * kN - 1;
    static constexpr int kR = kT - 1;
    static constexpr unsigned kMaxFreq = 0x8000;

    void reconstruct() {
        int j = 0;
        for (int i = 0; i < kT; ++i) {
            if (son_[i] >= kT) {
                freq_[j] = (freq_[i] + 1) / 2;
                son_[j] = son_[i];
                ++j;
            }
        }
        for (int i = 0, k = kN; k < kT; i += 2, ++k) {
            unsigned f = freq_[i] + freq_[i + 1];
            freq_[k] = f;
            int l = k - 1;
            while (f < freq_[l]) --l;
            ++l;
            for (int m = k; m > l; --m) {
                freq_[m] = freq_[m - 1];
                son_[m] = son_[m - 1];
            }
            freq_[l] = f;
            son_[l] = i;
        }
        for (int i = 0; i < kT; ++i) {
            int k = son_[i];
            if (k >= kT) {
                prnt_[k] = i;
            } else {
                prnt_[k] = prnt_[k + 1] = i;
            }
        }
    }

    void update(int c) {
        if (freq_[kR] == kMaxFreq) reconstruct();
        c = prnt_[c + kT];
        do {
            unsigned k = ++freq_[c];
            int l = c + 1;
            if (k > freq_[l]) {
                while (k > freq_[++l]) {
                }
                --l;
                freq_[c] = freq_[l];
                freq_[l] = k;
                int i = son_[c];
                prnt_[i] = l;
                if (i < kT) prnt_[i + 1] = l;
                int j = son_[l];
                son_[l] = i;
                prnt_[j] = c;
                if (j < kT) prnt_[j + 1] = c;
                son_[c] = j;
                c = l;
            }
        } while ((c = prnt_[c]) != 0);
    }

    std::array<unsigned, kT + 1> freq_{};
    std::array<int, kT + kN> prnt_{};
    std::array<int, kT> son_{};
};

void decodeLh1(BitReader& br, Window& w) {
    // Upper 6 bits of a position: 1 code of 3 bits, 3 of 4, 8 of 5, 12 of 6, 24 of 7, 16 of 8.
    std::array<std::uint8_t, 64> len{};
    for (int i = 0; i < 64; ++i) len[i] = i < 1 ? 3 : i < 4 ? 4 : i < 12 ? 5 : i < 24 ? 6 : i < 48 ? 7 : 8;
    Huffman pos;
    pos.build(len.data(), 64);
    DynamicHuffman dyn;
    while (!w.done()) {
        int c = dyn.decode(br);
        if (c < 256) {
            w.put(static_cast<unsigned char>(c));
        } else {
            unsigned n = static_cast<unsigned>(c) - 253;
            std::uint64_t p = (static_cast<std::uint64_t>(pos.decode(br)) << 6) | br.get(6);
            w.copy(p + 1, n);
        }
        br.checkOverrun();
    }
}

// -lzs- (LArc, 2 KiB): a flag bit, then a literal or an 11-bit ring position and a 4-bit length.
void decodeLzs(BitReader& br, Window& w) {
    while (!w.done()) {
        if (br.get(1)) {
            w.put(static_cast<unsigned char>(br.get(8)));
        } else {
            std::uint64_t matchPos = br.get(11);
            unsigned len = br.get(4) + 2;
            w.copy(((w.pos() - matchPos - 18) & 0x7FF) + 1, len);
        }
        br.checkOverrun();
    }
}

// -lz5- (LArc, 4 KiB): LZSS with flag bytes and a pre-filled dictionary.
void decodeLz5(RangeReader& in, Window& w) {
    constexpr std::size_t kN = 4096;
    // The dictionary as LArc fills it; ring index k lies kN - k bytes before the start.
    std::vector<unsigned char> dict(kN, ' ');
    for (int i = 0; i < 256; ++i) std::memset(&dict[18 + i * 13], i, 13);
    for (int i = 0; i < 256; ++i) dict[18 + 256 * 13 + i] = static_cast<unsigned char>(i);
    for (int i = 0; i < 256; ++i) dict[18 + 256 * 13 + 256 + i] = static_cast<unsigned char>(255 - i);
    std::memset(&dict[18 + 256 * 13 + 512], 0, 128);
    for (std::size_t k = 0; k < kN; ++k) w.preset(kN - k, dict[k]);

    unsigned overrun = 0;
    auto next = [&]() {
        int b = in.get();
        if (b >= 0) return b;
        if (++overrun > kMaxOverrun) throw CorruptData{};
        return 0;
    };
    int flags = 0, flagCount = 0;
    while (!w.done()) {
        if (flagCount == 0) {
            flags = next();
            flagCount = 8;
        }
        --flagCount;
        int c = next();
        if (flags & 1) {
            w.put(static_cast<unsigned char>(c));
        } else {
            int c2 = next();
            std::uint64_t matchPos = static_cast<unsigned>(c) | ((static_cast<unsigned>(c2) & 0xF0) << 4);
            unsigned len = (static_cast<unsigned>(c2) & 0x0F) + 3;
            w.copy(((w.pos() - matchPos - 19) & 0xFFF) + 1, len);
        }
        flags >>= 1;
    }
}

}  // namespace

std::optional<LzhMethod> lzhMethod(std::string_view id) {
    if (id == "-lh0-" || id == "-lz4-") return LzhMethod::Stored;
    if (id == "-lh1-") return LzhMethod::Lh1;
    if (id == "-lh4-") return LzhMethod::Lh4;
    if (id == "-lh5-") return LzhMethod::Lh5;
    if (id == "-lh6-") return LzhMethod::Lh6;
    if (id == "-lh7-") return LzhMethod::Lh7;
    if (id == "-lzs-") return LzhMethod::Lzs;
    if (id == "-lz5-") return LzhMethod::Lz5;
    return std::nullopt;
}

DecodeStatus decodeLzh(LzhMethod method, RangeReader& in, std::uint64_t size, const Sink& sink,
                       std::uint16_t& crc) {
    crc = 0;
    try {
        if (method == LzhMethod::Stored) {
            decodeStored(in, size, sink, crc);
            return DecodeStatus::Ok;
        }
        Window w(size, sink);
        BitReader br(in);
        switch (method) {
            case LzhMethod::Lh1: decodeLh1(br, w); break;
            case LzhMethod::Lh4:
            case LzhMethod::Lh5: StaticDecoder(br, 14, 4).run(w); break;
            case LzhMethod::Lh6: StaticDecoder(br, 16, 5).run(w); break;
            case LzhMethod::Lh7: StaticDecoder(br, 17, 5).run(w); break;
            case LzhMethod::Lzs: decodeLzs(br, w); break;
            case LzhMethod::Lz5: decodeLz5(in, w); break;
            case LzhMethod::Stored: break;
        }
        w.finish();
        crc = w.crc();
        return DecodeStatus::Ok;
    } catch (const CorruptData&) {
        return DecodeStatus::Corrupt;
    } catch (const SinkStopped&) {
        return DecodeStatus::Stopped;
    }
}

}  // namespace archive
