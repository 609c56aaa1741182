// The scale table as text for other programs: tab-separated for the clipboard and CSV for a file.
// Both keep every cell as shown, header row included; a spreadsheet pastes or opens them as cells.
// A cell that begins with "=", "+", "-", "@", a tab or a carriage return is written after an
// apostrophe (base::spreadsheetText), so that a spreadsheet takes it as text instead of running it as a
// formula.
#pragma once

#include <string>
#include <vector>

namespace scale {

// Rows of cells, header row first, each cell the UTF-8 text shown in the table.
using Table = std::vector<std::vector<std::string>>;

// The table's nine columns as the worksheet names them: "a" .. "i".
inline constexpr int kTableColumns = 9;
std::string columnLetter(int column);

// Tab-separated lines with CR LF after each row.  A cell holding a tab, a line break or a quote is
// quoted ("" for a quote inside), as spreadsheets write and read it, so it stays one cell.
std::string tabSeparatedText(const Table& table);

// The bytes of a CSV file: the UTF-8 byte order mark (spreadsheets then read the Japanese names as
// UTF-8), comma-separated rows with CR LF after each, a cell quoted when it holds a comma, a quote or
// a line break.
std::string csvFileBytes(const Table& table);

}  // namespace scale
