// acadsim.exe under Wine, driven only through window messages from this separate process: the
// conversation shared with the native FakeDesktop test, and the faults as real windows show them.
// Each case runs acadsim.exe in a program folder of its own under the build tree
// (run-<case>\acadsim.exe, acadsim.ini, Drawing1.dwg, dwg\, out\); the folders are kept for
// inspection and for the PDF check that CTest runs afterwards.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "acadsim/engine/textutil.h"
#include "base/cp932.h"
#include "conversation.h"
#include "desk/win32/win32_desktop.h"
#include "wine_helpers.h"

namespace acadsim::test {
namespace {

namespace fs = std::filesystem;

// Build-tree paths come as Unix paths; Wine shows the Unix root as drive Z:.
std::wstring wide(const std::string& utf8) { return pathFromUtf8(utf8).wstring(); }

class AcadsimProcess {
public:
    AcadsimProcess() = default;
    ~AcadsimProcess() {
        if (!pi_.hProcess) return;
        if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi_.hProcess, 1);
        WaitForSingleObject(pi_.hProcess, 5000);
        CloseHandle(pi_.hProcess);
        CloseHandle(pi_.hThread);
    }
    AcadsimProcess(const AcadsimProcess&) = delete;
    AcadsimProcess& operator=(const AcadsimProcess&) = delete;

    bool start(const fs::path& folder, const std::string& arguments = "") {
        std::wstring line = L"\"" + (folder / L"acadsim.exe").wstring() + L"\"";
        if (!arguments.empty()) line += L" " + wide(arguments);
        STARTUPINFOW si{};
        si.cb = sizeof si;
        std::wstring dir = folder.wstring();
        return CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &pi_);
    }
    bool waitForExit(DWORD ms) { return WaitForSingleObject(pi_.hProcess, ms) == WAIT_OBJECT_0; }
    DWORD id() const { return pi_.dwProcessId; }

private:
    PROCESS_INFORMATION pi_{};
};

class AcadsimWine : public ::testing::Test {
protected:
    // A fresh program folder for this case with acadsim.exe, the ini text and the sample drawings.
    fs::path programFolder(const std::string& ini) {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::path folder = pathFromUtf8(winetest::windowsPathText(ACADSIM_RUN_ROOT "/run-" + name));
        std::error_code ec;
        fs::remove_all(folder, ec);
        fs::create_directories(folder / "dwg");
        fs::create_directories(folder / "out");
        fs::copy_file(pathFromUtf8(winetest::windowsPathText(ACADSIM_EXE)), folder / "acadsim.exe");
        fs::copy_file(pathFromUtf8(winetest::windowsPathText(ACADSIM_TEMPLATE)), folder / "Drawing1.dwg");
        for (const char* drawing : {"三つのレイアウト.dwg", "three-layouts.dwg"})
            fs::copy_file(pathFromUtf8(winetest::windowsPathText(ACADSIM_SAMPLES)) / pathFromUtf8(drawing),
                          folder / "dwg" / pathFromUtf8(drawing));
        writeFileBytes(folder / "acadsim.ini", ini);
        return folder;
    }

    // acadsim's top-level windows of this class, in z-order.
    HWND windowOf(const AcadsimProcess& p, const wchar_t* cls) {
        HWND found = nullptr;
        waitUntil(desk_, [&] {
            for (desk::Hwnd w : desk_.topLevelWindows()) {
                DWORD pid = 0;
                GetWindowThreadProcessId(desk::toHwnd(w), &pid);
                wchar_t name[64] = {};
                GetClassNameW(desk::toHwnd(w), name, 64);
                if (pid == p.id() && lstrcmpW(name, cls) == 0) found = desk::toHwnd(w);
            }
            return found != nullptr;
        });
        return found;
    }

    desk::Win32Desktop desk_;
};

std::string clipboardCp932() {
    std::string bytes;
    if (!OpenClipboard(nullptr)) return bytes;
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(h))) {
            bytes = p;
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    return bytes;
}

