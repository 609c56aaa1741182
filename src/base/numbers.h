// Number texts: the forms written into AutoCAD commands, tables and INI files, and the strict parsers
// whose failures the user sees.  Independent of the C locale: "." is always the decimal point.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace base {

// Shortest general decimal form, at most 15 significant digits, no trailing zeros:
// 100 -> "100", 50.5 -> "50.5", 0.1 + 0.2 -> "0.3", -0.0 -> "0".  Values from 1e-5 up to below 1e15 (in
// magnitude) are written without exponent; others as "1.5E20", "2E-6".  NaN -> "NAN", infinities "INF", "-INF".
std::string formatNumber(double v);

// R(v): v * 100 rounded to the nearest integer, a tie going to the even integer, divided by 100.
// The tie is judged on the exact value of the stored binary double times 100 (as an 80-bit product gives
// it), not on the decimal text the value came from: 0.125 and 0.375 are stored exactly, so they are ties
// (0.12, 0.38); 2.675 is stored as 2.67499999..., no tie, so 2.67; 0.135 is stored as 0.13500000000000000888,
// so 0.14.  Values too large to have hundredths are returned unchanged.
double roundTo2(double v);

// Strict decimal number: optional blanks around, optional sign, digits with an optional "." part (at least
// one digit), optional exponent ("e"/"E", optional sign, digits).  No thousands separators, no "inf"/"nan".
// Throws base::Error "'<text>' は浮動小数点数ではありません" otherwise (also on overflow).
double parseFloat(std::string_view text);
std::optional<double> tryParseFloat(std::string_view text);

// Strict 32-bit integer: optional leading blanks, optional sign, then decimal digits, or hexadecimal digits
// after "$", "0x" or "0X" (up to 8 hex digits; values above 7FFFFFFF wrap to negative as Win32 does).
// Throws base::Error "'<text>' は整数ではありません" otherwise (also when out of range).
int parseInt(std::string_view text);
std::optional<int> tryParseInt(std::string_view text);

// The INI integer rule: decimal, or hexadecimal after "0x", "0X" or "$"; anything else (empty, trailing
// characters, out of range) gives `def`.
int iniInteger(std::string_view text, int def);

// The two user-facing texts, for callers that raise them themselves.
std::string notAFloatMessage(std::string_view text);
std::string notAnIntegerMessage(std::string_view text);

}  // namespace base
