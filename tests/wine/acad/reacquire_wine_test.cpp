// The re-acquire dialog on screen: its texts, font, place on the desktop, and the answer of each way
// to close it.  A second thread plays the user while the dialog runs modally on the test's thread.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "acad/texts.h"
#include "acad/win32/reacquire.h"
#include "acad/win32/reacquire_ids.h"
#include "desk/win32/wide.h"
#include "wine_helpers.h"

namespace acad::test {
namespace {

BOOL CALLBACK findDialog(HWND w, LPARAM out) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == GetCurrentProcessId() && IsWindowVisible(w) && winetest::windowText(w) == kReacquireCaption) {
        *reinterpret_cast<HWND*>(out) = w;
        return FALSE;
    }
    return TRUE;
}

// The dialog of this process, once it is shown; null after 10 s.
HWND waitForDialog() {
    for (int i = 0; i < 1000; ++i) {
        HWND found = nullptr;
        EnumWindows(findDialog, reinterpret_cast<LPARAM>(&found));
        if (found) return found;
        Sleep(10);
    }
    return nullptr;
}

// Shows the dialog; `user` runs on another thread with the dialog window.  A dialog that never
// showed fails the test: its answer would be the one of a dialog cancelled.  So does one that is
// still up 10 s after the user's action; it is then closed, so that the test ends.
ReacquireChoice askWith(win32::TGetAutoCADHandleForm& form, std::function<void(HWND)> user) {
    std::atomic<bool> seen{false}, closedByUser{false}, done{false};
    std::thread t([&] {
        HWND d = waitForDialog();
        seen = d != nullptr;
        if (d) {
            user(d);
            for (int i = 0; i < 1000 && IsWindow(d); ++i) Sleep(10);
            closedByUser = !IsWindow(d);
            if (!closedByUser) PostMessageW(d, WM_CLOSE, 0, 0);
        }
        done = true;
    });
    ReacquireChoice answer = form.AskGeneration(desk::kNullWindow);
    // The user's thread may still be asking the dialog's texts, which this thread answers.
    while (!done) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(5);
    }
    t.join();
    EXPECT_TRUE(seen) << "the dialog never showed";
    EXPECT_TRUE(!seen || closedByUser) << "the dialog stayed after the user's action";
    return answer;
}

TEST(ReacquireDialog, ShowsItsTextsOnTopInTheMiddleOfTheDesktop) {
    win32::TGetAutoCADHandleForm form;
    std::string caption, memo, b2000, b2004, cancel, face;
    LONG exStyle = 0, memoStyle = 0;
    LONG fontHeight = 0;
    RECT rect{}, work{};
    ReacquireChoice answer = askWith(form, [&](HWND d) {
        caption = winetest::windowText(d);
        memo = winetest::windowText(GetDlgItem(d, IDC_Memo1));
        b2000 = winetest::windowText(GetDlgItem(d, IDC_GetAcad2000Button));
        b2004 = winetest::windowText(GetDlgItem(d, IDC_GetAcad2004Button));
        cancel = winetest::windowText(GetDlgItem(d, IDC_CancelButton));
        exStyle = GetWindowLongW(d, GWL_EXSTYLE);
        memoStyle = GetWindowLongW(GetDlgItem(d, IDC_Memo1), GWL_STYLE);
        LOGFONTW lf{};
        HFONT font = reinterpret_cast<HFONT>(SendMessageW(d, WM_GETFONT, 0, 0));
        if (font && GetObjectW(font, sizeof lf, &lf)) {
            face = desk::fromWide(lf.lfFaceName);
            fontHeight = lf.lfHeight;
        }
        GetWindowRect(d, &rect);
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        PostMessageW(GetDlgItem(d, IDC_GetAcad2004Button), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(answer, ReacquireChoice::Acad2004);
    EXPECT_EQ(caption, "AutoCAD再取得");
    EXPECT_EQ(memo,
              "AutoCADの認識に失敗しました。\r\nAuotCADが起動中で\r\nコマンドラインに「コマンド：」\r\n"
              "と表示している状態で\r\nAutoCADのバージョンに合わせて\r\n下のボタンをクリックしてください。");
    EXPECT_EQ(b2000, "AutoCAD（LT)2000-2002");
    EXPECT_EQ(b2004, "AutoCAD（LT)2004-2006");
    EXPECT_EQ(cancel, "印刷中止");
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
    EXPECT_TRUE((memoStyle & ES_MULTILINE) && (memoStyle & ES_READONLY));
    EXPECT_EQ(face, "ＭＳ Ｐゴシック");
    EXPECT_EQ(fontHeight, -12);  // 9 pt at 96 dpi
    EXPECT_NEAR((rect.left + rect.right) / 2, (work.left + work.right) / 2, 2);
    EXPECT_NEAR((rect.top + rect.bottom) / 2, (work.top + work.bottom) / 2, 2);
    // The size follows the font's dialog units: about the designed 209 x 282 pixels with the
    // Windows font, somewhat more with Wine's substitute.
    EXPECT_GT(rect.right - rect.left, 180);
    EXPECT_GT(rect.bottom - rect.top, 240);
}

TEST(ReacquireDialog, EachWayOfClosingGivesItsAnswerAndEveryShowingStartsFromCancel) {
    struct Case {
        const char* what;
        int button;  // 0: the close box
        ReacquireChoice answer;
    };
    const Case cases[] = {
        {"2000", IDC_GetAcad2000Button, ReacquireChoice::Acad2000},
        {"2004", IDC_GetAcad2004Button, ReacquireChoice::Acad2004},
        {"印刷中止", IDC_CancelButton, ReacquireChoice::Cancel},
        {"2004 again", IDC_GetAcad2004Button, ReacquireChoice::Acad2004},
        {"close box after 2004", 0, ReacquireChoice::Cancel},
    };
    win32::TGetAutoCADHandleForm form;  // one instance serves every caller
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReacquireChoice answer = askWith(form, [&](HWND d) {
            if (c.button) PostMessageW(GetDlgItem(d, c.button), BM_CLICK, 0, 0);
            else PostMessageW(d, WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(form.window(), nullptr);
    }
}

}  // namespace
}  // namespace acad::test
