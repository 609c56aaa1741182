// What the scale check window passes on, under Wine as a user meets it: a check of five drawings
// stopped from its progress window while the second opens, and the table of three drawings sent to Excel
// (xlsim, registered by the xlsim fixture) and copied through the table's context menu.
#include <gtest/gtest.h>
#include <windows.h>

#include "base/files.h"
#include "base/profile.h"
#include "dravex_run.h"
#include "drive.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace scale::wine_test {
namespace {

namespace fs = std::filesystem;
using namespace mainwin::wine;
using Rows = std::vector<std::vector<std::string>>;

const char* const kMain = "Dravex 2.31";
const char* const kScaleWindow = "尺度チェック";
const char* const kProgressWindow = "尺度チェック中";
const char* const kGrid = "#6101";
const std::vector<std::string> kHeader = {"図面名", "A0",       "A1",     "A2",    "A3",
                                          "A4",     "DIMSCALE", "LIMMIN", "LIMMAX"};

// A program folder with acadsim as AutoCAD (its journal in journal\) and the drawings given.
struct RunFolder {
    fs::path folder;
    std::vector<std::string> drawings;
};

RunFolder programWithDrawings(const std::string& name, const std::vector<const char*>& names,
                              int openDelayMs) {
    RunFolder s{programFolder(name), {}};
    fs::copy_file(winetest::windowsPath(DV_ACADSIM_EXE), s.folder / "acadsim.exe");
    base::writeFileAtomically(
        s.folder / "acadsim.ini",
        "[acadsim]\r\nJournalDir=journal\r\n[Delays]\r\nOpen=" + std::to_string(openDelayMs) + "\r\n");
    for (const char* n : names) {
        fs::copy_file(winetest::windowsPath(DV_SAMPLE_DRAWINGS) / n, s.folder / n);
        s.drawings.push_back(base::pathToUtf8(s.folder / n));
    }
    base::ProfileFile(s.folder / "dravex20.ini").update([&](base::ProfileDocument& d) {
        d.writeString("MainWindow", "AcadExePath", base::pathToUtf8(s.folder / "acadsim.exe"));
        d.writeInteger("MainWindow", "AcadCommandWait", 20);
    });
    return s;
}

// Dravex started with the drawings; "尺度" pressed once the list holds them all.
void pressScale(Process& p, const RunFolder& s) {
    start(p, s.folder / "Dravex.exe", s.drawings, s.folder);
    ASSERT_TRUE(drive::waitWindow(kMain, kTimeoutMs));
    const std::string count = std::to_string(s.drawings.size());
    HWND main = drive::findWindow(kMain);
    for (int i = 0; i < 200 && drive::textOf(drive::findControl(main, "#5101")) != count; ++i) Sleep(50);
    ASSERT_EQ(drive::textOf(drive::findControl(main, "#5101")), count);
    drive::click(drive::findControl(main, "尺度"));
}

// "閉じる" on the table quits AutoCAD; then Dravex closes.
void closeAll(Process& p, HWND form) {
    drive::click(drive::findControl(form, "閉じる"));
    EXPECT_TRUE(drive::waitGone(kScaleWindow, kTimeoutMs));
    for (int i = 0; i < 200 && drive::findWindow("~AutoCAD LT 2004"); ++i) Sleep(50);
    EXPECT_FALSE(drive::findWindow("~AutoCAD LT 2004")) << "acadsim quit";
    PostMessageW(drive::findWindow(kMain), WM_CLOSE, 0, 0);
    EXPECT_TRUE(p.exited(kTimeoutMs)) << "Dravex closed";
}

TEST(ScaleStopWine, StoppedAtTheSecondOfFiveDrawingsTheTableHasOneRowReadAndTheDialogsComeBack) {
    // Each open takes 1.5 s: the press lands while the second drawing is opened, and ends the check
    // there.
    RunFolder s = programWithDrawings(
        "ScaleStop",
        {"a3-1to100.dwg", "dimscale45.dwg", "dimscale50.dwg", "layout-current.dwg", "limits-unset.dwg"},
        1500);
    Process p;
    pressScale(p, s);
    HWND progress = drive::waitWindow(kProgressWindow, 60000);
    ASSERT_TRUE(progress) << "the progress window";
    HWND step = drive::findControl(progress, "#3202");
    for (int i = 0; i < 600 && drive::textOf(step).rfind("2 / 5", 0) != 0; ++i) Sleep(50);
    ASSERT_EQ(drive::textOf(step), "2 / 5  dimscale45.dwg");
    drive::click(drive::findControl(progress, "中止"));

    HWND form = drive::waitWindow(kScaleWindow, 60000);
    ASSERT_TRUE(form) << "the table after the stop";
    EXPECT_FALSE(drive::findWindow(kProgressWindow)) << "the progress window went with the run";
    const Rows rows = drive::listViewRows(drive::findControl(form, kGrid));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"a3-1to100.dwg", "1/35.32", "1/49.96", "1/70.71", "1/100", "1/141.42",
                                        "100.0000", "0.0000,0.0000", "42000.0000,29700.0000"}));
    for (std::size_t i = 1; i < 5; ++i) {
        std::vector<std::string> nameOnly(9);
        nameOnly[0] = fs::path(s.drawings[i]).filename().string();
        EXPECT_EQ(rows[i], nameOnly);
    }

    // AutoCAD opened no drawing after the second, got ESC, and has its dialogs back before the table
    // showed.
    const std::vector<std::string> in = lines(s.folder / "journal" / "acadsim-input.log");
    for (std::size_t i = 2; i < 5; ++i)
        for (const std::string& line : in)
            EXPECT_EQ(line.find(fs::path(s.drawings[i]).filename().string()), std::string::npos) << line;
    ASSERT_GE(in.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(in.end() - 7, in.end()),
              (std::vector<std::string>{"\\e", "FILEDIA\\n", "1\\n", "CMDDIA\\n", "1\\n", "PROXYNOTICE\\n",
                                        "1\\n"}));

    closeAll(p, form);
}

