#include "base/utf8.h"

namespace base {

char32_t decodeUtf8(std::string_view s, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = byte(pos);
    if (c < 0x80) {
        ++pos;
        return c;
    }
    std::size_t len;
    char32_t cp;
    char32_t min;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2, cp = c & 0x1F, min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3, cp = c & 0x0F, min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4, cp = c & 0x07, min = 0x10000;
    } else {
        ++pos;
        return 0xFFFD;
    }
    if (pos + len > s.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (std::size_t i = 1; i < len; ++i) {
        const unsigned char t = byte(pos + i);
        if ((t & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (t & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += len;
    return cp;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isValidUtf8(std::string_view s) {
    std::size_t pos = 0;
    while (pos < s.size()) {
        const std::size_t at = pos;
        if (decodeUtf8(s, pos) == 0xFFFD && pos == at + 1) return false;
    }
    return true;
}

std::size_t charCount(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < s.size(); ++n) decodeUtf8(s, pos);
    return n;
}

namespace {
// Byte offset of character number `index` (s.size() when beyond the end).
std::size_t byteOffset(std::string_view s, std::size_t index) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < index && pos < s.size(); ++i) decodeUtf8(s, pos);
    return pos;
}

// True when byte `pos` starts a character, i.e. is not inside a valid multi-byte sequence.
bool isBoundary(std::string_view s, std::size_t pos) {
    if (pos == 0 || pos >= s.size()) return true;
    const auto isTrail = [&](std::size_t i) { return (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; };
    if (!isTrail(pos)) return true;
    for (std::size_t k = 1; k <= 3 && k <= pos; ++k) {
        std::size_t q = pos - k;
        if (isTrail(q)) continue;
        decodeUtf8(s, q);  // a non-trail byte always starts a character
        return q <= pos;
    }
    return true;  // a stray trail byte is a character of its own
}

char32_t foldChar(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;  // Ａ-Ｚ
    if (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2) return c + 0x20;  // Greek capitals
    if (c >= 0x0410 && c <= 0x042F) return c + 0x20;  // Cyrillic А-Я
    if (c >= 0x0400 && c <= 0x040F) return c + 0x50;  // Cyrillic Ѐ-Џ (Ё)
    return c;
}

// The folded character at `pos`, advancing `pos`; an undecodable byte stands for itself, distinct from
// every character and from other bytes.
char32_t foldedAt(std::string_view s, std::size_t& pos) {
    const std::size_t at = pos;
    const char32_t c = decodeUtf8(s, pos);
    if (c == 0xFFFD && pos == at + 1) return 0x110000 + static_cast<unsigned char>(s[at]);
    return foldChar(c);
}

// Matches folded `needle` at byte `pos` of `s`; returns the byte length matched or npos.
std::size_t matchNoCase(std::string_view s, std::size_t pos, std::string_view needle) {
    std::size_t i = pos;
    std::size_t j = 0;
    while (j < needle.size()) {
        if (i >= s.size()) return std::string_view::npos;
        if (foldedAt(s, i) != foldedAt(needle, j)) return std::string_view::npos;
    }
    return i - pos;
}
}  // namespace

std::string substrChars(std::string_view s, std::size_t start, std::size_t count) {
    const std::size_t b = byteOffset(s, start);
    if (count == std::string_view::npos) return std::string(s.substr(b));
    std::size_t e = b;
    for (std::size_t i = 0; i < count && e < s.size(); ++i) decodeUtf8(s, e);
    return std::string(s.substr(b, e - b));
}

std::string leftChars(std::string_view s, std::size_t count) { return substrChars(s, 0, count); }

std::size_t findText(std::string_view s, std::string_view needle, std::size_t from) {
    if (from > s.size()) return std::string_view::npos;
    for (std::size_t p = s.find(needle, from); p != std::string_view::npos; p = s.find(needle, p + 1)) {
        if (isBoundary(s, p) && isBoundary(s, p + needle.size())) return p;
    }
    return std::string_view::npos;
}

bool containsText(std::string_view s, std::string_view needle) {
    return findText(s, needle) != std::string_view::npos;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix && isBoundary(s, prefix.size());
}

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix &&
           isBoundary(s, s.size() - suffix.size());
}

std::string asciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string foldCase(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t pos = 0;
    while (pos < s.size()) {
        const std::size_t at = pos;
        const char32_t c = decodeUtf8(s, pos);
        if (c == 0xFFFD && pos == at + 1) {
            out += s[at];  // keep undecodable bytes as they are
        } else {
            appendUtf8(out, foldChar(c));
        }
    }
    return out;
}

int compareNoCase(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = foldedAt(a, i);
        const char32_t y = foldedAt(b, j);
        if (x != y) return x < y ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

bool equalsNoCase(std::string_view a, std::string_view b) { return compareNoCase(a, b) == 0; }

std::size_t findNoCase(std::string_view s, std::string_view needle, std::size_t from) {
    if (from > s.size()) return std::string_view::npos;
    std::size_t pos = from;
    while (!isBoundary(s, pos)) ++pos;
    for (;;) {
        if (matchNoCase(s, pos, needle) != std::string_view::npos) return pos;
        if (pos >= s.size()) return std::string_view::npos;
        decodeUtf8(s, pos);
    }
}

bool containsNoCase(std::string_view s, std::string_view needle) {
    return findNoCase(s, needle) != std::string_view::npos;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    return matchNoCase(s, 0, prefix) != std::string_view::npos;
}

bool isBlankOrControl(char32_t c) { return c <= 0x20 || c == 0x7F; }

// Blanks and control characters are all single bytes, so trimming works on bytes.
namespace {
bool isBlankByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F;
}
}  // namespace

std::string trimLeft(std::string_view s) {
    std::size_t b = 0;
    while (b < s.size() && isBlankByte(s[b])) ++b;
    return std::string(s.substr(b));
}

std::string trimRight(std::string_view s) {
    std::size_t e = s.size();
    while (e > 0 && isBlankByte(s[e - 1])) --e;
    return std::string(s.substr(0, e));
}

std::string trim(std::string_view s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && isBlankByte(s[b])) ++b;
    while (e > b && isBlankByte(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

}  // namespace base
