#include "scale/export/table_text.h"

#include "base/numbers.h"

#include <string_view>

namespace scale {

namespace {

std::string quoted(std::string_view cell) {
    std::string out = "\"";
    for (char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

// A number, or a point of two numbers ("-100.0000,-50.0000"): nothing a spreadsheet runs.
bool isNumbers(std::string_view cell) {
    std::size_t comma = cell.find(',');
    auto number = [](std::string_view part) {
        return !part.empty() && base::tryParseFloat(part).has_value();
    };
    if (comma == std::string_view::npos) return number(cell);
    return number(cell.substr(0, comma)) && number(cell.substr(comma + 1));
}

// A cell a spreadsheet would run as a formula gets the apostrophe that makes it text.  Drawing names
// come from received archives: "=HYPERLINK(...)" or "@SUM(...)" must stay a name.  A negative number
// stays a number: the apostrophe would show in the cell.
std::string asText(const std::string& cell) {
    if (!cell.empty() && std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos &&
        !isNumbers(cell))
        return "'" + cell;
    return cell;
}

std::string joined(const Table& table, char separator) {
    const std::string_view special = separator == '\t' ? "\t\r\n\"" : ",\r\n\"";
    std::string out;
    for (const auto& row : table) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) out += separator;
            const std::string cell = asText(row[c]);
            out += cell.find_first_of(special) == std::string::npos ? cell : quoted(cell);
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace

std::string columnLetter(int column) { return std::string(1, static_cast<char>('a' + column)); }

std::string tabSeparatedText(const Table& table) { return joined(table, '\t'); }

std::string csvFileBytes(const Table& table) { return "\xEF\xBB\xBF" + joined(table, ','); }

}  // namespace scale
