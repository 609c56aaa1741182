#include "base/table_cells.h"

#include "base/numbers.h"

namespace base {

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
    auto number = [](std::string_view part) { return !part.empty() && tryParseFloat(part).has_value(); };
    if (comma == std::string_view::npos) return number(cell);
    return number(cell.substr(0, comma)) && number(cell.substr(comma + 1));
}

}  // namespace

// Drawing names come from received archives: "=HYPERLINK(...)" or "@SUM(...)" must stay a name.
std::string spreadsheetText(const std::string& cell) {
    if (!cell.empty() && std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos &&
        !isNumbers(cell))
        return "'" + cell;
    return cell;
}

std::string separatedRow(const std::vector<std::string>& cells, char separator) {
    const std::string special = {separator, '\r', '\n', '"'};
    std::string out;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (c > 0) out += separator;
        const std::string cell = spreadsheetText(cells[c]);
        out += cell.find_first_of(special) == std::string::npos ? cell : quoted(cell);
    }
    return out;
}

CsvText parseCsv(std::string_view text) {
    CsvText out;
    std::vector<std::string> row;
    std::string cell;
    bool inQuotes = false;
    bool rowOpen = false;  // something of the current row was read
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        rowOpen = true;
        if (inQuotes) {
            if (c != '"') {
                cell += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else {
                inQuotes = false;
            }
        } else if (c == '"' && cell.empty()) {
            inQuotes = true;
        } else if (c == ',') {
            row.push_back(std::move(cell));
            cell.clear();
        } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            if (c == '\r') ++i;
            row.push_back(std::move(cell));
            cell.clear();
            out.rows.push_back(std::move(row));
            row.clear();
            rowOpen = false;
        } else {
            cell += c;
        }
    }
    if (rowOpen) {
        row.push_back(std::move(cell));
        out.rows.push_back(std::move(row));
        out.ended = false;
    }
    return out;
}

}  // namespace base
