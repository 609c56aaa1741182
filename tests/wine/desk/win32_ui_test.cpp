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
#include <cstring>
#include <filesystem>
#include <memory>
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

namespace {

// The owner of the test's clipboard content: renders its late format when asked.
UINT gLateFormat = 0;
LRESULT CALLBACK clipboardOwnerProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_RENDERFORMAT && wParam == gLateFormat) {
        HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, 6);
        std::memcpy(GlobalLock(g), "late!", 6);
        GlobalUnlock(g);
        SetClipboardData(gLateFormat, g);
        return 0;
    }
    return DefWindowProcW(w, msg, wParam, lParam);
}

HGLOBAL globalOf(const std::string& bytes) {
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(g), bytes.data(), bytes.size());
    GlobalUnlock(g);
    return g;
}

std::string bytesOf(HANDLE h) {
    if (!h) return "(none)";
    const char* p = static_cast<const char*>(GlobalLock(h));
    std::string out(p, GlobalSize(h));
    GlobalUnlock(h);
    return out;
}

COLORREF pixelOf(HBITMAP bitmap, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

}  // namespace

// Every format of the clipboard comes back: global memory (a file list), a bitmap (a GDI object the
// system deletes on emptying), a format the owner renders only when asked; and nothing goes back over
// a clipboard that changed since.
TEST(Win32Desktop, TheWholeClipboardIsSavedAndRestored) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = clipboardOwnerProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"DvClipboardOwner";
    RegisterClassW(&wc);
    HWND owner =
        CreateWindowExW(0, L"DvClipboardOwner", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    gLateFormat = RegisterClipboardFormatW(L"Dravex Test Late Format");
    const std::string files("C:\\a.dwg\0C:\\b.dwg\0\0", 19);
    HDC screen = GetDC(nullptr);
    HBITMAP picture = CreateCompatibleBitmap(screen, 8, 8);
    ReleaseDC(nullptr, screen);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, picture);
    SetPixel(dc, 3, 4, RGB(200, 30, 90));
    SelectObject(dc, old);
    DeleteDC(dc);
    const COLORREF painted = pixelOf(picture, 3, 4);
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    SetClipboardData(CF_HDROP, globalOf(files));
    SetClipboardData(CF_BITMAP, picture);
    SetClipboardData(gLateFormat, nullptr);
    CloseClipboard();

    Win32Desktop d;
    std::unique_ptr<ClipboardContent> saved = d.saveClipboard(true);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->formatCount(), 3u) << "the synthesized DIB formats are left to Windows";
    EXPECT_EQ(CountClipboardFormats(), 0) << "emptied in the same opening";
    EXPECT_EQ(saved->sequenceAfter, GetClipboardSequenceNumber());
    DestroyWindow(owner);  // the program that put it there is gone

    d.setClipboardText("AutoCAD の履歴");
    EXPECT_EQ(d.restoreClipboard(*saved, saved->sequenceAfter), ClipboardRestore::Changed);
    EXPECT_EQ(d.clipboardText(), "AutoCAD の履歴");
    EXPECT_EQ(d.restoreClipboard(*saved, GetClipboardSequenceNumber()), ClipboardRestore::Restored);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(bytesOf(GetClipboardData(CF_HDROP)), files);
    EXPECT_EQ(bytesOf(GetClipboardData(gLateFormat)), std::string("late!", 6));
    HANDLE bitmap = GetClipboardData(CF_BITMAP);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(pixelOf(static_cast<HBITMAP>(bitmap), 3, 4), painted);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    CloseClipboard();
    // The content can go back again: it kept its own copies.
    d.clearClipboard();
    EXPECT_EQ(d.restoreClipboard(*saved, GetClipboardSequenceNumber()), ClipboardRestore::Restored);
    EXPECT_EQ(d.readClipboardText()->hasText, false);
    d.clearClipboard();
}
