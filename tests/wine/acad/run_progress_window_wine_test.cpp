// The long runs' progress window on screen: its texts, place, line and bar as a run steps it, and
// the stop asked the ways a user asks it (a mouse click on the button, Esc) while a run of five
// drawings processes its messages between steps the way the program's loop does.  The mouse and
// the keyboard are real input (SendInput), not messages posted to the window.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>  // after windows.h

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "acad/win32/run_progress_window.h"
#include "acad/win32/run_progress_window_ids.h"
#include "base/profile.h"
#include "desk/win32/wide.h"
#include "wine_helpers.h"

namespace acad::test {
namespace {

namespace fs = std::filesystem;
using win32::RunProgressWindow;

RECT rectOf(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r;
}

// The program's loop for every window but the main one: no IsDialogMessage.
void pumpPlain() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Processes messages until `done` or 3 s; true when done.
bool pumpUntil(const std::function<bool()>& done, const std::function<void()>& pump = pumpPlain) {
    for (int i = 0; i < 300 && !done(); ++i) {
        pump();
        Sleep(10);
    }
    return done();
}

void sendInputs(std::vector<INPUT> inputs) {
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// A left click at the control's centre, as the mouse does it.  False when something else is there.
bool mouseClick(HWND control) {
    RECT r = rectOf(control);
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    if (WindowFromPoint(p) != control) return false;
    INPUT in[3] = {};
    for (INPUT& i : in) i.type = INPUT_MOUSE;
    in[0].mi.dx = MulDiv(p.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    in[0].mi.dy = MulDiv(p.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    sendInputs({in[0], in[1], in[2]});
    return true;
}

void pressKey(WORD key) {
    INPUT in[2] = {};
    for (INPUT& i : in) {
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = key;
    }
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    sendInputs({in[0], in[1]});
}

class RunProgressOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        settings = fs::current_path() / ("progress-" + name + ".ini");
        fs::remove(settings);
    }
    int stored(const char* section, const char* key) const {
        return base::ProfileFile(settings).readInteger(section, key, -1);
    }
    fs::path settings;
};

TEST_F(RunProgressOnScreen, SaysWhatRunsCentredOnTopAndStepsItsLineAndBar) {
    struct Case {
        LongRun run;
        const char* caption;
        const char* label;
        const char* name;
        const char* line;
    };
    const Case cases[] = {
        {LongRun::ScaleCheck, "尺度チェック中", "ただいま尺度チェック中！！", "C:\\図面\\b 2.dwg",
         "2 / 5  C:\\図面\\b 2.dwg"},
        {LongRun::PaperAcquisition, "用紙取得中", "ただいま用紙取得中！！", "プリンタ&A3",
         "2 / 5  プリンタ&A3"},
    };
    win32::RunProgressWindowFactory factory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        auto progress = factory.Create(c.run, desk::kNullWindow);
        auto& form = static_cast<RunProgressWindow&>(*progress);
        HWND w = form.window();
        ASSERT_TRUE(w);
        EXPECT_FALSE(IsWindowVisible(w)) << "created hidden";
        EXPECT_EQ(progress->Handle(), reinterpret_cast<desk::Hwnd>(w));
        progress->Show(settings, 5);
        EXPECT_TRUE(IsWindowVisible(w));
        EXPECT_EQ(winetest::windowText(w), c.caption);
        EXPECT_EQ(winetest::windowText(GetDlgItem(w, IDC_RunLabel)), c.label);
        EXPECT_EQ(winetest::windowText(GetDlgItem(w, IDC_RunStopButton)), "中止");
        EXPECT_FALSE(GetWindowLongW(w, GWL_STYLE) & WS_SYSMENU) << "no title-bar buttons";
        EXPECT_TRUE(GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_TOPMOST);
        RECT r = rectOf(w), work{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        EXPECT_NEAR((r.left + r.right) / 2, (work.left + work.right) / 2, 2);
        EXPECT_NEAR((r.top + r.bottom) / 2, (work.top + work.bottom) / 2, 2);
        EXPECT_GT(r.right - r.left, 260);

        HWND bar = GetDlgItem(w, IDC_RunProgressBar);
        progress->Step(1, "a.dwg");
        EXPECT_EQ(winetest::windowText(GetDlgItem(w, IDC_StepLabel)), "1 / 5  a.dwg");
        progress->Step(2, c.name);
        EXPECT_EQ(winetest::windowText(GetDlgItem(w, IDC_StepLabel)), c.line);
        EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, FALSE, 0), 5);
        EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 1);
        EXPECT_FALSE(progress->StopRequested());
        progress->Close();
        EXPECT_FALSE(IsWindowVisible(w));
        progress->Close();  // harmless
    }
}

// A run of five drawings: step, work (processing messages), and at the safe point between drawings
// read the stop flag.  `user` acts during the work on the second drawing.
std::vector<int> runFive(RunProgress& progress, const fs::path& settings, const std::function<void()>& user,
                         const std::function<void()>& pump = pumpPlain) {
    std::vector<int> stepped;
    progress.Show(settings, 5);
    for (int n = 1; n <= 5 && !progress.StopRequested(); ++n) {
        progress.Step(n, "d" + std::to_string(n) + ".dwg");
        stepped.push_back(n);
        pump();
        if (n == 2) {
            user();
            pumpUntil([&] { return progress.StopRequested(); }, pump);
        }
    }
    return stepped;
}

