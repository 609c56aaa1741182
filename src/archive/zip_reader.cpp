#include "archive/zip_reader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <zlib.h>

#include "archive/crc.h"
#include "archive/names.h"
#include "archive/nfc.h"
#include "archive/times.h"
#include "base/cp932.h"
#include "base/utf8.h"

namespace archive {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::uint32_t kLocalSig = 0x04034b50;
constexpr std::uint32_t kCentralSig = 0x02014b50;
constexpr std::uint32_t kEndSig = 0x06054b50;
constexpr std::uint32_t kEnd64Sig = 0x06064b50;
constexpr std::uint32_t kLocator64Sig = 0x07064b50;
constexpr std::size_t kMaxEndSearch = 22 + 0xFFFF;

std::uint32_t le16(const unsigned char* p) { return p[0] | (p[1] << 8); }
std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t le64(const unsigned char* p) {
    return le32(p) | (static_cast<std::uint64_t>(le32(p + 4)) << 32);
}

[[noreturn]] void corrupt(const char* what) { throw FormatError(FormatError::Kind::Corrupt, what); }
[[noreturn]] void truncated() { throw FormatError(FormatError::Kind::Truncated, "zip: archive ends early"); }

std::string methodName(unsigned m) {
    switch (m) {
        case 0: return "stored";
        case 8: return "deflate";
        case 9: return "deflate64";
        case 12: return "bzip2";
        case 14: return "lzma";
        case 93: return "zstd";
        case 95: return "xz";
        case 98: return "ppmd";
        case 99: return "aes";
        default: return "method " + std::to_string(m);
    }
}

// UTF-8 names as a Mac stores them (decomposed) take the composed form Windows gives names.
std::vector<std::string> composedParts(std::vector<std::string> parts) {
    for (auto& p : parts) p = composeNfc(p);
    return parts;
}

bool readAll(Source& src, std::uint64_t pos, void* buf, std::size_t n) {
    return src.readAt(pos, buf, n) == n;
}

}  // namespace

bool looksLikeZip(Source& src) {
    unsigned char h[4];
    if (!readAll(src, 0, h, 4)) return false;
    std::uint32_t sig = le32(h);
    return sig == kLocalSig || sig == kEndSig;
}

ZipReader::ZipReader(Source& src) : src_(src) {
    const std::uint64_t size = src.size();
    std::size_t tail = static_cast<std::size_t>(std::min<std::uint64_t>(size, kMaxEndSearch));
    Bytes buf(tail);
    if (!readAll(src, size - tail, buf.data(), tail)) truncated();
    std::size_t at = std::string::npos;
    for (std::size_t i = tail >= 22 ? tail - 22 + 1 : 0; i-- > 0;) {
        if (le32(&buf[i]) == kEndSig) {
            at = i;
            break;
        }
    }
    if (at == std::string::npos) truncated();  // a ZIP without its end record was cut off
    const std::uint64_t endPos = size - tail + at;
    const unsigned char* e = &buf[at];
    std::uint64_t cdSize = le32(e + 12);
    std::uint64_t cdOffset = le32(e + 16);
    std::uint64_t cdEndActual = endPos;

    if (endPos >= 20) {
        unsigned char loc[20];
        if (readAll(src, endPos - 20, loc, 20) && le32(loc) == kLocator64Sig) {
            std::uint64_t rec = le64(loc + 8);
            unsigned char z[56];
            // The zip64 end record lies just before the locator; a prefix shifts its stored offset.
            std::uint64_t actual = endPos - 20 >= 56 ? endPos - 20 - 56 : rec;
            if (!(readAll(src, actual, z, 56) && le32(z) == kEnd64Sig)) actual = rec;
            if (!readAll(src, actual, z, 56) || le32(z) != kEnd64Sig) corrupt("zip: zip64 end record");
            cdSize = le64(z + 40);
            cdOffset = le64(z + 48);
            cdEndActual = actual;
        }
    }
    if (cdSize > cdEndActual || cdOffset > cdEndActual - cdSize)
        corrupt("zip: central directory outside the file");
    shift_ = cdEndActual - cdSize - cdOffset;
    cdPos_ = cdOffset + shift_;
    cdEnd_ = cdPos_ + cdSize;
}

