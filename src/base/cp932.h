// Shift-JIS (code page 932) where bytes leave or enter the program; UTF-8 everywhere inside.
#pragma once

#include <string>
#include <string_view>

namespace base {

// UTF-8 to CP932 bytes.  Characters that CP932 cannot hold become "?".
std::string toCp932(std::string_view utf8);
// CP932 bytes to UTF-8.  Bytes that are not valid CP932 become U+FFFD.
std::string fromCp932(std::string_view bytes);

}  // namespace base