TEST_F(RunProgressOnScreen, AMouseClickOnTheButtonStopsTheRunAfterTheSecondDrawing) {
    win32::RunProgressWindowFactory factory;
    auto progress = factory.Create(LongRun::ScaleCheck, desk::kNullWindow);
    HWND w = static_cast<RunProgressWindow&>(*progress).window();
    HWND button = GetDlgItem(w, IDC_RunStopButton);
    bool clicked = false;
    std::vector<int> stepped = runFive(*progress, settings, [&] {
        // Away from the middle of the screen, where other tests' dialogs open.
        SetWindowPos(w, nullptr, 860, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        pumpPlain();
        clicked = mouseClick(button);
    });
    ASSERT_TRUE(clicked) << "the button was covered";
    EXPECT_EQ(stepped, (std::vector<int>{1, 2}));
    EXPECT_TRUE(progress->StopRequested());
    EXPECT_FALSE(IsWindowEnabled(button)) << "greyed once pressed";
    EXPECT_EQ(winetest::windowText(GetDlgItem(w, IDC_StepLabel)), "2 / 5  d2.dwg");

    RECT r = rectOf(w);
    progress->Close();
    EXPECT_EQ(stored("ScaleCheckProgressWindow", "Left"), 860);
    EXPECT_EQ(stored("ScaleCheckProgressWindow", "Top"), 60);
    EXPECT_EQ(stored("ScaleCheckProgressWindow", "Width"), r.right - r.left);
    EXPECT_EQ(stored("ScaleCheckProgressWindow", "Height"), r.bottom - r.top);
    EXPECT_EQ(stored("PaperProgressWindow", "Left"), -1);

    // The next scale check opens where this one was closed, not stopped; a paper acquisition centred.
    auto next = factory.Create(LongRun::ScaleCheck, desk::kNullWindow);
    next->Show(settings, 1);
    RECT nr = rectOf(static_cast<RunProgressWindow&>(*next).window());
    EXPECT_EQ(nr.left, 860);
    EXPECT_EQ(nr.top, 60);
    EXPECT_FALSE(next->StopRequested());
    EXPECT_TRUE(
        IsWindowEnabled(GetDlgItem(static_cast<RunProgressWindow&>(*next).window(), IDC_RunStopButton)));
    next->Close();
    auto paper = factory.Create(LongRun::PaperAcquisition, desk::kNullWindow);
    paper->Show(settings, 1);
    EXPECT_NE(rectOf(static_cast<RunProgressWindow&>(*paper).window()).left, 860);
    paper->Close();
}

TEST_F(RunProgressOnScreen, EscStopsTheRunWithOrWithoutIsDialogMessageInTheLoop) {
    win32::RunProgressWindowFactory factory;
    for (bool dialogLoop : {false, true}) {
        SCOPED_TRACE(dialogLoop ? "loop with IsDialogMessage" : "plain loop");
        auto progress = factory.Create(LongRun::PaperAcquisition, desk::kNullWindow);
        HWND w = static_cast<RunProgressWindow&>(*progress).window();
        auto pump = [&] {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (dialogLoop && IsDialogMessageW(w, &msg)) continue;
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        };
        HWND foreground = nullptr;
        std::vector<int> stepped = runFive(
            *progress, settings,
            [&] {
                SetForegroundWindow(w);
                pump();
                foreground = GetForegroundWindow();
                pressKey(VK_ESCAPE);
            },
            pump);
        ASSERT_EQ(foreground, w) << "the window did not come to the front";
        EXPECT_EQ(stepped, (std::vector<int>{1, 2}));
        EXPECT_TRUE(progress->StopRequested());
        EXPECT_TRUE(IsWindowVisible(w)) << "Esc stops; only the run closes the window";
        progress->Close();
    }
}

TEST_F(RunProgressOnScreen, EnterAltF4AndCloseNeitherStopNorClose) {
    win32::RunProgressWindowFactory factory;
    auto progress = factory.Create(LongRun::ScaleCheck, desk::kNullWindow);
    HWND w = static_cast<RunProgressWindow&>(*progress).window();
    progress->Show(settings, 3);
    progress->Step(1, "a.dwg");
    SetForegroundWindow(w);
    pumpPlain();
    ASSERT_EQ(GetForegroundWindow(), w);
    pressKey(VK_RETURN);
    INPUT alt[4] = {};
    for (INPUT& i : alt) i.type = INPUT_KEYBOARD;
    alt[0].ki.wVk = VK_MENU;
    alt[1].ki.wVk = VK_F4;
    alt[2].ki.wVk = VK_F4;
    alt[2].ki.dwFlags = KEYEVENTF_KEYUP;
    alt[3].ki.wVk = VK_MENU;
    alt[3].ki.dwFlags = KEYEVENTF_KEYUP;
    sendInputs({alt[0], alt[1], alt[2], alt[3]});
    PostMessageW(w, WM_CLOSE, 0, 0);
    PostMessageW(w, WM_COMMAND, IDOK, 0);
    pumpUntil([] { return false; });  // let every key and message arrive (3 s)
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_FALSE(progress->StopRequested());
    progress->Close();
}

}  // namespace
}  // namespace acad::test
