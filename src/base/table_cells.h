// Cells of a table as spreadsheets take them: separated lines for files and the clipboard (CSV,
// tab-separated), and CSV text read back into cells.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace base {

// A cell that begins with "=", "+", "-", "@", a tab or a carriage return, after an apostrophe, so that a
// spreadsheet takes it as text instead of running it as a formula.  A number, or a point of two numbers
// ("-100.0000,-50.0000"), stays as it is: the apostrophe would show in the cell.
std::string spreadsheetText(const std::string& cell);

// The cells as one line, without its line end: each cell as spreadsheetText gives it, quoted ("" for a
// quote inside) when it holds the separator, a line break or a quote, so it stays one cell.
std::string separatedRow(const std::vector<std::string>& cells, char separator);

// CSV text as rows of cells: quoted cells may hold commas, quotes ("") and line breaks; a row ends at
// CR LF or LF outside quotes.  `ended` is false when the text stops inside a row (no line end after the
// last row, or inside a quoted cell): a line that was being written when a program was ended.
struct CsvText {
    std::vector<std::vector<std::string>> rows;
    bool ended = true;
};
CsvText parseCsv(std::string_view text);

}  // namespace base
