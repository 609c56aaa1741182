#include "acadsim/engine/textutil.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "base/cp932.h"
#include "base/numbers.h"
#include "base/utf8.h"

namespace acadsim {

std::string trim(std::string_view s) { return base::trim(s); }

std::string upperAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

bool equalsNoCase(std::string_view a, std::string_view b) { return base::equalsNoCase(a, b); }

bool containsNoCase(std::string_view text, std::string_view part) { return base::containsNoCase(text, part); }

bool endsWithNoCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && base::equalsNoCase(text.substr(text.size() - end.size()), end);
}

std::vector<std::string> split(std::string_view s, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t p = s.find(sep, start);
        out.emplace_back(s.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
        if (p == std::string_view::npos) break;
        start = p + 1;
    }
    return out;
}

std::size_t utf8SequenceLength(std::string_view s, std::size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    return i + n <= s.size() ? n : s.size() - i;
}

bool isValidUtf8(std::string_view s) { return base::isValidUtf8(s); }

std::string decodeUtf8OrCp932(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    if (isValidUtf8(bytes)) return std::string(bytes);
    return base::fromCp932(bytes);
}

std::optional<double> parseNumber(std::string_view s) { return base::tryParseFloat(trim(s)); }

std::optional<long> parseInteger(std::string_view s) {
    auto n = base::tryParseInt(trim(s));
    if (!n) return std::nullopt;
    return *n;
}

std::optional<XY> parsePoint(std::string_view s) {
    std::size_t comma = s.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    auto x = parseNumber(s.substr(0, comma));
    auto y = parseNumber(s.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return XY{*x, *y};
}

std::string formatShort(double v) { return base::formatNumber(v); }

std::string formatFixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string r = buf;
    // "-0.0000" reads oddly in a prompt; AutoCAD shows 0.
    if (r.find_first_not_of("-0.") == std::string::npos && r[0] == '-') r.erase(0, 1);
    return r;
}

std::string formatPoint(XY p, int decimals) {
    return formatFixed(p.x, decimals) + "," + formatFixed(p.y, decimals);
}

std::filesystem::path pathFromUtf8(std::string_view utf8) {
    std::string s(utf8);
#ifndef _WIN32
    // Drawings and plot files are named with "\" by the Windows side of every conversation.
    for (char& c : s)
        if (c == '\\') c = '/';
#endif
    std::u8string u(reinterpret_cast<const char8_t*>(s.data()), s.size());
    return std::filesystem::path(u);
}

std::string pathToUtf8(const std::filesystem::path& p) {
    std::u8string u = p.u8string();
    return std::string(reinterpret_cast<const char*>(u.data()), u.size());
}

bool fileExists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

bool samePath(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    if (std::filesystem::exists(a, ec) && std::filesystem::exists(b, ec)) {
        bool same = std::filesystem::equivalent(a, b, ec);
        if (!ec) return same;
    }
#ifdef _WIN32
    return equalsNoCase(pathToUtf8(a.lexically_normal()), pathToUtf8(b.lexically_normal()));
#else
    return a.lexically_normal() == b.lexically_normal();
#endif
}

std::optional<std::string> readFileBytes(const std::filesystem::path& p) {
    if (!fileExists(p)) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

bool writeFileBytes(const std::filesystem::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

bool appendFileBytes(const std::filesystem::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::app);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace acadsim
