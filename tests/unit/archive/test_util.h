// Helpers of the archive tests: temporary folders, reading back what was extracted, and LZH
// members built byte by byte.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "archive/crc.h"
#include "base/files.h"

namespace archive_test {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = fs::temp_directory_path() / ("dv-archive-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& utf8) const { return path_ / base::pathFromUtf8(utf8); }

private:
    fs::path path_;
};

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

inline std::uint16_t crc16Of(const std::string& s) {
    return archive::crc16(0, reinterpret_cast<const unsigned char*>(s.data()), s.size());
}

// Every regular file below dir: relative UTF-8 path with "/" -> contents.
inline std::map<std::string, std::string> filesBelow(const fs::path& dir) {
    std::map<std::string, std::string> out;
    if (!fs::exists(dir)) return out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        out[base::pathToUtf8(fs::relative(e.path(), dir).generic_u8string())] = readFile(e.path());
    }
    return out;
}

inline void put16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
inline void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

struct LzhSpec {
    int level = 2;
    std::string name;      // raw bytes of the file name (may hold a path for levels 0 and 1)
    std::string dir;       // raw bytes of the folder ext header (0xFF separators); not for level 0
    std::string data;      // stored as it is
    std::string method = "-lh0-";
    std::string packed;    // the packed bytes when the method is not -lh0-
    std::uint16_t crc = 0; // CRC-16 of data; computed when 0 and method is -lh0-
    char os = 'M';
    std::vector<std::pair<int, std::string>> ext;  // further extended headers (type, data)
};

// One LZH member header and its data.
inline std::string lzhMember(const LzhSpec& s) {
    const std::string& packed = s.method == "-lh0-" || s.method == "-lhd-" ? s.data : s.packed;
    const std::uint16_t crc = s.crc ? s.crc : crc16Of(s.data);
    std::vector<std::pair<int, std::string>> ext;
    if (s.level >= 2) ext.push_back({0x01, s.name});
    if (!s.dir.empty()) ext.push_back({0x02, s.dir});
    for (const auto& e : s.ext) ext.push_back(e);
    const int width = s.level == 3 ? 4 : 2;
    auto extBytes = [&](std::size_t& crcAt, std::size_t base) {
        std::string out;
        std::vector<std::pair<int, std::string>> all = ext;
        if (s.level >= 2) all.push_back({0x00, std::string(2, '\0')});
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].first == 0x00) crcAt = base + out.size() + 1;
            out += static_cast<char>(all[i].first);
            out += all[i].second;
            std::uint32_t next = i + 1 < all.size() ? static_cast<std::uint32_t>(all[i + 1].second.size() + 1 + width) : 0;
            if (width == 2) put16(out, next); else put32(out, next);
        }
        std::uint32_t first = all.empty() ? 0 : static_cast<std::uint32_t>(all[0].second.size() + 1 + width);
        return std::make_pair(out, first);
    };
    std::string h;
    std::size_t crcAt = 0;
    if (s.level == 0 || s.level == 1) {
        std::string body = s.method;
        std::size_t extTotal = 0;
        std::string extPart;
        std::uint32_t first = 0;
        if (s.level == 1) {
            std::tie(extPart, first) = extBytes(crcAt, 0);
            extTotal = extPart.size();
        }
        put32(body, static_cast<std::uint32_t>(packed.size() + extTotal));
        put32(body, static_cast<std::uint32_t>(s.data.size()));
        put32(body, 0x5A210000);  // 2025-01-01 00:00
        body += static_cast<char>(0x20);
        body += static_cast<char>(s.level);
        body += static_cast<char>(s.name.size());
        body += s.name;
        put16(body, crc);
        if (s.level == 1) {
            body += s.os;
            put16(body, first);
        }
        unsigned sum = 0;
        for (unsigned char c : body) sum += c;
        h += static_cast<char>(body.size());
        h += static_cast<char>(sum & 0xFF);
        h += body;
        h += extPart;
    } else {
        std::string base;
        base += s.method;
        put32(base, static_cast<std::uint32_t>(packed.size()));
        put32(base, static_cast<std::uint32_t>(s.data.size()));
        put32(base, 1735689600);  // 2025-01-01 00:00 UTC
        base += static_cast<char>(0x20);
        base += static_cast<char>(s.level);
        put16(base, crc);
        base += s.os;
        std::size_t baseLen = s.level == 2 ? 26 : 32;
        auto [extPart, first] = extBytes(crcAt, baseLen);
        std::size_t total = baseLen + extPart.size();
        if (s.level == 2) {
            put16(h, static_cast<unsigned>(total));
            h += base;
            put16(h, first);
        } else {
            put16(h, 4);
            h += base;
            put32(h, static_cast<std::uint32_t>(total));
            put32(h, first);
        }
        h += extPart;
        std::uint16_t hc = crc16Of(h);
        h[crcAt] = static_cast<char>(hc & 0xFF);
        h[crcAt + 1] = static_cast<char>(hc >> 8);
    }
    return h + packed;
}

inline std::string lzhArchive(const std::vector<LzhSpec>& members) {
    std::string out;
    for (const auto& m : members) out += lzhMember(m);
    return out + std::string(1, '\0');
}

}  // namespace archive_test
