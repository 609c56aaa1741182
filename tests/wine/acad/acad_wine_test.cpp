// KvControl against acadsim.exe under Wine, with real processes and windows: starting from a
// program path with blanks, finding, attaching by labels, the command line, variables, opening and
// saving drawings, and quitting with AutoCAD's save question answered.
//
// Each case copies acadsim.exe, Drawing1.dwg, an acadsim.ini and sample drawings into a program
// folder of its own whose path holds a blank ("acad run <case>" below this build folder); the
// folders are kept for inspection.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "acad/fake/scripted_reacquire_ui.h"
#include "acad/kv_control.h"
#include "acad/reacquire.h"
#include "acadsim/engine/drawing.h"
#include "base/cp932.h"
#include "base/files.h"
#include "base/utf8.h"
#include "desk/fake/scripted_message_box.h"
#include "desk/win32/win32_desktop.h"
#include "wine_helpers.h"

namespace acad::test {
namespace {

namespace fs = std::filesystem;

// Build-tree paths come as Unix paths; Wine shows the Unix root as drive Z:.
// The program file of a window's process; empty when it cannot be asked.
fs::path programOf(HWND w) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    HANDLE p = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!p) return {};
    wchar_t buf[MAX_PATH * 2] = {};
    DWORD size = MAX_PATH * 2;
    bool ok = QueryFullProcessImageNameW(p, 0, buf, &size);
    CloseHandle(p);
    return ok ? fs::path(buf) : fs::path();
}

// True for a program below the run folders of these tests (other tests may run acadsim too).
bool ours(const fs::path& program) {
    std::string root = base::foldCase(base::pathToUtf8(winetest::windowsPath(DV_RUN_ROOT "/acad run ")));
    return base::foldCase(base::pathToUtf8(program)).starts_with(root);
}

BOOL CALLBACK collectAcadsim(HWND w, LPARAM out) {
    wchar_t cls[64] = {};
    GetClassNameW(w, cls, 64);
    if ((lstrcmpW(cls, L"AcadSimFrame") == 0 || lstrcmpW(cls, L"AcadSimTextWindow") == 0) && ours(programOf(w)))
        reinterpret_cast<std::vector<HWND>*>(out)->push_back(w);
    return TRUE;
}

// The main and text windows of the acadsims these tests started.
std::vector<HWND> acadsimWindows() {
    std::vector<HWND> found;
    EnumWindows(collectAcadsim, reinterpret_cast<LPARAM>(&found));
    return found;
}

void killAcadsims() {
    for (HWND w : acadsimWindows()) {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (HANDLE p = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid)) {
            TerminateProcess(p, 1);
            WaitForSingleObject(p, 5000);
            CloseHandle(p);
        }
    }
}

// True when the process of `window` ends within `ms`.
bool processEnds(desk::Hwnd window, DWORD ms) {
    DWORD pid = 0;
    GetWindowThreadProcessId(desk::toHwnd(window), &pid);
    HANDLE p = OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (!p) return true;  // already gone
    bool ended = WaitForSingleObject(p, ms) == WAIT_OBJECT_0;
    CloseHandle(p);
    return ended;
}

class AcadWine : public ::testing::Test {
protected:
    void SetUp() override { killAcadsims(); }
    void TearDown() override { killAcadsims(); }

    // A fresh program folder for this case; returns the path of its acadsim.exe.
    std::string programFolder(const std::string& ini) {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = winetest::windowsPath(DV_RUN_ROOT "/acad run " + name);
        std::error_code ec;
        fs::remove_all(folder, ec);
        fs::create_directories(folder / "dwg");
        fs::copy_file(winetest::windowsPath(DV_ACADSIM_EXE), folder / "acadsim.exe");
        fs::copy_file(winetest::windowsPath(DV_ACADSIM_TEMPLATE), folder / "Drawing1.dwg");
        for (const char* drawing : {"平面図.dwg", "missing-font.dwg", "a3-1to100.dwg"})
            fs::copy_file(winetest::windowsPath(DV_SAMPLE_DRAWINGS) / base::pathFromUtf8(drawing),
                          folder / "dwg" / base::pathFromUtf8(drawing));
        std::ofstream(folder / "acadsim.ini", std::ios::binary)
            << "[acadsim]\r\nJournalDir=" << base::pathToUtf8(folder) << "\r\n" << ini;
        return base::pathToUtf8(folder / "acadsim.exe");
    }
    std::string drawing(const std::string& name) const { return base::pathToUtf8(folder / "dwg" / base::pathFromUtf8(name)); }
    std::string inputJournal() const { return base::readFileBytes(folder / "acadsim-input.log").value_or(""); }

    // Repeats `done` every 50 ms for up to `ms`.
    static bool eventually(const std::function<bool()>& done, int ms = 10000) {
        for (int waited = 0; waited <= ms; waited += 50) {
            if (done()) return true;
            Sleep(50);
        }
        return false;
    }

