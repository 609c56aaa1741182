// The result window's texts and rows, as shown and as copied or saved.
#include <gtest/gtest.h>

#include "mainwin/result_window.h"

namespace mainwin::test {
namespace {

TEST(RunResultForm, CountsAboveAndOneRowPerEntryWithFolderAndLayout) {
    plot::RunResult r;
    r.drawings = 6;
    r.drawingsPlotted = 4;
    r.sheetsPlotted = 7;
    r.missed = {{"C:\\図面\\現場A\\p2.dwg", "", "開くことができません"},
                {"C:\\図面\\p3.dwg", "Layout1", "図面に設定されている印刷デバイスが見つかりません"},
                {"p4.dwg", "", "印刷を中止したため、印刷されませんでした"}};
    EXPECT_EQ(drawingCountText(r), "6 図面中 4 図面を印刷しました");
    EXPECT_EQ(sheetCountText(r), "10 シート中 7 シートを印刷しました");
    EXPECT_EQ(
        resultTable(r),
        (scale::Table{{"図面", "レイアウト", "理由", "フォルダ"},
                      {"p2.dwg", "", "開くことができません", "C:\\図面\\現場A"},
                      {"p3.dwg", "Layout1", "図面に設定されている印刷デバイスが見つかりません", "C:\\図面"},
                      {"p4.dwg", "", "印刷を中止したため、印刷されませんでした", ""}}));
}

}  // namespace
}  // namespace mainwin::test
