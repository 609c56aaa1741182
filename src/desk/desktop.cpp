#include "desk/desktop.h"

#include <cstdio>

namespace desk {

std::string windowKey(Hwnd w) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " %10llX", static_cast<unsigned long long>(w));
    return buf;
}

}  // namespace desk
