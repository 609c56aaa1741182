#include "archive/zip_reader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <zlib.h>

#include "archive/crc.h"
#include "archive/little_endian.h"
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

// A central directory entry: its fixed fields (sizes and offset widened by the zip64 field), its
// name as stored, and what its extra field says of the name and the time.
struct CentralEntry {
    unsigned madeBy = 0;
    unsigned flags = 0;
    unsigned method = 0;
    std::uint32_t dosTime = 0;
    std::uint32_t crc = 0;
    std::uint64_t packed = 0;
    std::uint64_t size = 0;
    std::size_t nameLen = 0;
    std::uint32_t extAttr = 0;
    std::uint64_t offset = 0;
    Bytes var;  // the name, then the extra field
    std::string raw;
    std::optional<std::string> unicodeName;
    std::optional<std::int64_t> exactTime;
};

// Reads the entry at pos, which must end by end, and moves pos past it.
CentralEntry readCentralEntry(Source& src, std::uint64_t& pos, std::uint64_t end) {
    unsigned char h[46];
    if (end - pos < 46 || !readAll(src, pos, h, 46)) corrupt("zip: central directory");
    if (le32(h) != kCentralSig) corrupt("zip: central directory entry");
    CentralEntry e;
    e.madeBy = le16(h + 4) >> 8;
    e.flags = le16(h + 8);
    e.method = le16(h + 10);
    e.dosTime = le16(h + 12) | (le16(h + 14) << 16);
    e.crc = le32(h + 16);
    e.packed = le32(h + 20);
    e.size = le32(h + 24);
    e.nameLen = le16(h + 28);
    const std::size_t extraLen = le16(h + 30), commentLen = le16(h + 32);
    e.extAttr = le32(h + 38);
    e.offset = le32(h + 42);
    const std::uint64_t entryLen = 46 + e.nameLen + extraLen + commentLen;
    if (end - pos < entryLen) corrupt("zip: central directory entry too long");
    e.var.resize(e.nameLen + extraLen);
    if (!readAll(src, pos + 46, e.var.data(), e.var.size())) truncated();
    pos += entryLen;
    e.raw.assign(reinterpret_cast<const char*>(e.var.data()), e.nameLen);
    return e;
}

// The extra field: zip64 sizes and offset, the Info-ZIP Unicode name (when it was made from this
// very name), and an exact time (Unix, or else NTFS).
void readExtraFields(CentralEntry& e) {
    const Bytes& var = e.var;
    for (std::size_t at = e.nameLen; at + 4 <= var.size();) {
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
            take(e.size);
            take(e.packed);
            take(e.offset);
        } else if (id == 0x7075 && n >= 5 && d[0] == 1) {
            auto nameCrc = crc32(0, var.data(), e.nameLen);
            if (le32(d + 1) == nameCrc) e.unicodeName.emplace(reinterpret_cast<const char*>(d + 5), n - 5);
        } else if (id == 0x5455 && n >= 5 && (d[0] & 1)) {
            e.exactTime = static_cast<std::int32_t>(le32(d + 1));
        } else if (id == 0x000a && n >= 32 && le16(d + 4) == 1 && le16(d + 6) >= 24 && !e.exactTime) {
            e.exactTime = fileTimeToUnix(le64(d + 8));
        }
        at += 4 + n;
    }
}

// The entry's name in parts: UTF-8 when flagged so, else the Unicode name, else CP932.
std::vector<std::string> nameComponents(const CentralEntry& e, bool& absolute) {
    if ((e.flags & 0x800) && base::isValidUtf8(e.raw)) return composedParts(splitUtf8(e.raw, absolute));
    if (e.unicodeName && base::isValidUtf8(*e.unicodeName))
        return composedParts(splitUtf8(*e.unicodeName, absolute));
    std::vector<std::string> parts = splitCp932(e.raw, absolute);
    for (auto& c : parts) c = base::fromCp932(c);
    return parts;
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
    CentralEntry e = readCentralEntry(src_, cdPos_, cdEnd_);
    readExtraFields(e);
    std::optional<std::int64_t> mtime = dosTimeToUnix(e.dosTime);
    if (e.exactTime) mtime = e.exactTime;

    m = Member{};
    bool absolute = false;
    m.components = nameComponents(e, absolute);
    m.absolute = absolute;
    const unsigned unixType = (e.extAttr >> 16) & 0170000;
    const bool unixHost = e.madeBy == 3 || e.madeBy == 19;
    bool slashEnd = endsWithSeparatorCp932(e.raw);
    if (e.unicodeName && !e.unicodeName->empty()) slashEnd = slashEnd || e.unicodeName->back() == '/';
    m.isSymlink = unixHost && unixType == 0120000;
    m.isDirectory = !m.isSymlink && (slashEnd || (unixHost ? unixType == 0040000 : (e.extAttr & 0x10) != 0));
    m.encrypted = (e.flags & 1) || e.method == 99;
    m.method = methodName(e.method);
    m.methodSupported = e.method == 0 || e.method == 8;
    m.packedSize = e.packed;
    m.size = m.isDirectory ? 0 : e.size;
    m.mtime = mtime;

    localOffset_ = e.offset + shift_;
    packed_ = e.packed;
    size_ = e.size;
    crc_ = e.crc;
    method_ = e.method;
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