    desk::Win32Desktop desk;
    desk::ScriptedMessageBoxUi boxes;
    fs::path folder;
};

TEST_F(AcadWine, StartsFromAPathWithBlanksTalksOpensSavesAndQuits) {
    std::string exe = programFolder("[Delays]\r\nStartup=500\r\nOpen=300\r\nSave=300\r\n");
    ASSERT_NE(exe.find(' '), std::string::npos);
    KvControl worker(desk, boxes);
    worker.SetAcadPath(exe);
    ASSERT_EQ(worker.FindOrStartAcad(15), FindResult::Attached);
    AcadWindows w = worker.GetAcadWindows();
    EXPECT_EQ(desk.className(w.mainWindow), "AcadSimFrame");
    EXPECT_EQ(desk.className(w.commandLine), "Edit");
    EXPECT_EQ(desk.className(w.historyBox), "Edit");
    EXPECT_EQ(desk.windowText(w.textWindow), "AutoCAD テキスト ウィンドウ - Drawing1.dwg");
    EXPECT_EQ(worker.ReadCommandLine(), "コマンド: ");
    EXPECT_TRUE(worker.IsAtCommandPrompt());
    EXPECT_TRUE(worker.IsAcadAlive());

    // Found again by this worker; foreign to another one, which starts nothing.
    EXPECT_EQ(worker.FindOrStartAcad(15), FindResult::Attached);
    KvControl other(desk, boxes);
    other.SetAcadPath(exe);
    EXPECT_EQ(other.FindOrStartAcad(15), FindResult::Foreign);
    EXPECT_EQ(acadsimWindows().size(), 2u);  // one main window, one text window

    // Variables.
    EXPECT_EQ(worker.QueryVariable("FILEDIA"), "1");
    worker.SetVariable("FILEDIA", "0");
    EXPECT_EQ(worker.QueryVariable("FILEDIA"), "0");
    EXPECT_EQ(worker.QueryVariable("DIMSCALE"), "1.0000");
    worker.SendCommand("PROXYNOTICE\n");
    EXPECT_TRUE(eventually([&] { return worker.ReadCommandLine() == "PROXYNOTICE の新しい値を入力 <1>: "; }));
    EXPECT_EQ(worker.PromptDefault(), "1");
    worker.SendCommand("\x1b");
    EXPECT_TRUE(eventually([&] { return worker.IsAtCommandPrompt(); }));

    // Opening and saving.
    worker.DialogsOff(100);
    EXPECT_EQ(worker.OpenDrawing(100, drawing("平面図.dwg"), FontControl::DoNothing, "", desk::kNullWindow),
              OpenResult::Opened);
    EXPECT_EQ(desk.windowText(w.textWindow), "AutoCAD テキスト ウィンドウ - 平面図.dwg");
    std::string tmp = base::pathToUtf8(folder / "tmp.dwg");
    worker.SaveAsTemporary(100, tmp);
    EXPECT_TRUE(fs::exists(folder / "tmp.dwg"));
    worker.SaveAsTemporary(100, tmp);  // the overwrite question comes and is answered
    EXPECT_NE(inputJournal().find("y\\n"), std::string::npos) << inputJournal();
    EXPECT_TRUE(worker.IsAtCommandPrompt());

    EXPECT_EQ(worker.OpenDrawing(100, drawing("ない.dwg"), FontControl::Replace, "bigfont.shx", 0x1234),
              OpenResult::Refused);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "ない.dwg は、開くことができません。\r\nこの図面の印刷はキャンセルされます。");
    EXPECT_TRUE(eventually([&] { return worker.IsAtCommandPrompt(); }));

    EXPECT_EQ(worker.OpenDrawing(100, drawing("missing-font.dwg"), FontControl::Replace, "bigfont.shx",
                                 desk::kNullWindow),
              OpenResult::Opened);
    EXPECT_NE(inputJournal().find("bigfont.shx\\n"), std::string::npos);

    worker.SetVariable("DIMSCALE", "50");
    worker.SaveCurrent(100);
    worker.CopyHistoryToClipboard();
    Sleep(100);
    EXPECT_NE(desk.clipboardText().find("DIMSCALE の新しい値を入力 <1.0000>: 50"), std::string::npos);

    // A change not saved: quitting asks, and No ends AutoCAD.
    worker.SetVariable("DIMSCALE", "45");
    worker.RestoreDialogs({100, 1, 1, 1});
    EXPECT_EQ(worker.QueryVariable("FILEDIA"), "1");
    worker.QuitAcad();
    EXPECT_EQ(worker.GetAcadWindows(), AcadWindows{});
    EXPECT_TRUE(processEnds(w.mainWindow, 10000)) << "AutoCAD did not end after its question was answered";
    auto saved = acadsim::loadDrawing(folder / "dwg" / "missing-font.dwg");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->dimScale, 50);  // saved by SaveCurrent; the later change was not
}

