// Shared by the fuzz targets: read every member of an archive in memory and decode it into
// nothing, with the output of a member capped so that a claimed size of gigabytes stays fast.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "archive/member.h"
#include "archive/source.h"

inline void readEverything(archive::Reader& reader) {
    archive::Member m;
    int members = 0;
    try {
        while (reader.next(m) && ++members < 1000) {
            if (m.isDirectory || m.isSymlink || m.encrypted || !m.methodSupported) continue;
            std::uint64_t budget = 1u << 20;
            reader.decode([&](const unsigned char*, std::size_t n) {
                if (n > budget) return false;
                budget -= n;
                return true;
            });
        }
    } catch (const archive::FormatError&) {
    }
}
