#include "archive/lzh_reader.h"

#include <string_view>
#include <vector>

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

constexpr std::uint32_t kMaxLevel3Header = 1 << 20;

[[noreturn]] void corrupt(const char* what) { throw FormatError(FormatError::Kind::Corrupt, what); }
[[noreturn]] void truncated() { throw FormatError(FormatError::Kind::Truncated, "lzh: archive ends early"); }

bool isMethodId(const unsigned char* p) { return p[0] == '-' && p[4] == '-'; }

// What the extended headers say.
struct Ext {
    std::optional<std::string> name;
    std::optional<std::string> dir;
    std::optional<std::uint64_t> packed, size;
    std::optional<std::int64_t> mtime;
    std::optional<std::uint32_t> mode;
    std::uint32_t codePage = 0;
    std::optional<std::uint16_t> headerCrc;
    std::size_t headerCrcOffset = 0;  // within the header bytes (levels 2 and 3)
};

void applyExt(Ext& e, unsigned type, const unsigned char* d, std::size_t n, std::size_t offsetInHeader) {
    auto text = [&] { return std::string(reinterpret_cast<const char*>(d), n); };
    switch (type) {
        case 0x00:
            if (n >= 2) {
                e.headerCrc = static_cast<std::uint16_t>(le16(d));
                e.headerCrcOffset = offsetInHeader;
            }
            break;
        case 0x01: e.name = text(); break;
        case 0x02: e.dir = text(); break;
        case 0x41:
            if (n >= 16) e.mtime = fileTimeToUnix(le64(d + 8));
            break;
        case 0x42:
            if (n >= 16) {
                e.packed = le64(d);
                e.size = le64(d + 8);
            }
            break;
        case 0x46:
            if (n >= 4) e.codePage = le32(d);
            break;
        case 0x50:
            if (n >= 2) e.mode = le16(d);
            break;
        case 0x54:
            // A Windows time (0x41) is finer; keep it when both are given.
            if (n >= 4 && !e.mtime) e.mtime = le32(d);
            break;
        default: break;
    }
}

// Walks extended headers held in `h` from `at`; each is type, data, then the next one's size.
void walkExtInHeader(Ext& e, const Bytes& h, std::size_t at, std::uint64_t nextSize, int sizeWidth) {
    while (nextSize != 0) {
        if (nextSize < static_cast<std::uint64_t>(1 + sizeWidth) || at + nextSize > h.size())
            corrupt("lzh: bad extended header");
        std::size_t n = static_cast<std::size_t>(nextSize);
        std::size_t dataLen = n - 1 - sizeWidth;
        applyExt(e, h[at], &h[at + 1], dataLen, at + 1);
        const unsigned char* p = &h[at + n - sizeWidth];
        nextSize = sizeWidth == 2 ? le16(p) : le32(p);
        at += n;
    }
}

// Names marked as UTF-8 take the composed form Windows gives names (a Mac stores them decomposed);
// all others, and any part that is no valid UTF-8 after all, are CP932.
std::vector<std::string> toUtf8(std::vector<std::string> parts, bool utf8) {
    for (auto& p : parts) p = utf8 && base::isValidUtf8(p) ? composeNfc(p) : base::fromCp932(p);
    return parts;
}

// What one member header says, whatever its level.
struct Header {
    Bytes bytes;  // the header itself; the method id is at offset 2
    Ext ext;
    std::string baseName;  // the name field of levels 0 and 1
    std::uint64_t packed = 0;
    std::uint64_t size = 0;
    std::optional<std::int64_t> mtime;
    std::uint64_t dataStart = 0;
    std::uint16_t crc = 0;

    std::string method() const { return std::string(reinterpret_cast<const char*>(&bytes[2]), 5); }
};

// Reads the first `total` bytes of the header at `start` into h.bytes.
void readHeaderBytes(Source& src, std::uint64_t start, Header& h, std::size_t total) {
    h.bytes.resize(total);
    if (src.readAt(start, h.bytes.data(), total) != total) truncated();
}

