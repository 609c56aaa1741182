// libFuzzer target: CSV read back on any bytes (the run's record as a spreadsheet or a hand left it).
// Reading never fails, every row has a cell, and the rows written again as CSV read back as the cells
// a spreadsheet gets (formulas after an apostrophe), the text then ending after its last row.
#include <string>
#include <string_view>

#include "base/table_cells.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const base::CsvText csv = base::parseCsv(bytes);
    std::string again;
    for (const auto& row : csv.rows) {
        check(!row.empty());
        again += base::separatedRow(row, ',') + "\r\n";
    }
    const base::CsvText back = base::parseCsv(again);
    check(back.ended);
    check(back.rows.size() == csv.rows.size());
    for (std::size_t r = 0; r < csv.rows.size(); ++r) {
        check(back.rows[r].size() == csv.rows[r].size());
        for (std::size_t c = 0; c < csv.rows[r].size(); ++c)
            check(back.rows[r][c] == base::spreadsheetText(csv.rows[r][c]));
    }
    return 0;
}
