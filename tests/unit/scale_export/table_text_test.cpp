// The scale table as tab-separated text and as CSV bytes, byte for byte.
#include <gtest/gtest.h>

#include "scale/export/table_text.h"

namespace scale {
namespace {

const Table kTable = {
    {"図面名", "A0", "A1", "A2", "A3", "A4", "DIMSCALE", "LIMMIN", "LIMMAX"},
    {"平面図.dwg", "レイアウ", "トが印刷", "", "", "", "1.0000", "0.0000,0.0000", "420.0000,297.0000"},
    {"立面図.dxf", "1/35.32", "1/49.96", "1/70.71", "1/100", "1/141.42", "100.0000", "0,0", "42000,29700"},
};

TEST(TableText, TabSeparatedKeepsEveryCellAsShownWithCrLfAfterEachRow) {
    EXPECT_EQ(tabSeparatedText(kTable),
              "図面名\tA0\tA1\tA2\tA3\tA4\tDIMSCALE\tLIMMIN\tLIMMAX\r\n"
              "平面図.dwg\tレイアウ\tトが印刷\t\t\t\t1.0000\t0.0000,0.0000\t420.0000,297.0000\r\n"
              "立面図.dxf\t1/35.32\t1/49.96\t1/70.71\t1/100\t1/141.42\t100.0000\t0,0\t42000,29700\r\n");
}

TEST(TableText, CsvStartsWithTheByteOrderMarkAndQuotesCellsWithCommas) {
    EXPECT_EQ(csvFileBytes(kTable),
              "\xEF\xBB\xBF"
              "図面名,A0,A1,A2,A3,A4,DIMSCALE,LIMMIN,LIMMAX\r\n"
              "平面図.dwg,レイアウ,トが印刷,,,,1.0000,\"0.0000,0.0000\",\"420.0000,297.0000\"\r\n"
              "立面図.dxf,1/35.32,1/49.96,1/70.71,1/100,1/141.42,100.0000,\"0,0\",\"42000,29700\"\r\n");
}

// Each form quotes exactly the cells that would otherwise split or lose a quote.
TEST(TableText, QuotingOfSpecialCells) {
    struct Case {
        std::string cell, tsv, csv;
    };
    const Case cases[] = {
        {"a,b", "a,b", "\"a,b\""},
        {"a\tb", "\"a\tb\"", "a\tb"},
        {"say \"x\"", "\"say \"\"x\"\"\"", "\"say \"\"x\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\"", "\"two\r\nlines\""},
        {"line\nbreak", "\"line\nbreak\"", "\"line\nbreak\""},
        {"", "", ""},
        // Formula starts become text for the spreadsheet; elsewhere in a cell they are harmless.
        {"=1+2", "'=1+2", "'=1+2"},
        {"+81 計画.dwg", "'+81 計画.dwg", "'+81 計画.dwg"},
        // A negative number or point (limits left of or below 0,0) stays a number: an apostrophe would
        // show in the cell.
        {"-10.0000,-5.0000", "-10.0000,-5.0000", "\"-10.0000,-5.0000\""},
        {"-50.0000", "-50.0000", "-50.0000"},
        {"-2+3", "'-2+3", "'-2+3"},
        {"-1,-2,-3", "'-1,-2,-3", "\"'-1,-2,-3\""},
        {"@SUM(A1).dwg", "'@SUM(A1).dwg", "'@SUM(A1).dwg"},
        {"=HYPERLINK(\"x\").dwg", "\"'=HYPERLINK(\"\"x\"\").dwg\"", "\"'=HYPERLINK(\"\"x\"\").dwg\""},
        {"\tx", "\"'\tx\"", "'\tx"},
        {"a=b-c", "a=b-c", "a=b-c"},
        {"1/35.32", "1/35.32", "1/35.32"},
    };
    for (const Case& c : cases) {
        const Table t = {{"x", c.cell, "y"}};
        EXPECT_EQ(tabSeparatedText(t), "x\t" + c.tsv + "\ty\r\n") << c.cell;
        EXPECT_EQ(csvFileBytes(t), "\xEF\xBB\xBFx," + c.csv + ",y\r\n") << c.cell;
    }
}

TEST(TableText, HeaderAloneAndEmptyTable) {
    EXPECT_EQ(tabSeparatedText({{"図面名", "A0"}}), "図面名\tA0\r\n");
    EXPECT_EQ(tabSeparatedText({}), "");
    EXPECT_EQ(csvFileBytes({}), "\xEF\xBB\xBF");
}

}  // namespace
}  // namespace scale
