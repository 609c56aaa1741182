// UTF-8 text helpers.  "Characters" are code points; comparisons "without regard to letter case"
// fold the letters Windows folds in the texts this program meets (see foldCase).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace base {

// Number of code points.  A byte that does not start a valid sequence counts as one character.
std::size_t charCount(std::string_view s);

// The text from character `start`, at most `count` characters (npos: to the end).  Never cuts a
// multi-byte character.
std::string substrChars(std::string_view s, std::size_t start, std::size_t count = std::string_view::npos);
// The first `count` characters.
std::string leftChars(std::string_view s, std::size_t count);

// Byte position of `needle` in `s` at or after byte `from`, matched only on character boundaries;
// npos when absent.  An empty needle is found at `from` (when from <= size).
std::size_t findText(std::string_view s, std::string_view needle, std::size_t from = 0);
bool containsText(std::string_view s, std::string_view needle);
bool startsWith(std::string_view s, std::string_view prefix);
bool endsWith(std::string_view s, std::string_view suffix);

// Letter case folding: ASCII A-Z, full-width Ａ-Ｚ, Greek and Cyrillic capitals become small letters.
// Everything else (kana, kanji, half-width katakana) is unchanged.
std::string foldCase(std::string_view s);
// Only ASCII A-Z become a-z; every other byte is kept.  For names and words that are compared as
// ASCII, whatever else they hold.
std::string asciiLower(std::string_view s);
// <0, 0, >0 comparing the folded texts code point by code point.
int compareNoCase(std::string_view a, std::string_view b);
bool equalsNoCase(std::string_view a, std::string_view b);
// Byte position in `s` of the first case-insensitive match of `needle` at or after byte `from`; npos when
// absent.  Folding never changes a character's byte length, so positions are positions in `s`.
std::size_t findNoCase(std::string_view s, std::string_view needle, std::size_t from = 0);
bool containsNoCase(std::string_view s, std::string_view needle);
bool startsWithNoCase(std::string_view s, std::string_view prefix);

// Blank or control character: code points U+0000 to U+0020 and U+007F.  Full-width U+3000 is not one.
bool isBlankOrControl(char32_t c);
// Removes blanks and control characters at both ends / at the start / at the end.
std::string trim(std::string_view s);
std::string trimLeft(std::string_view s);
std::string trimRight(std::string_view s);

// Decodes the code point at byte `pos` and advances `pos` past it.  An invalid or truncated sequence
// yields U+FFFD and advances one byte.
char32_t decodeUtf8(std::string_view s, std::size_t& pos);
// Appends the UTF-8 form of `c` (surrogates and values above U+10FFFF become U+FFFD).
void appendUtf8(std::string& out, char32_t c);
// True when every byte sequence of `s` is valid UTF-8 (no surrogates, no overlong forms).
bool isValidUtf8(std::string_view s);

}  // namespace base
