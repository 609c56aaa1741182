// Shift-JIS (code page 932) where bytes leave or enter the program; UTF-8 everywhere inside.
// Both directions give the same result on Windows (Win32 converter) and elsewhere (iconv).
#pragma once

#include <string>
#include <string_view>

namespace base {

// UTF-8 to CP932 bytes.  Characters that CP932 cannot hold, and invalid UTF-8 sequences, become "?"
// (one per character or invalid byte).  No character becomes a different ASCII character (the yen sign
// becomes "?", not "\"); the JIS forms of wave dash, minus, double vertical line, em dash, cent, pound
// and not sign take their code-page-932 places (the full-width forms).
std::string toCp932(std::string_view utf8);
// CP932 bytes to UTF-8.  Each byte that starts no valid character (0x80, 0xA0, 0xFD-0xFF, a lead
// byte without a valid second byte) becomes U+FFFD and decoding goes on with the next byte; an
// unassigned double-byte code becomes one U+FFFD.  A second byte 0x5C or 0x7C is part of its character.
std::string fromCp932(std::string_view bytes);

}  // namespace base