// Level 1 extended headers follow the base header and count towards the packed size.
void readLevel1Ext(Source& src, Header& h) {
    std::uint64_t nextSize = le16(&h.bytes[h.bytes.size() - 2]);
    std::uint64_t extTotal = 0;
    while (nextSize != 0) {
        if (nextSize < 3 || nextSize > 0xFFFF) corrupt("lzh: bad extended header");
        Bytes e(static_cast<std::size_t>(nextSize));
        if (src.readAt(h.dataStart + extTotal, e.data(), e.size()) != e.size()) truncated();
        applyExt(h.ext, e[0], &e[1], e.size() - 3, 0);
        extTotal += e.size();
        nextSize = le16(&e[e.size() - 2]);
    }
    h.dataStart += extTotal;
    if (h.ext.packed) {
        h.packed = *h.ext.packed;
    } else {
        if (extTotal > h.packed) corrupt("lzh: extended headers larger than the member");
        h.packed -= extTotal;
    }
}

// Levels 0 and 1: a checksummed base header holding the name.
void readLevel01(Source& src, std::uint64_t start, unsigned level, Header& h) {
    const std::size_t total = h.bytes[0] + 2u;
    if (total < 24) corrupt("lzh: header too short");
    readHeaderBytes(src, start, h, total);
    const Bytes& b = h.bytes;
    unsigned sum = 0;
    for (std::size_t i = 2; i < total; ++i) sum += b[i];
    if ((sum & 0xFF) != b[1]) corrupt("lzh: header checksum");
    const std::size_t nameLen = b[21];
    if (22 + nameLen + 2 > total) corrupt("lzh: name too long");
    h.baseName.assign(reinterpret_cast<const char*>(&b[22]), nameLen);
    h.crc = static_cast<std::uint16_t>(le16(&b[22 + nameLen]));
    h.mtime = dosTimeToUnix(le32(&b[15]));
    h.dataStart = start + total;
    if (level == 1) {
        if (22 + nameLen + 5 > total) corrupt("lzh: level 1 header too short");
        readLevel1Ext(src, h);
    }
}

// Levels 2 and 3: every name and size in extended headers inside the header, which may carry a CRC.
void readLevel23(Source& src, std::uint64_t start, unsigned level, Header& h) {
    std::size_t total, extAt;
    std::uint64_t nextSize;
    int width;
    if (level == 2) {
        total = le16(&h.bytes[0]);
        if (total < 26) corrupt("lzh: level 2 header too short");
        readHeaderBytes(src, start, h, total);
        extAt = 26;
        nextSize = le16(&h.bytes[24]);
        width = 2;
    } else {
        readHeaderBytes(src, start, h, 32);
        if (le16(&h.bytes[0]) != 4) corrupt("lzh: level 3 word size");
        const std::uint32_t t = le32(&h.bytes[24]);
        if (t < 32 || t > kMaxLevel3Header) corrupt("lzh: level 3 header size");
        total = t;
        readHeaderBytes(src, start, h, total);
        extAt = 32;
        nextSize = le32(&h.bytes[28]);
        width = 4;
    }
    h.crc = static_cast<std::uint16_t>(le16(&h.bytes[21]));
    h.mtime = static_cast<std::int64_t>(le32(&h.bytes[15]));
    walkExtInHeader(h.ext, h.bytes, extAt, nextSize, width);
    if (h.ext.headerCrc) {
        Bytes copy = h.bytes;
        copy[h.ext.headerCrcOffset] = copy[h.ext.headerCrcOffset + 1] = 0;
        if (crc16(0, copy.data(), copy.size()) != *h.ext.headerCrc) corrupt("lzh: header CRC");
    }
    h.dataStart = start + total;
    if (h.ext.packed) h.packed = *h.ext.packed;
}

