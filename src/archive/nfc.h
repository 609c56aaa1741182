// Names in Unicode normalisation form C, the composed form that Windows itself gives file names.
// A Mac stores "ブ" as "フ" + U+3099 (the voiced mark on its own); such a name looks alike in
// Explorer but has no Shift-JIS form, so AutoCAD's command line could not be given it.
#pragma once

#include <string>
#include <string_view>

namespace archive {

// The UTF-8 text in form C.  Text that is not valid UTF-8 comes back unchanged.  On Windows the
// system's normaliser does it; elsewhere a table of the marks met in file names (the kana voiced and
// semi-voiced marks, the common Latin accents), enough for names made on a Mac.
std::string composeNfc(std::string_view utf8);

}  // namespace archive