bool ZipReader::next(Member& m) {
    current_ = false;
    if (cdPos_ >= cdEnd_) return false;
    unsigned char h[46];
    if (cdEnd_ - cdPos_ < 46 || !readAll(src_, cdPos_, h, 46)) corrupt("zip: central directory");
    if (le32(h) != kCentralSig) corrupt("zip: central directory entry");
    const unsigned madeBy = le16(h + 4) >> 8;
    const unsigned flags = le16(h + 8);
    const unsigned method = le16(h + 10);
    const std::uint32_t dosTime = le16(h + 12) | (le16(h + 14) << 16);
    std::uint64_t packed = le32(h + 20);
    std::uint64_t size = le32(h + 24);
    const std::size_t nameLen = le16(h + 28), extraLen = le16(h + 30), commentLen = le16(h + 32);
    const std::uint32_t extAttr = le32(h + 38);
    std::uint64_t offset = le32(h + 42);
    const std::uint64_t entryLen = 46 + nameLen + extraLen + commentLen;
    if (cdEnd_ - cdPos_ < entryLen) corrupt("zip: central directory entry too long");
    Bytes var(nameLen + extraLen);
    if (!readAll(src_, cdPos_ + 46, var.data(), var.size())) truncated();
    cdPos_ += entryLen;

    const std::string raw(reinterpret_cast<const char*>(var.data()), nameLen);
    std::optional<std::string> unicodeName;
    std::optional<std::int64_t> mtime = dosTimeToUnix(dosTime);
    std::optional<std::int64_t> exactTime;
    for (std::size_t at = nameLen; at + 4 <= var.size();) {
        unsigned id = le16(&var[at]);
        std::size_t n = le16(&var[at + 2]);
        const unsigned char* d = &var[at + 4];
        if (at + 4 + n > var.size()) break;
        if (id == 0x0001) {
            // Only the fields whose 32-bit value is saturated are present, in this order.
            std::size_t k = 0;
            auto take = [&](std::uint64_t& v) {
                if (v == 0xFFFFFFFF && k + 8 <= n) {
                    v = le64(d + k);
                    k += 8;
                }
            };
            take(size);
            take(packed);
            take(offset);
        } else if (id == 0x7075 && n >= 5 && d[0] == 1) {
            auto nameCrc = crc32(0, var.data(), nameLen);
            if (le32(d + 1) == nameCrc) unicodeName.emplace(reinterpret_cast<const char*>(d + 5), n - 5);
        } else if (id == 0x5455 && n >= 5 && (d[0] & 1)) {
            exactTime = static_cast<std::int32_t>(le32(d + 1));
        } else if (id == 0x000a && n >= 32 && le16(d + 4) == 1 && le16(d + 6) >= 24 && !exactTime) {
            exactTime = fileTimeToUnix(le64(d + 8));
        }
        at += 4 + n;
    }
    if (exactTime) mtime = exactTime;

    m = Member{};
    bool absolute = false;
    if ((flags & 0x800) && base::isValidUtf8(raw)) {
        m.components = composedParts(splitUtf8(raw, absolute));
    } else if (unicodeName && base::isValidUtf8(*unicodeName)) {
        m.components = composedParts(splitUtf8(*unicodeName, absolute));
    } else {
        m.components = splitCp932(raw, absolute);
        for (auto& c : m.components) c = base::fromCp932(c);
    }
    m.absolute = absolute;
    const unsigned unixType = (extAttr >> 16) & 0170000;
    const bool unixHost = madeBy == 3 || madeBy == 19;
    bool slashEnd = endsWithSeparatorCp932(raw);
    if (unicodeName && !unicodeName->empty()) slashEnd = slashEnd || unicodeName->back() == '/';
    m.isSymlink = unixHost && unixType == 0120000;
    m.isDirectory = !m.isSymlink && (slashEnd || (unixHost ? unixType == 0040000 : (extAttr & 0x10) != 0));
    m.encrypted = (flags & 1) || method == 99;
    m.method = methodName(method);
    m.methodSupported = method == 0 || method == 8;
    m.packedSize = packed;
    m.size = m.isDirectory ? 0 : size;
    m.mtime = mtime;

    localOffset_ = offset + shift_;
    packed_ = packed;
    size_ = size;
    crc_ = le32(h + 16);
    method_ = method;
    encrypted_ = m.encrypted;
    current_ = true;
    return true;
}