Header readHeader(Source& src, std::uint64_t start) {
    Header h;
    readHeaderBytes(src, start, h, 22);
    if (!isMethodId(&h.bytes[2])) corrupt("lzh: no header");
    const unsigned level = h.bytes[20];
    h.packed = le32(&h.bytes[7]);
    h.size = le32(&h.bytes[11]);
    if (level <= 1) {
        readLevel01(src, start, level, h);
    } else if (level <= 3) {
        readLevel23(src, start, level, h);
    } else {
        corrupt("lzh: unknown header level");
    }
    if (h.ext.size) h.size = *h.ext.size;
    if (h.ext.mtime) h.mtime = h.ext.mtime;
    return h;
}

// The archive ends with a zero byte, or with the padding of an MS-DOS end-of-file mark.
bool atEndMark(Source& src, std::uint64_t start, std::uint64_t fileSize) {
    unsigned char first = 0;
    src.readAt(start, &first, 1);
    return first == 0 || (first == 0x1A && fileSize - start < 22);
}

// The member as the header describes it: sizes, time, kind and path components.
Member describe(const Header& h) {
    Member m;
    m.method = h.method();
    const bool isDirMethod = m.method == "-lhd-";
    std::string nameBytes = h.ext.name ? *h.ext.name : h.baseName;
    const bool utf8 = h.ext.codePage == 65001;
    m.packedSize = h.packed;
    m.size = isDirMethod ? 0 : h.size;
    m.mtime = h.mtime;
    // A Unix symbolic link is stored as "name|target" in a directory entry.
    const bool linkMode = h.ext.mode && (*h.ext.mode & 0170000) == 0120000;
    const auto bar = utf8 ? nameBytes.find('|') : findCp932(nameBytes, '|');
    if (isDirMethod && (bar != std::string::npos || linkMode)) {
        m.isSymlink = true;
        if (bar != std::string::npos) nameBytes.resize(bar);
    }
    m.isDirectory = isDirMethod && !m.isSymlink;

    bool absDir = false, absName = false;
    std::vector<std::string> parts;
    if (h.ext.dir) parts = utf8 ? splitUtf8(*h.ext.dir, absDir) : splitCp932(*h.ext.dir, absDir);
    auto nameParts = utf8 ? splitUtf8(nameBytes, absName) : splitCp932(nameBytes, absName);
    m.absolute = h.ext.dir ? absDir : absName;
    parts.insert(parts.end(), nameParts.begin(), nameParts.end());
    m.components = toUtf8(std::move(parts), utf8);
    return m;
}

}  // namespace

bool looksLikeLzh(Source& src) {
    unsigned char h[22];
    if (src.readAt(0, h, sizeof h) != sizeof h) return false;
    return isMethodId(h + 2) && h[20] <= 3 && (h[3] == 'l' || h[3] == 'p');
}

bool LzhReader::next(Member& m) {
    const std::uint64_t fileSize = src_.size();
    if (current_) nextHeader_ = dataStart_ + packed_;
    current_ = false;
    const std::uint64_t start = nextHeader_;
    if (start > fileSize) truncated();
    if (start == fileSize || atEndMark(src_, start, fileSize)) return false;

    const Header h = readHeader(src_, start);
    m = describe(h);
    const bool isDirMethod = m.method == "-lhd-";
    method_ = isDirMethod ? std::nullopt : lzhMethod(m.method);
    m.methodSupported = isDirMethod || method_.has_value();
    dataStart_ = h.dataStart;
    packed_ = h.packed;
    size_ = m.size;
    crc_ = h.crc;
    current_ = true;
    if (dataStart_ + packed_ < dataStart_) corrupt("lzh: member size");
    return true;
}

DecodeStatus LzhReader::decode(const Sink& sink) {
    if (!current_ || !method_) return DecodeStatus::Unsupported;
    if (dataStart_ + packed_ > src_.size()) return DecodeStatus::Truncated;
    RangeReader in(src_, dataStart_, packed_);
    std::uint16_t crc = 0;
    DecodeStatus st = decodeLzh(*method_, in, size_, sink, crc);
    if (st == DecodeStatus::Ok && crc != crc_) return DecodeStatus::CrcMismatch;
    return st;
}

}  // namespace archive
