// UTF-8 inside, UTF-16 at the W calls of the Windows API.
#pragma once

#include <string>
#include <string_view>

namespace desk {

std::wstring toWide(std::string_view utf8);
std::string fromWide(std::wstring_view utf16);

}  // namespace desk
