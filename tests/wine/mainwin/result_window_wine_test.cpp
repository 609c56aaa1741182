// A batch left to run as a user leaves it, under Wine: six drawings through acadsim.exe, of which
// AutoCAD refuses one and another names a device that is not there.  The run ends in the result
// window "印刷結果"; with "エラーで止めずに続ける" no message box comes before it.  And the result window
// inside the test program, on a fake desktop: "記録を開く" and the keyboard's way through the window.
#include <gtest/gtest.h>
#include <windows.h>

#include "acad/texts.h"
#include "base/files.h"
#include "base/profile.h"
#include "desk/fake/fake_desktop.h"
#include "desk/win32/wide.h"
#include "dravex_run.h"
#include "drive.h"
#include "mainwin/texts.h"
#include "mainwin/win32/result_window.h"
#include "mainwin/win32/result_window_ids.h"
#include "plot/texts.h"
#include "store/texts.h"
#include "wine_helpers.h"

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace mainwin::test {
namespace {

namespace fs = std::filesystem;
using namespace wine;

const std::string kMain = kMainCaption;
const std::string kResultCaption = "印刷結果";

HWND control(HWND window, const std::string& caption) { return drive::findControl(window, caption); }

int journalLines(const fs::path& file) {
    std::string bytes = base::readFileBytes(file).value_or("");
    int n = 0;
    for (char c : bytes) n += c == '\n';
    return n;
}

// A program folder with acadsim.exe as AutoCAD, button No.1 taking each drawing's own device, and the
// six drawings p1 .. p6: p2 is refused by acadsim, p3 names a device acadsim lacks.
struct SixDrawings {
    fs::path folder;
    std::vector<std::string> drawings;

    explicit SixDrawings(const std::string& name, bool continueOnError) {
        folder = programFolder(name);
        fs::copy_file(winetest::windowsPath(DV_ACADSIM_EXE), folder / "acadsim.exe");
        base::writeFileAtomically(folder / "acadsim.ini",
                                  "[acadsim]\r\nJournalDir=journal\r\n[Faults]\r\nRefuseDrawings=p2.dwg\r\n");
        // Model space on the printer, so that no Save dialog asks for a PDF's name.
        std::string good =
            base::readFileBytes(winetest::windowsPath(DV_SAMPLE_DRAWINGS) / "three-layouts.dwg").value_or("");
        auto replace = [&](const std::string& from, const std::string& to) {
            for (std::size_t at = good.find(from); at != std::string::npos;
                 at = good.find(from, at + to.size()))
                good.replace(at, from.size(), to);
        };
        replace("DWG To PDF.pc3", "LBP-A3 Printer");
        replace("ISO full bleed A3 (420.00 x 297.00 mm)", "A3");
        fs::create_directories(folder / "dwg");
        for (int i = 1; i <= 6; ++i) {
            fs::path d = folder / "dwg" / ("p" + std::to_string(i) + ".dwg");
            if (i == 3) fs::copy_file(winetest::windowsPath(DV_SAMPLE_DRAWINGS) / "unknown-device.dwg", d);
            else base::writeFileAtomically(d, good);
            drawings.push_back(base::pathToUtf8(d));
        }
        base::ProfileFile(folder / "BottonSets" / "base.ini")
            .writeString("Ploter1Fleld", "PrintDevice", "None");
        base::ProfileFile(folder / store::kMainSettingsFileName).update([&](base::ProfileDocument& d) {
            d.writeString("MainWindow", "AcadExePath", base::pathToUtf8(folder / "acadsim.exe"));
            d.writeInteger("MainWindow", "PrintMode", 0);
            d.writeInteger("MainWindow", "AcadCommandWait", 20);
            d.writeBool("MainWindow", "ContinueOnError", continueOnError);
        });
    }
    std::string dwgFolder() const { return base::pathToUtf8(folder / "dwg"); }
};

// The result window's rows, counts and closing words; closes it with "閉じる".
struct ResultShown {
    std::vector<std::vector<std::string>> rows;
    std::string closing, drawings, sheets;
    std::string copied;  // the clipboard after "コピー"
    bool recordOpenEnabled = false;
};

std::string clipboardText() {
    std::string text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        if (auto* w = static_cast<const wchar_t*>(GlobalLock(h))) {
            text = desk::fromWide(w);
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    return text;
}
ResultShown readAndCloseResult(HWND result) {
    ResultShown r;
    r.rows = drive::listViewRows(control(result, "#4604"));
    r.closing = drive::textOf(control(result, "#4601"));
    r.drawings = drive::textOf(control(result, "#4602"));
    r.sheets = drive::textOf(control(result, "#4603"));
    r.recordOpenEnabled = IsWindowEnabled(control(result, "記録を開く"));
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
    drive::click(control(result, "#4605"));
    for (int i = 0; i < 100 && r.copied.empty(); ++i) {
        Sleep(50);
        r.copied = clipboardText();
    }
    drive::click(control(result, "閉じる"));
    EXPECT_TRUE(drive::waitGone(kResultCaption, kTimeoutMs));
    return r;
}

void closeDravex(Process& p) {
    PostMessageW(drive::findWindow(kMain), WM_CLOSE, 0, 0);
    ASSERT_TRUE(p.exited(kTimeoutMs)) << "Dravex did not end";
}

TEST(ResultWine, TheTwoMessagesAppearAsBeforeAndTheResultWindowListsBothDrawings) {
    SixDrawings six("ResultMessages", false);
    Process p;
    start(p, six.folder / "Dravex.exe", six.drawings, six.folder);
    ASSERT_TRUE(drive::waitWindow(kMain, kTimeoutMs));
    drive::click(control(drive::findWindow(kMain), "#5104"));

    drive::MessageBoxInfo open = drive::waitMessage(kTimeoutMs);
    ASSERT_TRUE(open.window);
    EXPECT_EQ(open.text, std::string("p2.dwg") + acad::kCannotOpenDrawingEnd);
    drive::answer(open.window, "OK");
    Sleep(200);
    drive::MessageBoxInfo device = drive::waitMessage(kTimeoutMs);
    ASSERT_TRUE(device.window);
    EXPECT_EQ(device.text, plot::kDeviceMissingText);
    drive::answer(device.window, "OK");
    drive::MessageBoxInfo end = waitRunEnd();
    ASSERT_TRUE(end.window) << "the closing message as before";
    drive::answer(end.window, "OK");

    HWND result = drive::waitWindow(kResultCaption, kTimeoutMs);
    ASSERT_TRUE(result);
    ResultShown r = readAndCloseResult(result);
    EXPECT_EQ(r.rows,
              (std::vector<std::vector<std::string>>{
                  {"p2.dwg", "", "開くことができません", six.dwgFolder()},
                  {"p3.dwg", "", "図面に設定されている印刷デバイスが見つかりません", six.dwgFolder()}}));
    EXPECT_EQ(r.drawings, "6 図面中 4 図面を印刷しました");
    EXPECT_EQ(r.sheets, "6 シート中 4 シートを印刷しました");
    EXPECT_EQ(r.copied, "図面\tレイアウト\t理由\tフォルダ\r\np2.dwg\t\t開くことができません\t" +
                            six.dwgFolder() +
                            "\r\np3.dwg\t\t図面に設定されている印刷デバイスが見つかりません\t" +
                            six.dwgFolder() + "\r\n")
        << "コピー: the rows as the scale table's menu copies them";
    EXPECT_EQ(journalLines(six.folder / "journal" / "acadsim-plots.jsonl"), 4);
    EXPECT_TRUE(r.recordOpenEnabled) << "the run's record can be opened";
    closeDravex(p);
    EXPECT_TRUE(base::ProfileFile(six.folder / store::kMainSettingsFileName).hasKey("ResultWindow", "Top"))
        << "the window keeps its place";
}

TEST(ResultWine, LeftToItselfTheRunShowsNoMessageUntilTheResultWindow) {
    SixDrawings six("ResultUnattended", true);
    Process p;
    start(p, six.folder / "Dravex.exe", six.drawings, six.folder);
    ASSERT_TRUE(drive::waitWindow(kMain, kTimeoutMs));
    drive::click(control(drive::findWindow(kMain), "#5104"));

    HWND result = nullptr;
    std::vector<std::string> boxes;
    for (int i = 0; i < 6000 && !result; ++i) {
        for (const drive::MessageBoxInfo& m : drive::messageBoxes()) {
            boxes.push_back(m.text);
            drive::answer(m.window, "OK");
        }
        result = drive::findWindow(kResultCaption);
        if (!result) Sleep(50);
    }
    ASSERT_TRUE(result) << "the run ends in the result window";
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(journalLines(six.folder / "journal" / "acadsim-plots.jsonl"), 4) << "the four others plotted";
    ResultShown r = readAndCloseResult(result);
    EXPECT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.closing, "印刷が終わりました");
    EXPECT_EQ(r.drawings, "6 図面中 4 図面を印刷しました");
    closeDravex(p);
}

// The controls that Tab reaches, from the list view on, by their ids.
std::vector<int> tabOrder(HWND dialog) {
    std::vector<int> ids;
    HWND first = GetDlgItem(dialog, IDC_ResultListView);
    HWND at = first;
    do {
        ids.push_back(GetDlgCtrlID(at));
        at = GetNextDlgTabItem(dialog, at, FALSE);
    } while (at && at != first && ids.size() < 10);
    return ids;
}

TEST(ResultFormWine, RecordOpenHandsTheRunsRecordToTheShellAndIsOffWithoutOne) {
    const fs::path folder = winetest::windowsPath(DV_RUN_ROOT) / "run-ResultForm";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path record = folder / "20261217-203015.csv";
    base::writeFileAtomically(record, "x");
    desk::FakeDesktop fake;
    fake.onShellOpen([](const std::string&, const std::string&) { return true; });
    win32::TResultForm form(fake);
    plot::RunResult result;
    result.drawings = 2;
    result.drawingsPlotted = 1;
    result.sheetsPlotted = 1;
    result.missed = {{"C:\\図面\\p2.dwg", "", "開くことができません"}};

    // Seen from a second thread while the window is modal here; the clicks are posted, so they come
    // in order: "記録を開く", then "閉じる".
    struct Seen {
        bool shown = false;
        bool enabled = false;
        std::string caption;
        std::vector<int> tabs;
    };
    {
        Seen seen;
        std::thread user([&] {
            HWND w = drive::waitWindow(kResultCaption, kTimeoutMs);
            if (!w) return;
            seen.shown = true;
            HWND button = GetDlgItem(w, IDC_RecordOpenBtn);
            seen.enabled = IsWindowEnabled(button);
            seen.caption = winetest::windowText(button);
            seen.tabs = tabOrder(w);
            drive::click(button);
            drive::click(GetDlgItem(w, IDC_CloseBtn));
        });
        result.record = record;
        form.ShowRunResult(desk::kNullWindow, result, {});
        user.join();
        ASSERT_TRUE(seen.shown);
        EXPECT_TRUE(seen.enabled);
        EXPECT_EQ(seen.caption, "記録を開く(&O)");
        EXPECT_EQ(seen.tabs, (std::vector<int>{IDC_ResultListView, IDC_CopyBtn, IDC_SaveCsvBtn,
                                               IDC_RecordOpenBtn, IDC_CloseBtn}));
        ASSERT_EQ(fake.shellOpens().size(), 1u);
        EXPECT_EQ(fake.shellOpens()[0].file, base::pathToUtf8(record));
        EXPECT_EQ(fake.shellOpens()[0].verb, "open");
    }
    // No record, or one that could not be made: the button is off and Tab passes it by.
    for (const fs::path& none : {fs::path(), folder / "20261217-203016.csv"}) {
        Seen seen;
        std::thread user([&] {
            HWND w = drive::waitWindow(kResultCaption, kTimeoutMs);
            if (!w) return;
            seen.shown = true;
            seen.enabled = IsWindowEnabled(GetDlgItem(w, IDC_RecordOpenBtn));
            seen.tabs = tabOrder(w);
            drive::click(GetDlgItem(w, IDC_CloseBtn));
        });
        result.record = none;
        form.ShowRunResult(desk::kNullWindow, result, {});
        user.join();
        ASSERT_TRUE(seen.shown);
        EXPECT_FALSE(seen.enabled) << base::pathToUtf8(none);
        EXPECT_EQ(seen.tabs,
                  (std::vector<int>{IDC_ResultListView, IDC_CopyBtn, IDC_SaveCsvBtn, IDC_CloseBtn}));
    }
    EXPECT_EQ(fake.shellOpens().size(), 1u);
}

}  // namespace
}  // namespace mainwin::test