struct ZipReader::Decoder {
    Bytes inBuf = Bytes(1 << 16);
    Bytes outBuf = Bytes(1 << 16);
    z_stream zs{};
    bool inflating = false;  // zs initialised
    ~Decoder() {
        if (inflating) inflateEnd(&zs);
    }
};

ZipReader::~ZipReader() = default;

DecodeStatus ZipReader::decode(const Sink& sink) {
    if (!current_ || encrypted_ || (method_ != 0 && method_ != 8)) return DecodeStatus::Unsupported;
    unsigned char lh[30];
    if (!readAll(src_, localOffset_, lh, 30)) return DecodeStatus::Truncated;
    if (le32(lh) != kLocalSig) return DecodeStatus::Corrupt;
    const std::uint64_t dataStart = localOffset_ + 30 + le16(lh + 26) + le16(lh + 28);
    if (dataStart > src_.size() || packed_ > src_.size() - dataStart) return DecodeStatus::Truncated;
    RangeReader in(src_, dataStart, packed_);
    if (!decoder_) decoder_ = std::make_unique<Decoder>();
    Bytes& inBuf = decoder_->inBuf;
    Bytes& outBuf = decoder_->outBuf;
    std::uint32_t crc = 0;
    std::uint64_t written = 0;

    if (method_ == 0) {
        if (packed_ != size_) return DecodeStatus::Corrupt;
        std::size_t got;
        while ((got = in.read(inBuf.data(), inBuf.size())) > 0) {
            crc = crc32(crc, inBuf.data(), got);
            if (!sink(inBuf.data(), got)) return DecodeStatus::Stopped;
            written += got;
        }
        if (written != size_) return DecodeStatus::Truncated;
        return crc == crc_ ? DecodeStatus::Ok : DecodeStatus::CrcMismatch;
    }

    z_stream& zs = decoder_->zs;
    if (decoder_->inflating) {
        if (inflateReset(&zs) != Z_OK) return DecodeStatus::Corrupt;
    } else {
        if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return DecodeStatus::Corrupt;
        decoder_->inflating = true;
    }
    zs.next_in = nullptr;
    zs.avail_in = 0;
    int ret = Z_OK;
    while (ret != Z_STREAM_END) {
        if (zs.avail_in == 0) {
            std::size_t got = in.read(inBuf.data(), inBuf.size());
            if (got == 0) return DecodeStatus::Corrupt;  // the stream does not end inside its data
            zs.next_in = inBuf.data();
            zs.avail_in = static_cast<uInt>(got);
        }
        zs.next_out = outBuf.data();
        zs.avail_out = static_cast<uInt>(outBuf.size());
        ret = inflate(&zs, Z_NO_FLUSH);
        if (ret != Z_OK && ret != Z_STREAM_END) return DecodeStatus::Corrupt;
        std::size_t n = outBuf.size() - zs.avail_out;
        if (n > size_ - written) return DecodeStatus::Corrupt;  // more than the stored size
        if (n > 0) {
            crc = crc32(crc, outBuf.data(), n);
            if (!sink(outBuf.data(), n)) return DecodeStatus::Stopped;
            written += n;
        }
    }
    if (written != size_) return DecodeStatus::Corrupt;
    return crc == crc_ ? DecodeStatus::Ok : DecodeStatus::CrcMismatch;
}

}  // namespace archive
