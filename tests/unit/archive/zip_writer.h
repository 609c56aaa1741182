// ZIP archives for the tests, written byte by byte: stored members, names with or without the UTF-8
// flag or in the Unicode path field, and archives laid out as the Mac's own compress command makes
// them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/crc.h"

namespace archive_test {

struct ZipEntry {
    std::string name;  // the stored name; a folder ends in "/"
    std::string data;
    bool utf8Flag = true;          // general purpose flag bit 11: the name is UTF-8
    std::string unicodePath = {};  // when given: the Unicode path field (0x7075) with this UTF-8 name
};

inline std::uint32_t zipCrc(const std::string& s) {
    return archive::crc32(0, reinterpret_cast<const unsigned char*>(s.data()), s.size());
}

// An archive of stored members, made on a Unix host (as the Mac's is).
inline std::string zipArchive(const std::vector<ZipEntry>& entries) {
    auto le = [](std::string& s, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    std::string out, central;
    for (const ZipEntry& e : entries) {
        std::string extra;
        if (!e.unicodePath.empty()) {
            le(extra, 0x7075, 2);
            le(extra, static_cast<std::uint32_t>(5 + e.unicodePath.size()), 2);
            extra += '\x01';
            le(extra, zipCrc(e.name), 4);
            extra += e.unicodePath;
        }
        const bool folder = !e.name.empty() && e.name.back() == '/';
        std::string common;  // from "version needed" to the extra field's length
        le(common, 20, 2);
        le(common, e.utf8Flag ? 0x800 : 0, 2);
        le(common, 0, 2);            // stored
        le(common, 0x5A210000u, 4);  // 2025-01-01 00:00
        le(common, zipCrc(e.data), 4);
        le(common, static_cast<std::uint32_t>(e.data.size()), 4);
        le(common, static_cast<std::uint32_t>(e.data.size()), 4);
        le(common, static_cast<std::uint32_t>(e.name.size()), 2);
        le(common, static_cast<std::uint32_t>(extra.size()), 2);

        const auto offset = static_cast<std::uint32_t>(out.size());
        le(out, 0x04034b50, 4);
        out += common + e.name + extra + e.data;

        le(central, 0x02014b50, 4);
        le(central, 0x0315, 2);  // made by: Unix, 2.1
        central += common;
        le(central, 0, 2);  // comment
        le(central, 0, 2);  // disk
        le(central, 0, 2);  // internal attributes
        le(central, (folder ? 040755u : 0100644u) << 16, 4);
        le(central, offset, 4);
        central += e.name + extra;
    }
    const auto cdOffset = static_cast<std::uint32_t>(out.size());
    out += central;
    le(out, 0x06054b50, 4);
    le(out, 0, 4);
    le(out, static_cast<std::uint32_t>(entries.size()), 2);
    le(out, static_cast<std::uint32_t>(entries.size()), 2);
    le(out, static_cast<std::uint32_t>(central.size()), 4);
    le(out, cdOffset, 4);
    le(out, 0, 2);
    return out;
}

// The content of an AppleDouble file ("._name"): the magic 0x00051607, version 2, the filler and one
// entry of Finder information, 82 bytes in all.
inline std::string appleDouble() {
    std::string s("\x00\x05\x16\x07\x00\x02\x00\x00", 8);
    s += "Mac OS X        ";
    s += std::string("\x00\x01\x00\x00\x00\x09\x00\x00\x00\x32\x00\x00\x00\x20", 14);
    s += std::string(82 - s.size(), '\0');
    return s;
}

// "ブ", "プ" and "パ" as the Mac stores them: the kana followed by the combining voiced (U+3099) or
// semi-voiced (U+309A) mark.
inline const std::string kMacBu = "フ\xE3\x82\x99";
inline const std::string kMacPu = "フ\xE3\x82\x9A";
inline const std::string kMacPa = "ハ\xE3\x82\x9A";

// A ZIP as the Mac's compress command makes it of `files` (UTF-8 paths with "/", names as the Mac
// stores them): each folder and file with the UTF-8 flag, then the "__MACOSX/" tree holding an
// AppleDouble "._" file for each of them, and the Finder's ".DS_Store" of the top folder.
inline std::string macZip(const std::vector<ZipEntry>& files) {
    std::vector<ZipEntry> entries, forks{{"__MACOSX/", ""}};
    std::vector<std::string> folders;
    for (const ZipEntry& f : files) {
        for (std::size_t end = f.name.find('/'); end != std::string::npos; end = f.name.find('/', end + 1)) {
            const std::string folder = f.name.substr(0, end + 1);
            bool known = false;
            for (const std::string& k : folders) known = known || k == folder;
            if (known) continue;
            folders.push_back(folder);
            entries.push_back({folder, ""});
            forks.push_back({"__MACOSX/" + folder, ""});
        }
        entries.push_back(f);
        const std::size_t cut = f.name.rfind('/') + 1;  // 0 without a folder
        forks.push_back({"__MACOSX/" + f.name.substr(0, cut) + "._" + f.name.substr(cut), appleDouble()});
    }
    entries.push_back({".DS_Store", std::string("\x00\x00\x00\x01"
                                                "Bud1",
                                                8) +
                                        std::string(40, '\0')});
    entries.insert(entries.end(), forks.begin(), forks.end());
    return zipArchive(entries);
}

}  // namespace archive_test
