// Cells for spreadsheets: formulas kept as text, quoting for each separator, and CSV read back.
#include "base/table_cells.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(TableCells, CellsASpreadsheetWouldRunGetAnApostrophe) {
    const std::pair<std::string, std::string> cases[] = {
        {"=1+2", "'=1+2"},
        {"+81 計画.dwg", "'+81 計画.dwg"},
        {"@SUM(A1).dwg", "'@SUM(A1).dwg"},
        {"-2+3", "'-2+3"},
        {"\tx", "'\tx"},
        {"\rx", "'\rx"},
        {"-1,-2,-3", "'-1,-2,-3"},
        // Numbers and points stay numbers; the signs elsewhere in a cell are harmless.
        {"-50.0000", "-50.0000"},
        {"-10.0000,-5.0000", "-10.0000,-5.0000"},
        {"+5", "+5"},
        {"a=b-c", "a=b-c"},
        {"'=x", "'=x"},
        {"", ""},
    };
    for (const auto& [cell, text] : cases) EXPECT_EQ(base::spreadsheetText(cell), text) << cell;
}

TEST(TableCells, ARowQuotesWhatWouldSplitItForItsSeparator) {
    const std::vector<std::string> cells = {"a,b", "a\tb", "say \"x\"", "two\r\nlines", "=1", ""};
    EXPECT_EQ(base::separatedRow(cells, ','), "\"a,b\",a\tb,\"say \"\"x\"\"\",\"two\r\nlines\",'=1,");
    EXPECT_EQ(base::separatedRow(cells, '\t'), "a,b\t\"a\tb\"\t\"say \"\"x\"\"\"\t\"two\r\nlines\"\t'=1\t");
    EXPECT_EQ(base::separatedRow({}, ','), "");
}

TEST(TableCells, CsvReadsBackTheCellsOfItsRows) {
    const std::vector<std::string> row = {"a,b", "say \"x\"", "two\r\nlines", "one\nline", "", "平面図.dwg"};
    const base::CsvText back = base::parseCsv(base::separatedRow(row, ',') + "\r\n" + "x,y\n" + "\r\n");
    EXPECT_TRUE(back.ended);
    EXPECT_EQ(back.rows, (Rows{row, {"x", "y"}, {""}}));

    EXPECT_EQ(base::parseCsv("").rows, Rows{});
    EXPECT_TRUE(base::parseCsv("").ended);
    // A quote inside an unquoted cell is a character of it.
    EXPECT_EQ(base::parseCsv("a\"b,\"\"\r\n").rows, (Rows{{"a\"b", ""}}));
}

// A text that stops inside a row: a line being written when the program was ended.
TEST(TableCells, CsvSaysWhenTheTextStopsInsideARow) {
    for (const char* cut : {"a,b\r\nc", "a,b\r\n\"c\r\n", "a,b\r\nc,", "a,b\r\n\"", "a,b\r\n\r"}) {
        const base::CsvText csv = base::parseCsv(cut);
        EXPECT_FALSE(csv.ended) << cut;
        ASSERT_EQ(csv.rows.size(), 2u) << cut;
        EXPECT_EQ(csv.rows.front(), (std::vector<std::string>{"a", "b"})) << cut;
    }
}

}  // namespace
