// LZH archives for the drop tests, written byte by byte, of stored (-lh0-) members: level 0 headers
// with Shift-JIS names, as old DOS and Windows archivers wrote them, or level 2 headers with UTF-8
// names (code page 65001), as newer archivers write them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "archive/crc.h"
#include "base/cp932.h"

namespace mainwin::test {

struct LzhMember {
    std::string name;  // UTF-8, folders joined with "\"
    std::string data;
    bool badCrc = false;
    bool utf8 = false;  // a level 2 header with the name in UTF-8, as given (a Mac's decomposed form too)
};

namespace detail {

inline void le(std::string& s, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline std::uint16_t dataCrc(const LzhMember& m) {
    std::uint16_t crc =
        archive::crc16(0, reinterpret_cast<const unsigned char*>(m.data.data()), m.data.size());
    return m.badCrc ? static_cast<std::uint16_t>(crc ^ 0x5555u) : crc;
}

// Level 2: the folders (0xFF after each), the name and the code page in extended headers.
inline std::string level2Utf8(const LzhMember& m) {
    const std::size_t cut = m.name.rfind('\\') + 1;  // 0 without a folder
    std::string folders = m.name.substr(0, cut);
    for (char& c : folders)
        if (c == '\\') c = '\xFF';
    std::string codePage;
    le(codePage, 65001, 4);
    std::vector<std::pair<char, std::string>> ext{{'\x01', m.name.substr(cut)}, {'\x46', codePage}};
    if (!folders.empty()) ext.push_back({'\x02', folders});
    std::string exts;
    for (std::size_t i = 0; i < ext.size(); ++i) {
        exts += ext[i].first + ext[i].second;
        le(exts, i + 1 < ext.size() ? static_cast<std::uint32_t>(ext[i + 1].second.size() + 3) : 0, 2);
    }
    std::string h;
    le(h, static_cast<std::uint32_t>(26 + exts.size()), 2);
    h += "-lh0-";
    le(h, static_cast<std::uint32_t>(m.data.size()), 4);
    le(h, static_cast<std::uint32_t>(m.data.size()), 4);
    le(h, 1735689600u, 4);  // 2025-01-01 00:00 UTC
    h += '\x20';
    h += '\x02';  // header level
    le(h, dataCrc(m), 2);
    h += 'M';
    le(h, static_cast<std::uint32_t>(ext[0].second.size() + 3), 2);
    return h + exts + m.data;
}

}  // namespace detail

// An LZH archive of stored (-lh0-) members.
inline std::string lzh(const std::vector<LzhMember>& members) {
    using detail::le;
    std::string out;
    for (const LzhMember& m : members) {
        if (m.utf8) {
            out += detail::level2Utf8(m);
            continue;
        }
        std::string name = base::toCp932(m.name);
        std::string h = "-lh0-";
        le(h, static_cast<std::uint32_t>(m.data.size()), 4);
        le(h, static_cast<std::uint32_t>(m.data.size()), 4);
        le(h, 0x5A210000u, 4);  // 2025-01-01 00:00
        h += '\x20';            // attribute
        h += '\x00';            // header level
        h += static_cast<char>(name.size());
        h += name;
        le(h, detail::dataCrc(m), 2);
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
