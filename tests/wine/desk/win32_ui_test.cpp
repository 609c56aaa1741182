// The Windows side of the ports in this process: the event dispatcher inside a real window
// procedure, real message boxes with Japanese buttons, the message loop, processes.
#include "base/error.h"
#include "desk/fake/scripted_message_box.h"
#include "desk/win32/dispatch.h"
#include "desk/win32/wide.h"
#include "desk/win32/win32_desktop.h"
#include "desk/win32/win32_message_box.h"
#include "wine_peer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <thread>

using namespace desk;

namespace {

constexpr UINT kThrowError = WM_APP;
constexpr UINT kThrowOther = WM_APP + 1;
constexpr UINT kAnswer = WM_APP + 2;

LRESULT CALLBACK handlerProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case kThrowError:
            return guarded(w, [] { throw base::Error("'abc' は整数ではありません"); }, 99);
        case kThrowOther:
            return guarded(w, [] { throw std::out_of_range("index"); });
        case kAnswer:
            return guarded(w, [] { return 42; }, 99);
        default:
            return DefWindowProcW(w, msg, wParam, lParam);
    }
}

class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = handlerProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"DeskDispatchTest";
        RegisterClassExW(&wc);
        window = CreateWindowExW(0, L"DeskDispatchTest", L"test", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                 wc.hInstance, nullptr);
        setErrorMessageBoxUi(&boxes);
    }
    void TearDown() override {
        setErrorMessageBoxUi(nullptr);
        setApplicationTitle("Dravex");
        DestroyWindow(window);
    }

    HWND window = nullptr;
    ScriptedMessageBoxUi boxes;
};

// Presses a button of the message box captioned `caption` once it shows up.
std::thread answerBox(const std::wstring& caption, const std::wstring& button, std::atomic<bool>& found) {
    return std::thread([caption, button, &found] {
        for (int i = 0; i < 500; ++i) {
            HWND box = FindWindowW(L"#32770", caption.c_str());
            HWND b = box ? FindWindowExW(box, nullptr, L"Button", button.c_str()) : nullptr;
            if (b) {
                found = true;
                PostMessageW(b, BM_CLICK, 0, 0);
                return;
            }
            Sleep(10);
        }
    });
}

// A window that counts what reaches it while this thread waits on another program.
constexpr UINT kPostedNote = WM_APP + 10;
constexpr UINT kSentNote = WM_APP + 11;
std::atomic<int> g_postedNotes{0};

LRESULT CALLBACK countingProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kPostedNote) return ++g_postedNotes, 0;
    if (msg == kSentNote) return 7;
    return DefWindowProcW(w, msg, wParam, lParam);
}

}  // namespace

TEST_F(DispatchTest, AnErrorInAWindowProcedureBecomesAMessageBox) {
    EXPECT_EQ(SendMessageW(window, kThrowError, 0, 0), 99);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, "Dravex");
    EXPECT_EQ(boxes.shown()[0].text, "'abc' は整数ではありません");
    EXPECT_EQ(boxes.shown()[0].owner, fromHwnd(window));
    EXPECT_EQ(boxes.shown()[0].buttons, Buttons::Ok);

    setApplicationTitle("Dravex 2");
    EXPECT_EQ(SendMessageW(window, kThrowOther, 0, 0), 0);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].caption, "Dravex 2");
    EXPECT_EQ(boxes.shown()[1].text, "index");

    EXPECT_EQ(SendMessageW(window, kAnswer, 0, 0), 42);
    EXPECT_EQ(boxes.shown().size(), 2u);
}

TEST_F(DispatchTest, PostedMessagesAreHandledByProcessMessagesAndQuitIsLeftForTheMainLoop) {
    Win32Desktop d;
    PostMessageW(window, kThrowError, 0, 0);
    PostQuitMessage(3);
    d.processMessages();
    EXPECT_EQ(boxes.shown().size(), 1u);
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST(Win32MessageBox, JapaneseButtonsAnswer) {
    struct Case {
        Buttons buttons;
        std::wstring press;
        Answer answer;
    };
    const Case cases[] = {
        {Buttons::YesNoCancel, L"いいえ(&N)", Answer::No},
        {Buttons::YesNo, L"はい(&Y)", Answer::Yes},
        {Buttons::OkCancel, L"キャンセル", Answer::Cancel},
    };
    Win32MessageBoxUi ui;
    int n = 0;
    for (const Case& c : cases) {
        std::string caption = "Dravex メッセージ " + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++n);
        std::atomic<bool> found{false};
        std::thread presser = answerBox(toWide(caption), c.press, found);
        Answer a = ui.show(kNullWindow, caption, "保存しますか?", c.buttons);
        presser.join();
        EXPECT_TRUE(found) << caption;
        EXPECT_EQ(a, c.answer) << caption;
    }
}

TEST(Win32Desktop, ProcessesAndProgramFolder) {
    Win32Desktop d;
    EXPECT_TRUE(std::filesystem::exists(d.programFolder() / "desk_wine_tests.exe"));
    EXPECT_FALSE(d.startProcess("None", false).started);
    EXPECT_FALSE(d.startProcess("", true).started);
    EXPECT_EQ(d.waitForInputIdle(0x7FFFFFF0, 50), InputIdle::Failed);
    auto cmd = d.startProcess("CMD.EXE /c exit", true);
    EXPECT_TRUE(cmd.started);
    EXPECT_NE(cmd.processId, 0u);
    EXPECT_FALSE(d.shellOpen(desk::kNullWindow, fromWide((d.programFolder() / L"no such file.dwg").wstring()),
                             "open"));
}

// A send to a slow window of another program answers what other threads send this one meanwhile,
// as a plain SendMessage does, but runs none of this program's posted work inside it: a second
// request handled in the middle of the first one's button press broke the companions.
TEST(Win32Desktop, WhileASendWaitsSendsToThisThreadAreAnsweredAndPostedMessagesWait) {
    desktest::WinePeer peer;
    desk::Desktop& d = peer.desktop();
    const std::string title = peer.unique() + " slow";
    Hwnd slow = peer.createWindow("DeskPeerMain", title, kNullWindow, false);

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = countingProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"DeskSendWaitTest";
    RegisterClassExW(&wc);
    HWND own = CreateWindowExW(0, wc.lpszClassName, L"own", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                               wc.hInstance, nullptr);
    ASSERT_NE(own, nullptr);
    g_postedNotes = 0;
    PostMessageW(own, kPostedNote, 0, 0);

    peer.hang(slow, 1500);
    std::atomic<bool> answered{false};
    std::thread other([&] {
        Sleep(300);
        DWORD_PTR result = 0;
        answered = SendMessageTimeoutW(own, kSentNote, 0, 0, SMTO_NORMAL, 5000, &result) && result == 7;
    });
    std::string text = d.windowText(slow);
    bool answeredDuringTheSend = answered;
    other.join();

    EXPECT_EQ(text, title);
    EXPECT_TRUE(answeredDuringTheSend);
    EXPECT_EQ(g_postedNotes, 0) << "the posted message waits until the send is over";
    d.processMessages();
    EXPECT_EQ(g_postedNotes, 1);
    DestroyWindow(own);
}
