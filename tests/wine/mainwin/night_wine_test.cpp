// A night's batch left alone, under Wine, as a user leaves it: twelve drawings through acadsim.exe
// with button No.2 (PDF through KvSaveOK4), "エラーで止めずに続ける" on and short waits.  Among them one
// that acadsim refuses to open, one that shows a dialog while it opens, one with a missing font, one
// that ends acadsim, one that hangs it, and one whose PDF cannot be written.  Nobody clicks anything
// from the press to "印刷結果"; the rows name exactly the drawings that did not come out; acadsim's
// plot journal (across its restarts) holds exactly the sheets counted as plotted; the last acadsim
// has its dialogs back.
#include <gtest/gtest.h>
#include <windows.h>

#include "base/files.h"
#include "base/profile.h"
#include "dravex_run.h"
#include "drive.h"
#include "mainwin/result_window.h"
#include "mainwin/texts.h"
#include "plot/texts.h"
#include "store/texts.h"
#include "wine_helpers.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace mainwin::test {
namespace {

namespace fs = std::filesystem;
using namespace wine;

const std::string kMain = kMainCaption;

// The file name of the drawing a journal record names.
std::string drawingOf(const std::string& record) {
    const std::string key = "\"drawing\":\"";
    std::size_t at = record.find(key);
    if (at == std::string::npos) return {};
    std::string path = record.substr(at + key.size());
    path = path.substr(0, path.find('"'));
    return path.substr(path.find_last_of("\\/") + 1);
}

TEST(NightWine, TwelveDrawingsLeftAloneFinishWithoutAClickAndCountOnlyWhatCameOut) {
    const fs::path folder = programFolder("Night");
    const fs::path bin = winetest::windowsPath(DV_DRAVEX_EXE).parent_path();
    fs::copy_file(winetest::windowsPath(DV_ACADSIM_EXE), folder / "acadsim.exe");
    for (const char* companion : {"KvSaveOK4.exe", "KvSaveOK4sub.exe"})
        fs::copy_file(bin / companion, folder / companion);
    base::writeFileAtomically(folder / "acadsim.ini",
                              "[acadsim]\r\nJournalDir=journal\r\n[Faults]\r\nRefuseDrawings=q02.dwg\r\n"
                              "DialogOnOpen=q04.dwg\r\nExitOnOpen=q07.dwg\r\nHangOnOpen=q09.dwg\r\n");
    const fs::path samples = winetest::windowsPath(DV_SAMPLE_DRAWINGS);
    const fs::path dwg = folder / "dwg";
    fs::create_directories(dwg);
    std::vector<std::string> drawings;
    for (int i = 1; i <= 12; ++i) {
        const std::string name = (i < 10 ? "q0" : "q") + std::to_string(i) + ".dwg";
        fs::copy_file(samples / (i == 5 ? "missing-font.dwg" : "a3-1to100.dwg"), dwg / name);
        drawings.push_back(base::pathToUtf8(dwg / name));
    }
    // The PDF of q11 cannot be written: a folder stands where it goes.
    fs::create_directories(dwg / "q11.pdf");
    base::ProfileFile(folder / store::kMainSettingsFileName).update([&](base::ProfileDocument& d) {
        d.writeString("MainWindow", "AcadExePath", base::pathToUtf8(folder / "acadsim.exe"));
        d.writeInteger("MainWindow", "PrintMode", 0);
        d.writeInteger("MainWindow", "AcadCommandWait", 20);
        d.writeBool("MainWindow", "ContinueOnError", true);
        d.writeInteger("MainWindow", "StepWait", 20);
        d.writeInteger("MainWindow", "DialogAnswerWait", 2);
        d.writeInteger("MainWindow", "AcadAnswerWait", 3);
    });

    Process p;
    start(p, folder / "Dravex.exe", drawings, folder);
    HWND main = drive::waitWindow(kMain, kTimeoutMs);
    ASSERT_TRUE(main);
    for (int i = 0; i < 200 && drive::textOf(drive::findControl(main, "#5101")) != "12"; ++i) Sleep(50);
    ASSERT_EQ(drive::textOf(drive::findControl(main, "#5101")), "12");
    drive::click(drive::findControl(main, "#5105"));

    // No click from the press on: every message box of Dravex's that shows is a fault (acadsim's own
    // dialog is Dravex's to answer).
    const DWORD dravex = GetProcessId(p.handle);
    HWND result = nullptr;
    std::vector<std::string> boxes;
    for (int i = 0; i < 4 * 60 * 20 && !result; ++i) {
        for (const drive::MessageBoxInfo& m : drive::messageBoxes()) {
            DWORD owner = 0;
            GetWindowThreadProcessId(m.window, &owner);
            if (owner != dravex) continue;
            boxes.push_back(m.caption + ": " + m.text);
            drive::answer(m.window, "OK");
        }
        result = drive::findWindow("印刷結果");
        if (!result) Sleep(50);
    }
    ASSERT_TRUE(result) << "the run ends in the result window";
    EXPECT_TRUE(boxes.empty()) << boxes.front();

    const std::string at = base::pathToUtf8(dwg);
    const std::vector<std::vector<std::string>> rows =
        drive::listViewRows(drive::findControl(result, "#4604"));
    std::vector<std::string> named;
    for (const std::vector<std::string>& r : rows) named.push_back(r.at(0) + "|" + r.at(2));
    EXPECT_EQ(named, (std::vector<std::string>{
                         "q02.dwg|開くことができません",
                         std::string("q04.dwg|") + plot::kReasonDialogCancelled + "図面ファイルは使用中です",
                         std::string("q07.dwg|") + plot::kReasonAcadEndedHere,
                         std::string("q09.dwg|") + plot::kReasonAcadHungHere,
                         std::string("q11.dwg|") + plot::kReasonPdfNotWritten,
                         std::string("q05.dwg|") + kNotedStart + plot::kNoteFontStart + "注記" +
                             plot::kNoteFontMiddle + "nosuchfont.shx" + plot::kNoteFontEnd + "、" +
                             plot::kNoteFontStart + "Title" + plot::kNoteFontMiddle + "nosuchbig.shx" +
                             plot::kNoteFontEnd}));
    EXPECT_EQ(drive::textOf(drive::findControl(result, "#4602")), "12 図面中 7 図面を印刷しました");

    // What acadsim plotted, across its three lives, is what was counted: the seven and the noted one.
    std::vector<std::string> plotted;
    for (const std::string& record : lines(folder / "journal" / "acadsim-plots.jsonl"))
        plotted.push_back(drawingOf(record));
    EXPECT_EQ(plotted, (std::vector<std::string>{"q01.dwg", "q03.dwg", "q05.dwg", "q06.dwg", "q08.dwg",
                                                 "q10.dwg", "q12.dwg"}));
    // The last settings typed into the last acadsim are FILEDIA 1 and CMDDIA 1.
    const std::vector<std::string> typed = lines(folder / "journal" / "acadsim-input.log");
    auto lastValue = [&](const std::string& variable) -> std::string {
        for (std::size_t i = typed.size(); i-- > 1;)
            if (typed[i - 1] == variable + "\\n") return typed[i];
        return "";
    };
    EXPECT_EQ(lastValue("FILEDIA"), "1\\n");
    EXPECT_EQ(lastValue("CMDDIA"), "1\\n");

    drive::click(drive::findControl(result, "閉じる"));
    EXPECT_TRUE(drive::waitGone("印刷結果", kTimeoutMs));
    PostMessageW(drive::findWindow(kMain), WM_CLOSE, 0, 0);
    EXPECT_TRUE(p.exited(kTimeoutMs)) << "Dravex did not end";
    endProcessesOf(folder / "acadsim.exe");
}

}  // namespace
}  // namespace mainwin::test
