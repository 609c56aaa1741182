#include "scale/export/table_text.h"

#include "base/table_cells.h"

namespace scale {

namespace {

std::string joined(const Table& table, char separator) {
    std::string out;
    for (const auto& row : table) out += base::separatedRow(row, separator) + "\r\n";
    return out;
}

}  // namespace

std::string columnLetter(int column) { return std::string(1, static_cast<char>('a' + column)); }

std::string tabSeparatedText(const Table& table) { return joined(table, '\t'); }

std::string csvFileBytes(const Table& table) { return "\xEF\xBB\xBF" + joined(table, ','); }

}  // namespace scale