// The "Done when" conversation against a real acadsim.exe: open, list, two PDF plots through the
// Save dialog (the second over the first), quit answered No.
TEST_F(AcadsimWine, Conversation) {
    fs::path folder = programFolder(
        "[acadsim]\r\nJournalDir=journal\r\nSaveDialogCombo=2\r\n"
        "[Delays]\r\nStartup=300\r\nOpen=200\r\nPlot=200\r\n");
    AcadsimProcess acad;
    ASSERT_TRUE(acad.start(folder));
    AcadHandles w = findAcad(desk_, 15000, [&](desk::Hwnd h) {
        DWORD pid = 0;
        GetWindowThreadProcessId(desk::toHwnd(h), &pid);
        return pid == acad.id();
    });
    ASSERT_NE(w.main, desk::kNullWindow);

    // What only real windows show: the edits' styles and visibility.
    LONG commandStyle = GetWindowLongW(desk::toHwnd(w.commandLine), GWL_STYLE);
    LONG historyStyle = GetWindowLongW(desk::toHwnd(w.historyBox), GWL_STYLE);
    EXPECT_FALSE(commandStyle & ES_MULTILINE) << "the command line is single-line";
    EXPECT_TRUE((historyStyle & ES_MULTILINE) && (historyStyle & ES_READONLY)) << "the history box";
    EXPECT_TRUE(IsWindowVisible(desk::toHwnd(w.main)));

    ConversationPaths paths{pathToUtf8(folder / "dwg" / pathFromUtf8("三つのレイアウト.dwg")),
                            pathToUtf8(folder / "out" / pathFromUtf8("平面図 plot"))};
    openAndListLayouts(desk_, w, paths);
    // The text window put the history on the clipboard in both forms.
    std::string unicode = desk_.clipboardText();
    EXPECT_FALSE(unicode.empty());
    EXPECT_EQ(clipboardCp932(), base::toCp932(unicode)) << "CF_TEXT holds the same text in CP932";

    plotTwiceAndQuit(desk_, w, paths);
    EXPECT_TRUE(acad.waitForExit(10000)) << "acadsim ends after quit answered No";
    checkPlotResults(folder / "journal" / "acadsim-plots.jsonl", paths);
    EXPECT_TRUE(fs::exists(folder / "journal" / "acadsim-input.log"));
}

TEST_F(AcadsimWine, HungMainWindowDoesNotAnswer) {
    fs::path folder = programFolder("[Faults]\r\nHungMainWindow=1\r\n");
    AcadsimProcess acad;
    ASSERT_TRUE(acad.start(folder));
    HWND text = windowOf(acad, L"AcadSimTextWindow");
    HWND main = windowOf(acad, L"AcadSimFrame");
    ASSERT_TRUE(text && main);
    EXPECT_EQ(desk_.windowTextTimeout(desk::fromHwnd(text), 255, 1000), "AutoCAD テキスト ウィンドウ - Drawing1.dwg");
    EXPECT_FALSE(desk_.windowTextTimeout(desk::fromHwnd(main), 255, 1000).has_value());
    // The text window still answers its menu command.
    desk_.clearClipboard();
    DWORD_PTR result = 0;
    EXPECT_TRUE(SendMessageTimeoutW(text, WM_COMMAND, 32781, 0, SMTO_ABORTIFHUNG, 2000, &result));
}

TEST_F(AcadsimWine, ExitInTheNthCommandWithoutHistoryBox) {
    fs::path folder = programFolder("[Faults]\r\nNoHistoryBox=1\r\nExitInCommand=2\r\n");
    AcadsimProcess acad;
    ASSERT_TRUE(acad.start(folder));
    HWND main = windowOf(acad, L"AcadSimFrame");
    ASSERT_TRUE(main);
    auto edits = [&] {
        int n = 0;
        for (desk::Hwnd c : desk_.childWindows(desk::fromHwnd(main))) n += desk_.className(c) == "Edit";
        return n;
    };
    // The main window shows up before its children: wait for the command line, then give a history
    // box the time to come if it were to.
    EXPECT_TRUE(waitUntil(desk_, [&] { return edits() >= 1; }));
    Sleep(300);
    EXPECT_EQ(edits(), 1) << "the pane holds the command line only";
    typeLine(desk_, desk::fromHwnd(main), "FILEDIA");
    typeLine(desk_, desk::fromHwnd(main), "0");
    EXPECT_FALSE(acad.waitForExit(200));
    typeLine(desk_, desk::fromHwnd(main), "-plot");
    EXPECT_TRUE(acad.waitForExit(5000)) << "the second command ends the program";
}

