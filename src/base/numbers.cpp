#include "base/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <system_error>

#include "base/error.h"

namespace base {

std::string notAFloatMessage(std::string_view text) {
    return "'" + std::string(text) + "' は浮動小数点数ではありません";
}

std::string notAnIntegerMessage(std::string_view text) {
    return "'" + std::string(text) + "' は整数ではありません";
}

std::string formatNumber(double v) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    if (v == 0) return "0";
    // 15 significant digits, correctly rounded: "d.dddddddddddddde+XX".
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    std::string out;
    if (sci.front() == '-') {
        out = "-";
        sci.remove_prefix(1);
    }
    const std::size_t ePos = sci.find('e');
    int exp = std::atoi(std::string(sci.substr(ePos + 1)).c_str());
    std::string digits;
    for (char c : sci.substr(0, ePos))
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    if (exp >= 15 || exp < -5) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += "E" + std::to_string(exp);
        return out;
    }
    if (exp < 0) {
        out += "0." + std::string(static_cast<std::size_t>(-exp - 1), '0') + digits;
        return out;
    }
    const auto intLen = static_cast<std::size_t>(exp) + 1;
    if (digits.size() <= intLen) {
        out += digits + std::string(intLen - digits.size(), '0');
    } else {
        out += digits.substr(0, intLen) + "." + digits.substr(intLen);
    }
    return out;
}

double roundTo2(double v) {
    if (!std::isfinite(v)) return v;
    // Beyond 2^52 / 100 every double already is a whole number of hundredths.
    if (std::fabs(v) >= 4.5e13) return v;
    const double p = v * 100.0;
    // The exact product is p + e (the product of a double and 100 always fits in two doubles).
    const double e = std::fma(v, 100.0, -p);
    const double fl = std::floor(p);
    const double frac = p - fl;  // exact: p is far below 2^52
    double n;
    if (frac > 0.5 || (frac == 0.5 && e > 0)) {
        n = fl + 1;
    } else if (frac < 0.5 || (frac == 0.5 && e < 0)) {
        n = fl;
    } else {
        n = std::fmod(fl, 2.0) == 0 ? fl : fl + 1;  // a true tie: to the even integer
    }
    return n / 100.0;
}

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<double> parseFloatCore(std::string_view text) {
    std::string_view s = text;
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Validate: digits [. digits] [e [sign] digits], at least one mantissa digit.
    std::size_t i = 0;
    std::size_t mantissaDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++mantissaDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;

    double v = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is not a number the program can use.
        const std::size_t ePos = s.find_first_of("eE");
        const bool tiny = ePos != std::string_view::npos && s[ePos + 1] == '-';
        if (!tiny) return std::nullopt;
        v = 0;
    } else if (res.ec != std::errc() || res.ptr != s.data() + s.size()) {
        return std::nullopt;
    }
    return negative ? -v : v;
}

std::optional<int> parseIntCore(std::string_view text) {
    std::string_view s = text;
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (!s.empty() && s.front() == '$') {
        base = 16;
        s.remove_prefix(1);
    } else if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty()) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : s) {
        int d;
        if (isDigit(c)) {
            d = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            d = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            d = c - 'A' + 10;
        } else {
            return std::nullopt;
        }
        v = v * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
        if (v > 0xFFFFFFFFull) return std::nullopt;
    }
    std::int64_t value;
    if (base == 16) {
        // Hexadecimal is a 32-bit pattern: $FFFFFFFF is -1.
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    } else {
        if (v > (negative ? 2147483648ull : 2147483647ull)) return std::nullopt;
        value = static_cast<std::int64_t>(v);
    }
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}
}  // namespace

std::optional<double> tryParseFloat(std::string_view text) { return parseFloatCore(text); }

double parseFloat(std::string_view text) {
    if (auto v = parseFloatCore(text)) return *v;
    throw Error(notAFloatMessage(text));
}

std::optional<int> tryParseInt(std::string_view text) { return parseIntCore(text); }

int parseInt(std::string_view text) {
    if (auto v = parseIntCore(text)) return *v;
    throw Error(notAnIntegerMessage(text));
}

int iniInteger(std::string_view text, int def) {
    if (!text.empty() && isBlank(text.front())) return def;
    return parseIntCore(text).value_or(def);
}

}  // namespace base
