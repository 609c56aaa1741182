// Small text, number and path helpers of the stand-in.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace acadsim {

// Thin names over src/base (UTF-8 helpers, number forms), so that the engine reads plainly.
std::string trim(std::string_view s);  // blanks and control characters at both ends
std::string upperAscii(std::string_view s);
bool equalsNoCase(std::string_view a, std::string_view b);  // Windows letter-case rules
bool containsNoCase(std::string_view text, std::string_view part);
bool endsWithNoCase(std::string_view text, std::string_view end);
std::vector<std::string> split(std::string_view s, char sep);

bool isValidUtf8(std::string_view s);
// Text of a file that may be UTF-8 (with or without BOM) or CP932: valid UTF-8 is taken as it is,
// anything else is decoded as CP932.
std::string decodeUtf8OrCp932(std::string_view bytes);

// Numbers: "." as decimal point whatever the locale.
std::optional<double> parseNumber(std::string_view s);
std::optional<long> parseInteger(std::string_view s);
struct XY {
    double x = 0;
    double y = 0;
};
std::optional<XY> parsePoint(std::string_view s);  // "x,y"
std::string formatShort(double v);                 // shortest general form, 15 digits
std::string formatFixed(double v, int decimals);   // "%.Nf"
std::string formatPoint(XY p, int decimals);       // "x,y" with N decimals

// Paths as UTF-8 text and back.  Typed paths may use "\" on every platform.
std::filesystem::path pathFromUtf8(std::string_view utf8);
std::string pathToUtf8(const std::filesystem::path& p);
bool fileExists(const std::filesystem::path& p);  // a regular file (never throws)
bool samePath(const std::filesystem::path& a, const std::filesystem::path& b);

// Whole file as bytes; nullopt when it cannot be read.
std::optional<std::string> readFileBytes(const std::filesystem::path& p);
bool writeFileBytes(const std::filesystem::path& p, std::string_view bytes);
bool appendFileBytes(const std::filesystem::path& p, std::string_view bytes);

// Iterates code points of UTF-8 text: returns the length in bytes of the sequence at s[i].
std::size_t utf8SequenceLength(std::string_view s, std::size_t i);

}  // namespace acadsim
