// Texts as lines: memos, the copied text window, AutoCAD's command history.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace base {

// The text split at CR LF, LF or CR; a line break at the end adds no line, an empty line inside
// the text stays one.
std::vector<std::string> splitLines(std::string_view text);

}  // namespace base