// "中止" while acadsim holds the second drawing's opening up with a modal dialog of its own, named in
// the progress window: the check waits until the user answers that dialog, then gives AutoCAD ESC and
// its dialogs back and shows the table with the first drawing read.
TEST(ScaleStopWine, StoppedWhileAcadsimsDialogIsUpTheCheckEndsOnceItIsAnswered) {
    RunFolder s =
        programWithDrawings("ScaleStopDialog", {"a3-1to100.dwg", "dimscale45.dwg", "dimscale50.dwg"}, 0);
    base::writeFileAtomically(
        s.folder / "acadsim.ini",
        "[acadsim]\r\nJournalDir=journal\r\n[Faults]\r\nDialogOnOpen=dimscale45.dwg\r\n");
    Process p;
    pressScale(p, s);
    HWND question = drive::waitWindow("図面ファイルは使用中です", 60000);
    ASSERT_TRUE(question) << "acadsim's dialog";
    HWND progress = drive::findWindow(kProgressWindow);
    ASSERT_TRUE(progress);
    // After a few seconds of waiting the progress window names the dialog in place of its lines.
    HWND note = GetDlgItem(progress, 3205);  // IDC_RunAcadDialogLabel
    for (int i = 0; i < 200 && note && !IsWindowVisible(note); ++i) Sleep(50);
    ASSERT_TRUE(note && IsWindowVisible(note)) << "the note of AutoCAD's dialog";
    EXPECT_EQ(drive::textOf(note), "AutoCADがダイアログを表示しています: 図面ファイルは使用中です");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(progress, 3203))) << "the bar gives the note its place";
    drive::click(drive::findControl(progress, "中止"));
    Sleep(1500);
    EXPECT_FALSE(drive::findWindow(kScaleWindow)) << "the check waits for AutoCAD's dialog";
    EXPECT_TRUE(IsWindow(question)) << "nothing in it was pressed for the user";
    drive::click(drive::findControl(question, "はい(&Y)"));

    HWND form = drive::waitWindow(kScaleWindow, 60000);
    ASSERT_TRUE(form) << "the table after the stop";
    const Rows rows = drive::listViewRows(drive::findControl(form, kGrid));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][6], "100.0000");
    EXPECT_EQ(rows[1], (std::vector<std::string>{"dimscale45.dwg", "", "", "", "", "", "", "", ""}));
    const std::vector<std::string> in = lines(s.folder / "journal" / "acadsim-input.log");
    ASSERT_GE(in.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(in.end() - 7, in.end()),
              (std::vector<std::string>{"\\e", "FILEDIA\\n", "1\\n", "CMDDIA\\n", "1\\n", "PROXYNOTICE\\n",
                                        "1\\n"}));
    closeAll(p, form);
}

// --- the table sent on -------------------------------------------------------------------------------

std::string q(const std::string& s) { return "\"" + s + "\""; }

std::string callLine(int call, const std::string& object, const std::string& member, const std::string& kind,
                     const std::string& args) {
    return "\"call\":" + std::to_string(call) + ",\"object\":" + q(object) + ",\"member\":" + q(member) +
           ",\"kind\":" + q(kind) + ",\"args\":[" + args + "],\"result\":\"ok\"}";
}

// xlsim's journal lines of one kind, each without its leading instance number.
std::vector<std::string> part(const std::vector<std::string>& journal, const std::string& kind) {
    std::vector<std::string> out;
    for (const std::string& l : journal) {
        std::size_t at = l.find(',');
        if (at != std::string::npos && l.compare(at + 1, kind.size(), kind) == 0)
            out.push_back(l.substr(at + 1));
    }
    return out;
}

