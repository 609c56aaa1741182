// UTF-8 inside, UTF-16 at the W calls of the Windows API (Windows builds only).
#pragma once

#ifdef _WIN32

#include <string>
#include <string_view>

namespace base {

std::wstring toWide(std::string_view utf8);
std::string fromWide(std::wstring_view utf16);

}  // namespace base

#endif
