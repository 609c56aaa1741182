// LZH archives with Shift-JIS names for the drop tests, written byte by byte: level 0 headers and
// stored (-lh0-) members, as old DOS and Windows archivers wrote them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/crc.h"
#include "base/cp932.h"

namespace mainwin::test {

struct LzhMember {
    std::string name;  // UTF-8, folders joined with "\"
    std::string data;
    bool badCrc = false;
};

// A level 0 LZH archive of stored (-lh0-) members.
inline std::string lzh(const std::vector<LzhMember>& members) {
    std::string out;
    auto le = [](std::string& s, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    for (const LzhMember& m : members) {
        std::string name = base::toCp932(m.name);
        std::string h = "-lh0-";
        le(h, static_cast<std::uint32_t>(m.data.size()), 4);
        le(h, static_cast<std::uint32_t>(m.data.size()), 4);
        le(h, 0x5A210000u, 4);  // 2025-01-01 00:00
        h += '\x20';            // attribute
        h += '\x00';            // header level
        h += static_cast<char>(name.size());
        h += name;
        std::uint16_t crc = archive::crc16(0, reinterpret_cast<const unsigned char*>(m.data.data()), m.data.size());
        le(h, m.badCrc ? crc ^ 0x5555u : crc, 2);
        unsigned sum = 0;
        for (char c : h) sum += static_cast<unsigned char>(c);
        out += static_cast<char>(h.size());
        out += static_cast<char>(sum & 0xFF);
        out += h + m.data;
    }
    out += '\0';
    return out;
}

}  // namespace mainwin::test