TEST_F(AcadWine, AttachesByTheLabelsAfterAStartWhoseWindowsWereNotRecognised) {
    struct Case {
        const char* ini;
        ReacquireChoice answer;
        const char* prompt;
    };
    const Case cases[] = {
        {"Generation=2004\r\n", ReacquireChoice::Acad2004, "コマンド: "},
        {"Generation=2000\r\nProduct=AutoCAD\r\n", ReacquireChoice::Acad2000, "ｺﾏﾝﾄﾞ: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        killAcadsims();
        std::string exe = programFolder(c.ini);
        KvControl worker(desk, boxes);
        worker.SetAcadPath(exe);
        ScriptedReacquireUi dialog;
        dialog.queue(c.answer);
        // The user answers once AutoCAD shows its command line.
        dialog.onShow([&] {
            eventually([&] { return acadsimWindows().size() == 2; });
            Sleep(300);
        });
        // A negative start wait: AutoCAD starts, its windows are not looked for.
        EXPECT_EQ(acquireAcad(worker, -1, dialog, desk::kNullWindow), Acquisition::Attached);
        EXPECT_EQ(dialog.shown(), 1);
        ASSERT_TRUE(worker.IsAttached());
        EXPECT_EQ(worker.ReadCommandLine(), c.prompt);
        EXPECT_TRUE(worker.IsAcadAlive());
        EXPECT_EQ(worker.QueryVariable("CMDDIA"), "1");
        desk::Hwnd main = worker.GetAcadWindows().mainWindow;
        worker.QuitAcad();  // nothing changed: AutoCAD ends without a question
        EXPECT_TRUE(processEnds(main, 10000));
    }
}

TEST_F(AcadWine, ALeftAloneWorkerAnswersAutoCADsDialogAndEndsAndRestartsAHungAutoCAD) {
    // The 3 variables of DialogsOff, fileopen, then the 5th command hangs AutoCAD for good.
    std::string exe = programFolder("[Faults]\r\nDialogOnOpen=a3-1to100.dwg\r\nHangAtCommand=5\r\n");
    KvControl worker(desk, boxes);
    worker.SetAcadPath(exe);
    ASSERT_EQ(worker.FindOrStartAcad(15), FindResult::Attached);
    worker.DialogsOff(100);
    worker.SetDialogAnswerWait(1000);
    EXPECT_EQ(worker.TryOpenDrawing(100, drawing("a3-1to100.dwg"), FontControl::NoFont, ""),
              OpenResult::DialogCancelled);
    EXPECT_EQ(worker.TakeAnsweredDialog(), "図面ファイルは使用中です");
    EXPECT_EQ(desk.windowText(worker.GetAcadWindows().textWindow),
              "AutoCAD テキスト ウィンドウ - Drawing1.dwg");

    const desk::Hwnd hungMain = worker.GetAcadWindows().mainWindow;
    desk.setAnswerBound(2000);
    worker.SendCommand("FILEDIA\n");
    EXPECT_THROW(worker.WaitForCommandPrompt(), WaitEnded);
    EXPECT_TRUE(worker.EndAcadProcess(10000));
    EXPECT_TRUE(processEnds(hungMain, 0));
    EXPECT_FALSE(worker.IsAttached());

    // Started again from the same program, which now behaves.
    std::ofstream(folder / "acadsim.ini", std::ios::binary)
        << "[acadsim]\r\nJournalDir=" << base::pathToUtf8(folder) << "\r\n";
    desk.setAnswerBound(desk::kDefaultAnswerBoundMs);
    ASSERT_EQ(worker.RestartAcad(15), FindResult::Attached);
    EXPECT_NE(worker.GetAcadWindows().mainWindow, hungMain);
    EXPECT_TRUE(worker.IsAtCommandPrompt());
    EXPECT_EQ(worker.QueryVariable("FILEDIA"), "1") << "a new AutoCAD, its dialogs on";
    EXPECT_EQ(acadsimWindows().size(), 2u) << "the hung one is gone";
}

TEST_F(AcadWine, AStartThatCannotBeRecognisedGivesZero) {
    std::string exe = programFolder("[Faults]\r\nNoHistoryBox=1\r\n");
    KvControl worker(desk, boxes);
    worker.SetAcadPath(exe);
    EXPECT_EQ(worker.FindOrStartAcad(5), FindResult::Failed);
    EXPECT_EQ(worker.GetAcadWindows(), AcadWindows{});
    EXPECT_FALSE(worker.AttachAcad("コマンド", "テキスト"));  // there is no history box to attach to

    worker.SetAcadPath(base::pathToUtf8(folder / "no such program.exe"));
    killAcadsims();
    EXPECT_EQ(worker.FindOrStartAcad(5), FindResult::Failed);
}

}  // namespace
}  // namespace acad::test
