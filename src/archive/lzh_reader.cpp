#include "archive/lzh_reader.h"

#include <string_view>
#include <vector>

#include "archive/crc.h"
#include "archive/names.h"
#include "archive/times.h"
#include "base/cp932.h"

namespace archive {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::uint32_t kMaxLevel3Header = 1 << 20;

std::uint32_t le16(const unsigned char* p) { return p[0] | (p[1] << 8); }
std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t le64(const unsigned char* p) { return le32(p) | (static_cast<std::uint64_t>(le32(p + 4)) << 32); }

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

std::vector<std::string> toUtf8(std::vector<std::string> parts, bool utf8) {
    for (auto& p : parts)
        if (!utf8 || !isValidUtf8(p)) p = base::fromCp932(p);
    return parts;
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
    if (start == fileSize) return false;
    unsigned char first = 0;
    src_.readAt(start, &first, 1);
    if (first == 0) return false;  // end mark
    if (first == 0x1A && fileSize - start < 22) return false;  // MS-DOS end-of-file padding

    Bytes h(26);
    if (src_.readAt(start, h.data(), 22) != 22) truncated();
    if (!isMethodId(&h[2])) corrupt("lzh: no header");
    const unsigned level = h[20];
    auto readHeader = [&](std::size_t total) {
        h.resize(total);
        if (src_.readAt(start, h.data(), total) != total) truncated();
    };

    Ext ext;
    std::string baseName;
    std::uint64_t packed = le32(&h[7]);
    std::uint64_t size = le32(&h[11]);
    std::optional<std::int64_t> mtime;
    std::uint64_t dataStart = 0;
    std::uint16_t crc = 0;

    if (level == 0 || level == 1) {
        std::size_t total = h[0] + 2u;
        if (total < 24) corrupt("lzh: header too short");
        readHeader(total);
        unsigned sum = 0;
        for (std::size_t i = 2; i < total; ++i) sum += h[i];
        if ((sum & 0xFF) != h[1]) corrupt("lzh: header checksum");
        std::size_t nameLen = h[21];
        if (22 + nameLen + 2 > total) corrupt("lzh: name too long");
        baseName.assign(reinterpret_cast<const char*>(&h[22]), nameLen);
        crc = static_cast<std::uint16_t>(le16(&h[22 + nameLen]));
        mtime = dosTimeToUnix(le32(&h[15]));
        dataStart = start + total;
        if (level == 1) {
            if (22 + nameLen + 5 > total) corrupt("lzh: level 1 header too short");
            std::uint64_t nextSize = le16(&h[total - 2]);
            std::uint64_t extTotal = 0;
            while (nextSize != 0) {
                if (nextSize < 3 || nextSize > 0xFFFF) corrupt("lzh: bad extended header");
                Bytes e(static_cast<std::size_t>(nextSize));
                if (src_.readAt(dataStart + extTotal, e.data(), e.size()) != e.size()) truncated();
                applyExt(ext, e[0], &e[1], e.size() - 3, 0);
                extTotal += e.size();
                nextSize = le16(&e[e.size() - 2]);
            }
            dataStart += extTotal;
            // The stored size counts the extended headers too.
            if (ext.packed) {
                packed = *ext.packed;
            } else {
                if (extTotal > packed) corrupt("lzh: extended headers larger than the member");
                packed -= extTotal;
            }
        }
    } else if (level == 2 || level == 3) {
        std::size_t total;
        std::size_t extAt;
        std::uint64_t nextSize;
        int width;
        if (level == 2) {
            total = le16(&h[0]);
            if (total < 26) corrupt("lzh: level 2 header too short");
            readHeader(total);
            extAt = 26;
            nextSize = le16(&h[24]);
            width = 2;
        } else {
            h.resize(32);
            if (src_.readAt(start, h.data(), 32) != 32) truncated();
            if (le16(&h[0]) != 4) corrupt("lzh: level 3 word size");
            std::uint32_t t = le32(&h[24]);
            if (t < 32 || t > kMaxLevel3Header) corrupt("lzh: level 3 header size");
            total = t;
            readHeader(total);
            extAt = 32;
            nextSize = le32(&h[28]);
            width = 4;
        }
        crc = static_cast<std::uint16_t>(le16(&h[21]));
        mtime = static_cast<std::int64_t>(le32(&h[15]));
        walkExtInHeader(ext, h, extAt, nextSize, width);
        if (ext.headerCrc) {
            Bytes copy = h;
            copy[ext.headerCrcOffset] = copy[ext.headerCrcOffset + 1] = 0;
            if (crc16(0, copy.data(), copy.size()) != *ext.headerCrc) corrupt("lzh: header CRC");
        }
        dataStart = start + total;
        if (ext.packed) packed = *ext.packed;
    } else {
        corrupt("lzh: unknown header level");
    }
    if (ext.size) size = *ext.size;
    if (ext.mtime) mtime = ext.mtime;

    std::string method(reinterpret_cast<const char*>(&h[2]), 5);
    bool isDirMethod = method == "-lhd-";
    std::string nameBytes = ext.name ? *ext.name : baseName;
    bool utf8 = ext.codePage == 65001;

    m = Member{};
    m.method = method;
    m.packedSize = packed;
    m.size = isDirMethod ? 0 : size;
    m.mtime = mtime;
    // A Unix symbolic link is stored as "name|target" in a directory entry.
    bool linkMode = ext.mode && (*ext.mode & 0170000) == 0120000;
    auto bar = utf8 ? nameBytes.find('|') : findCp932(nameBytes, '|');
    if (isDirMethod && (bar != std::string::npos || linkMode)) {
        m.isSymlink = true;
        if (bar != std::string::npos) nameBytes.resize(bar);
    }
    m.isDirectory = isDirMethod && !m.isSymlink;

    bool absDir = false, absName = false;
    std::vector<std::string> parts;
    if (ext.dir) parts = utf8 ? splitUtf8(*ext.dir, absDir) : splitCp932(*ext.dir, absDir);
    auto nameParts = utf8 ? splitUtf8(nameBytes, absName) : splitCp932(nameBytes, absName);
    m.absolute = ext.dir ? absDir : absName;
    parts.insert(parts.end(), nameParts.begin(), nameParts.end());
    m.components = toUtf8(std::move(parts), utf8);

    method_ = isDirMethod ? std::nullopt : lzhMethod(method);
    m.methodSupported = isDirMethod || method_.has_value();
    dataStart_ = dataStart;
    packed_ = packed;
    size_ = m.size;
    crc_ = crc;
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
