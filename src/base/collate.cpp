#include "base/collate.h"

#include <algorithm>
#include <tuple>

#ifdef _WIN32
#include <windows.h>
#endif

#include "base/utf8.h"
#include "base/wide.h"

namespace base {

namespace {

#ifdef _WIN32

int collateNative(std::string_view a, std::string_view b) {
    const std::wstring wa = toWide(a), wb = toWide(b);
    int r = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, wa.data(), static_cast<int>(wa.size()),
                           wb.data(), static_cast<int>(wb.size()));
    if (r == 0) return wa < wb ? -1 : (wa > wb ? 1 : 0);  // cannot happen with valid arguments
    return r - CSTR_EQUAL;
}

#else

// Half-width katakana U+FF66..U+FF9D as full-width katakana (voiced marks stay separate, as typed).
constexpr char16_t kHalfKana[] =
    u"ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリ"
    u"ルレロワン";

struct Weight {
    int group;      // 0 punctuation, 1 digits, 2 letters, 3 kana, 4 others
    char32_t base;  // the character as compared first
    int variant;    // width and kana kind
};

Weight weigh(char32_t c) {
    Weight w{4, c, 0};
    if (c >= 0xFF01 && c <= 0xFF5E) {  // full-width ASCII
        w = weigh(c - 0xFEE0);
        w.variant = 1;
        return w;
    }
    if (c >= '0' && c <= '9') return {1, c, 0};
    if (c >= 'a' && c <= 'z') return {2, c, 0};
    if (c >= 'A' && c <= 'Z') return {2, c - 'A' + 'a', 0};
    if (c < 0x80 || (c >= 0x3000 && c <= 0x303F)) return {0, c, 0};
    if (c >= 0xFF66 && c <= 0xFF9D) return {3, static_cast<char32_t>(kHalfKana[c - 0xFF66]), 0};
    if (c >= 0x3041 && c <= 0x3096) return {3, c + 0x60, 2};  // hiragana as katakana
    if (c >= 0x30A1 && c <= 0x30FC) return {3, c, 1};
    return w;
}

bool ignoredAtFirst(char32_t c) { return c == '-' || c == '\''; }

std::vector<Weight> weights(std::string_view s, bool withIgnored) {
    std::vector<Weight> out;
    for (std::size_t pos = 0; pos < s.size();) {
        char32_t c = decodeUtf8(s, pos);
        if (!withIgnored && ignoredAtFirst(c)) continue;
        out.push_back(weigh(c));
    }
    return out;
}

template <class Key>
int compareBy(const std::vector<Weight>& a, const std::vector<Weight>& b, Key key) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        auto ka = key(a[i]), kb = key(b[i]);
        if (ka < kb) return -1;
        if (kb < ka) return 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

std::size_t ignoredCount(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < s.size();)
        if (ignoredAtFirst(decodeUtf8(s, pos))) ++n;
    return n;
}

int collateNative(std::string_view a, std::string_view b) {
    const std::vector<Weight> pa = weights(a, false), pb = weights(b, false);
    if (int r = compareBy(pa, pb, [](const Weight& w) { return std::make_tuple(w.group, w.base); })) return r;
    const std::size_t ia = ignoredCount(a), ib = ignoredCount(b);
    if (ia != ib) return ia < ib ? -1 : 1;
    // Names that differ only in letter case are equal, as with NORM_IGNORECASE.
    return compareBy(pa, pb, [](const Weight& w) { return w.variant; });
}

#endif

}  // namespace

int collate(std::string_view a, std::string_view b) {
    int r = collateNative(a, b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

void sortCollated(std::vector<std::string>& names) {
    std::stable_sort(names.begin(), names.end(), collateLess);
}

}  // namespace base