// A drawing acadsim dies on: the program ends while it opens it (here at once, inside the message
// that named it).
TEST_F(AcadsimWine, ExitOnOpeningADrawing) {
    fs::path folder = programFolder("[Faults]\r\nExitOnOpen=three-layouts.dwg\r\n");
    AcadsimProcess acad;
    ASSERT_TRUE(acad.start(folder));
    HWND main = windowOf(acad, L"AcadSimFrame");
    ASSERT_TRUE(main);
    for (const std::string& line : {std::string("FILEDIA"), std::string("0"), std::string("fileopen")})
        typeLine(desk_, desk::fromHwnd(main), line);
    EXPECT_FALSE(acad.waitForExit(200));
    typeLine(desk_, desk::fromHwnd(main), pathToUtf8(folder / "dwg" / "three-layouts.dwg"));
    EXPECT_TRUE(acad.waitForExit(5000)) << "opening the drawing ends the program";
}

// A drawing acadsim hangs on: after the open delay (a timer of its own, no message from outside)
// its windows stop answering for good, and the process stays.
TEST_F(AcadsimWine, HangOnOpeningADrawing) {
    fs::path folder = programFolder("[Faults]\r\nHangOnOpen=three-layouts.dwg\r\n[Delays]\r\nOpen=300\r\n");
    AcadsimProcess acad;
    ASSERT_TRUE(acad.start(folder));
    HWND main = windowOf(acad, L"AcadSimFrame");
    HWND text = windowOf(acad, L"AcadSimTextWindow");
    ASSERT_TRUE(main && text);
    for (const std::string& line : {std::string("FILEDIA"), std::string("0"), std::string("fileopen"),
                                    pathToUtf8(folder / "dwg" / "three-layouts.dwg")})
        typeLine(desk_, desk::fromHwnd(main), line);
    auto answers = [](HWND w) {
        DWORD_PTR ignored = 0;
        return SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 500, &ignored) != 0;
    };
    auto mainHung = [&] { return !answers(main); };
    EXPECT_TRUE(waitUntil(desk_, mainHung, 5000)) << "the main window stops answering";
    Sleep(2000);
    EXPECT_FALSE(answers(main)) << "for good";
    EXPECT_FALSE(answers(text)) << "one thread holds both windows";
    EXPECT_FALSE(desk_.windowTextTimeout(desk::fromHwnd(main), 255, 1000).has_value());
    EXPECT_FALSE(acad.waitForExit(0)) << "the process stays";
}

// The shell's "open" of a drawing starts acadsim with its path; the 2000 generation's half-width
// texts come through WM_GETTEXT unchanged.
TEST_F(AcadsimWine, DrawingArgumentAnd2000Generation) {
    fs::path folder = programFolder("[acadsim]\r\nGeneration=2000\r\nProduct=AutoCAD\r\n");
    AcadsimProcess acad;
    ASSERT_TRUE(acad.start(folder, "\"dwg\\three-layouts.dwg\""));
    HWND main = windowOf(acad, L"AcadSimFrame");
    HWND text = windowOf(acad, L"AcadSimTextWindow");
    ASSERT_TRUE(main && text);
    EXPECT_EQ(desk_.windowText(desk::fromHwnd(main)), "AutoCAD 2000 - [three-layouts.dwg]");
    EXPECT_EQ(desk_.windowText(desk::fromHwnd(text)), "AutoCAD ﾃｷｽﾄ ｳｨﾝﾄﾞｳ - three-layouts.dwg");
    desk::Hwnd command = 0;
    waitUntil(desk_, [&] {
        desk::Hwnd pane = desk_.findChild(desk::fromHwnd(main), 0, "AcadSimCommandPane", "");
        return (command = desk_.findChild(pane, 0, "Edit", "")) != 0;
    });
    EXPECT_EQ(desk_.windowText(command), "ｺﾏﾝﾄﾞ: ");
    typeLine(desk_, desk::fromHwnd(main), "quit");
    EXPECT_TRUE(acad.waitForExit(5000)) << "nothing changed: quit ends at once";
}

}  // namespace
}  // namespace acadsim::test