TEST(ScaleExcelWine, TheTableOfThreeDrawingsGoesToExcelAsTextAndOntoTheClipboardFromItsMenu) {
    RunFolder s =
        programWithDrawings("ScaleExcel", {"a3-1to100.dwg", "layout-current.dwg", "limits-unset.dwg"}, 0);
    const fs::path journalDir = s.folder / "xlsim";
    fs::create_directories(journalDir);
    const fs::path xlsimIni = winetest::windowsPath(DV_XLSIM_DIR) / "xlsim.ini";
    base::writeFileAtomically(xlsimIni, "[xlsim]\r\nJournalDir=" + base::pathToUtf8(journalDir) + "\r\n");
    const fs::path journalFile = journalDir / "xlsim-journal.jsonl";
    struct Cleanup {
        fs::path ini, journal;
        ~Cleanup() {
            // A server whose objects were not all released would stay: end it.
            std::string pid;
            bool released = false;
            for (const std::string& l : lines(journal)) {
                std::smatch m;
                if (std::regex_search(l, m, std::regex("\"event\":\"create\",\"pid\":(\\d+)"))) pid = m[1];
                if (l.find("\"event\":\"released\"") != std::string::npos) released = true;
            }
            if (!pid.empty() && !released)
                if (HANDLE h = OpenProcess(PROCESS_TERMINATE, FALSE, std::stoul(pid))) {
                    TerminateProcess(h, 1);
                    CloseHandle(h);
                }
            std::error_code ec;
            fs::remove(ini, ec);
        }
    } cleanup{xlsimIni, journalFile};

    Process p;
    pressScale(p, s);
    HWND form = drive::waitWindow(kScaleWindow, 60000);
    ASSERT_TRUE(form);
    HWND grid = drive::findControl(form, kGrid);
    Rows table = drive::listViewRows(grid);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0][4], "1/100") << "a3-1to100.dwg: a text, not the number 0.01";
    EXPECT_EQ(std::vector<std::string>(table[1].begin() + 1, table[1].begin() + 3),
              (std::vector<std::string>{"レイアウ", "トが印刷"}));
    table.insert(table.begin(), kHeader);

    drive::click(drive::findControl(form, "Excel転送"));
    std::vector<std::string> journal;
    for (int i = 0; i < kTimeoutMs / 50; ++i) {
        journal = lines(journalFile);
        if (!part(journal, "\"event\":\"released\"").empty()) break;
        Sleep(50);
    }
    for (const drive::MessageBoxInfo& m : drive::messageBoxes()) ADD_FAILURE() << "a message: " << m.text;
    std::vector<std::string> calls = {
        callLine(1, "Application", "Application", "method|get", ""),
        callLine(2, "Application", "Visible", "put", "true"),
        callLine(3, "Application", "Workbooks", "method|get", ""),
        callLine(4, "Workbooks", "Add", "method|get", ""),
        callLine(5, "Application", "ActiveSheet", "method|get", ""),
    };
    // The whole table in one range: its format, then its values as one array of rows.
    std::string cells, rows;
    for (std::size_t r = 0; r < table.size(); ++r) {
        std::string row;
        for (std::size_t c = 0; c < 9; ++c) {
            row += (c ? "," : "") + q(table[r][c]);
            cells += (cells.empty() ? "{\"address\":" : ",{\"address\":") +
                     q(static_cast<char>('A' + c) + std::to_string(r + 1)) +
                     ",\"format\":\"@\",\"value\":" + q(table[r][c]) + ",\"type\":\"text\"}";
        }
        rows += (r ? ",[" : "[") + row + "]";
    }
    calls.push_back(callLine(6, "Worksheet", "Range", "get", q("a1:i" + std::to_string(table.size()))));
    calls.push_back(callLine(7, "Range", "NumberFormatLocal", "put", q("@")));
    calls.push_back(callLine(8, "Range", "Value", "put", "[" + rows + "]"));
    EXPECT_EQ(part(journal, "\"call\":"), calls);
    EXPECT_EQ(
        part(journal, "\"event\":\"workbook\""),
        std::vector<std::string>{
            "\"event\":\"workbook\",\"workbook\":\"Book1\",\"sheet\":\"Sheet1\",\"cells\":[" + cells + "]}"});

    // The table's menu by the keyboard (Shift+F10 sends the same message), its first entry "コピー".
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
    PostMessageW(form, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(grid), MAKELPARAM(-1, -1));
    HWND popup = nullptr;
    for (int i = 0; i < kTimeoutMs / 50 && !popup; ++i) {
        popup = FindWindowW(L"#32768", nullptr);
        if (popup && !IsWindowVisible(popup)) popup = nullptr;
        if (!popup) Sleep(50);
    }
    ASSERT_TRUE(popup) << "the table's menu";
    PostMessageW(popup, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(popup, WM_KEYDOWN, VK_RETURN, 0);
    std::string expected;
    for (const std::vector<std::string>& row : table) {
        for (std::size_t c = 0; c < row.size(); ++c) expected += (c ? "\t" : "") + row[c];
        expected += "\r\n";
    }
    std::string copied;
    for (int i = 0; i < kTimeoutMs / 50 && copied.empty(); ++i) {
        Sleep(50);
        if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(nullptr)) continue;
        if (HANDLE h = GetClipboardData(CF_UNICODETEXT))
            if (auto* text = static_cast<const wchar_t*>(GlobalLock(h))) {
                copied = desk::fromWide(text);
                GlobalUnlock(h);
            }
        CloseClipboard();
    }
    EXPECT_EQ(copied, expected);

    closeAll(p, form);
}

}  // namespace
}  // namespace scale::wine_test
