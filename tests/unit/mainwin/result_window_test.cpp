// The result window's texts and rows, as shown and as copied or saved.
#include <gtest/gtest.h>

#include "base/error.h"
#include "base/files.h"
#include "desk/fake/fake_desktop.h"
#include "mainwin/result_window.h"
#include "temp_folder.h"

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

// "記録を開く": the record goes to the shell; a record that is gone, or that the shell does not take, is
// told with its name.
TEST(RunResultForm, TheRecordIsOpenedWithTheShellOrToldWhyNot) {
    TempFolder dir;
    const auto record = dir / "20261217-203015.csv";
    base::writeFileAtomically(record, "x");
    desk::FakeDesktop desk;
    bool accept = true;
    desk.onShellOpen([&](const std::string&, const std::string&) { return accept; });
    const desk::Hwnd owner = 42;
    const std::string name = base::pathToUtf8(record);

    openRunRecord(desk, owner, record);
    ASSERT_EQ(desk.shellOpens().size(), 1u);
    EXPECT_EQ(desk.shellOpens()[0].file, name);
    EXPECT_EQ(desk.shellOpens()[0].verb, "open");
    EXPECT_EQ(desk.shellOpens()[0].owner, owner);

    auto told = [&](const std::filesystem::path& file) -> std::string {
        try {
            openRunRecord(desk, owner, file);
        } catch (const base::Error& e) {
            return e.text();
        }
        return "(nothing told)";
    };
    accept = false;
    EXPECT_EQ(told(record), kRecordCannotOpenStart + name + kRecordCannotOpenEnd);
    EXPECT_EQ(told(dir / "gone.csv"), kRecordMissingStart + base::pathToUtf8(dir / "gone.csv"));
    EXPECT_EQ(desk.shellOpens().size(), 2u) << "a record that is gone is not handed to the shell";
}

}  // namespace
}  // namespace mainwin::test
