// libFuzzer target: splitting and making member names safe must never yield a path that leaves
// the destination.
#include <cstdlib>
#include <string>
#include <string_view>

#include "archive/names.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view raw(reinterpret_cast<const char*>(data), size);
    bool absolute = false;
    auto parts = archive::splitCp932(raw, absolute);
    auto safe = archive::safeComponents(parts);
    if (!safe) return 0;
    for (const auto& c : *safe) {
        if (c.empty() || c == "." || c == ".." || c.find_first_of("/\\:") != std::string::npos) std::abort();
        if (c.back() == '.' || c.back() == ' ') std::abort();
        for (unsigned char ch : c)
            if (ch < 0x20) std::abort();
    }
    return 0;
}
