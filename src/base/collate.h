// Names in the user's order: set names in every list of sets, and the drawing list's sorts.  The order
// is the one Windows gives for the user's locale without regard to letter case (CompareStringW with
// LOCALE_USER_DEFAULT and NORM_IGNORECASE), which is also how a sorted combo or list box orders.
//
// Elsewhere (the native build and its tests) a fallback stands in that gives the same order as the
// Japanese locale for the names users give sets and drawings:
//   1. "-" and "'" are passed over; of two names equal but for them, the one with fewer comes first;
//   2. blanks and punctuation come first (by code), then digits, then Latin letters (ASCII and
//      full-width, without regard to case), then kana (half-width katakana as full-width, hiragana as
//      katakana), then everything else (kanji ...) by code;
//   3. ties are broken by kana width and kind; names that differ only in letter case are equal.
// So "_old | 2024 | a b | a_b | ab | a-b | check | Check2 | ﾃｽﾄ | テスト | 標準" is in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace base {

// <0, 0 or >0 as `a` sorts before, with or after `b`.  Both are UTF-8.
int collate(std::string_view a, std::string_view b);
inline bool collateLess(std::string_view a, std::string_view b) { return collate(a, b) < 0; }
// Sorts in place by collate(); equal names keep their order.
void sortCollated(std::vector<std::string>& names);

}  // namespace base
