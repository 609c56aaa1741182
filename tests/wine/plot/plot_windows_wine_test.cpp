// The plot run's windows on screen: the two warning dialogs (texts, bold name, font, on top of the
// progress window, each way of closing) and the progress window (caption, place, stop button, the
// position kept in the main settings file).  A second thread plays the user while a dialog runs
// modally on the test's thread.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "base/error.h"
#include "base/profile.h"
#include "desk/win32/wide.h"
#include "plot/texts.h"
#include "plot/win32/dwg_area_undefined_dlg.h"
#include "plot/win32/dwg_area_undefined_dlg_ids.h"
#include "plot/win32/plotting_window.h"
#include "plot/win32/plotting_window_ids.h"
#include "plot/win32/scale_dialogs.h"
#include "plot/win32/scale_uncorrect_dlg.h"
#include "plot/win32/scale_uncorrect_dlg_ids.h"
#include "wine_helpers.h"

namespace plot::test {
namespace {

namespace fs = std::filesystem;

LOGFONTW fontOf(HWND w) {
    LOGFONTW lf{};
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0));
    if (font) GetObjectW(font, sizeof lf, &lf);
    return lf;
}

bool topmost(HWND w) { return GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_TOPMOST; }

// The visible dialog of this process with the plot caption other than `except`; null after 10 s.
HWND waitForDialog(HWND except = nullptr) {
    for (int i = 0; i < 1000; ++i) {
        struct Search {
            HWND except, found;
        } s{except, nullptr};
        EnumWindows(
            [](HWND w, LPARAM p) -> BOOL {
                auto* s = reinterpret_cast<Search*>(p);
                DWORD pid = 0;
                GetWindowThreadProcessId(w, &pid);
                if (w != s->except && pid == GetCurrentProcessId() && IsWindowVisible(w) &&
                    winetest::windowText(w) == kWindowCaption) {
                    s->found = w;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&s));
        if (s.found) return s.found;
        Sleep(10);
    }
    return nullptr;
}

// Runs `ask` on this thread; `user` runs on another with the dialog once it shows.  A dialog that
// never showed fails the test: its answer would be the one of a dialog closed.
template <class Ask>
auto askWith(Ask ask, std::function<void(HWND)> user, HWND except = nullptr) {
    std::atomic<bool> seen{false};
    std::thread t([&] {
        HWND d = waitForDialog(except);
        seen = d != nullptr;
        if (d) user(d);
    });
    auto answer = ask();
    t.join();
    EXPECT_TRUE(seen) << "the dialog never showed";
    return answer;
}

void click(HWND dialog, int id) { PostMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

TEST(PlotDialogs, DrawingAreaUndefinedShowsItsTextsAndAnswersPerButton) {
    std::string caption, name, label1, label2, free, cancel, face, nameFace;
    LONG height = 0, nameHeight = 0, nameWeight = 0;
    bool onTop = false, defaultIsFree = false;
    ScaleChoice answer =
        askWith([] { return win32::TDwgAreaUndefinedDlg(nullptr, "平面図.dwg").ShowModal(); },
                [&](HWND d) {
                    caption = winetest::windowText(d);
                    name = winetest::windowText(GetDlgItem(d, IDC_AreaDwgNameLabel));
                    label1 = winetest::windowText(GetDlgItem(d, IDC_AreaLabel1));
                    label2 = winetest::windowText(GetDlgItem(d, IDC_AreaLabel2));
                    free = winetest::windowText(GetDlgItem(d, IDC_AreaFreeScaleBtn));
                    cancel = winetest::windowText(GetDlgItem(d, IDC_AreaPrintCancelBtn));
                    face = desk::fromWide(fontOf(d).lfFaceName);
                    height = fontOf(d).lfHeight;
                    LOGFONTW nf = fontOf(GetDlgItem(d, IDC_AreaDwgNameLabel));
                    nameFace = desk::fromWide(nf.lfFaceName);
                    nameHeight = nf.lfHeight;
                    nameWeight = nf.lfWeight;
                    onTop = topmost(d);
                    defaultIsFree = LOWORD(SendMessageW(d, DM_GETDEFID, 0, 0)) == IDC_AreaFreeScaleBtn;
                    click(d, IDC_AreaFreeScaleBtn);
                });
    EXPECT_EQ(answer, ScaleChoice::Fit);
    EXPECT_EQ(caption, "Dravexメッセージ");
    EXPECT_EQ(name, "平面図.dwg");
    EXPECT_EQ(label1, "この図面は、図面範囲が設定されていないため");
    EXPECT_EQ(label2, "尺度合わせ印刷はできません。");
    EXPECT_EQ(free, "自動尺度印刷");
    EXPECT_EQ(cancel, "印刷中止");
    EXPECT_EQ(face, "ＭＳ Ｐゴシック");
    EXPECT_EQ(height, -12);
    EXPECT_EQ(nameFace, "ＭＳ Ｐゴシック");
    EXPECT_EQ(nameHeight, -16);
    EXPECT_EQ(nameWeight, FW_BOLD);
    EXPECT_TRUE(onTop);
    EXPECT_TRUE(defaultIsFree);

    for (int how : {IDC_AreaPrintCancelBtn, IDCANCEL, 0}) {
        ScaleChoice r = askWith([] { return win32::TDwgAreaUndefinedDlg(nullptr, "a.dwg").ShowModal(); },
                                [&](HWND d) {
                                    if (how == IDC_AreaPrintCancelBtn) click(d, how);
                                    else if (how == IDCANCEL) PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
                                    else PostMessageW(d, WM_CLOSE, 0, 0);
                                });
        EXPECT_EQ(r, ScaleChoice::Cancel) << how;
    }
}

TEST(PlotDialogs, DoubtfulScaleShowsTheAnswerAndGivesTheChoiceWithTheCheckBox) {
    std::string texts[6];
    bool ticked = true;
    auto choice = askWith([] { return win32::TScaleUnCorrectDlg(nullptr, "a3.dwg", "1=49.96").ShowModal(); },
                          [&](HWND d) {
                              int ids[] = {IDC_ScaleDwgNameLabel, IDC_ScaleLabel1, IDC_ScaleLabel,
                                           IDC_ScaleLabel2,       IDC_ScaleLabel3, IDC_AnotherCheckBox};
                              for (int i = 0; i < 6; ++i)
                                  texts[i] = winetest::windowText(GetDlgItem(d, ids[i]));
                              ticked = IsDlgButtonChecked(d, IDC_AnotherCheckBox) == BST_CHECKED;
                              click(d, IDC_AnotherCheckBox);
                              click(d, IDC_ScaleBtn);
                          });
    EXPECT_EQ(texts[0], "a3.dwg");
    EXPECT_EQ(texts[1], "この図面の尺度合わせ印刷時の尺度は");
    EXPECT_EQ(texts[2], "1=49.96");
    EXPECT_EQ(texts[3], "となり、正確な図面範囲が設定されていない可能性が");
    EXPECT_EQ(texts[4], "あります。     どの方法で印刷しますか。？");
    EXPECT_EQ(texts[5], "他の図面も同じとする。");
    EXPECT_FALSE(ticked) << "unticked when shown";
    EXPECT_EQ(choice.choice, ScaleChoice::Scale);
    EXPECT_TRUE(choice.sameForOthers);

    struct Case {
        int button;
        ScaleChoice choice;
    };
    for (Case c : {Case{IDC_ScaleFreeScaleBtn, ScaleChoice::Fit},
                   Case{IDC_ScalePrintCancelBtn, ScaleChoice::Cancel}, Case{0, ScaleChoice::Cancel}}) {
        auto r = askWith([] { return win32::TScaleUnCorrectDlg(nullptr, "a3.dwg", "1=2.37").ShowModal(); },
                         [&](HWND d) {
                             if (c.button) click(d, c.button);
                             else PostMessageW(d, WM_CLOSE, 0, 0);
                         });
        EXPECT_EQ(r.choice, c.choice) << c.button;
        EXPECT_FALSE(r.sameForOthers);
    }
}

class PlottingWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        settings = fs::current_path() / ("plotting-" + name + ".ini");
        fs::remove(settings);
    }
    void pump() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    fs::path settings;
};

TEST_F(PlottingWindow, OpensAtItsPlaceOnTopAndTheStopButtonClearsTheFlag) {
    win32::TPlotteingForm form(nullptr);
    form.Show(settings);
    form.SetRange(0, 3);
    form.SetPosition(1);
    HWND w = form.window();
    ASSERT_TRUE(w);
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(winetest::windowText(w), "Dravexメッセージ");
    EXPECT_FALSE(GetWindowLongW(w, GWL_STYLE) & WS_SYSMENU) << "no title-bar buttons";
    EXPECT_TRUE(topmost(w));
    RECT r{};
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 378);
    EXPECT_EQ(r.top, 287);
    EXPECT_EQ(r.right - r.left, 276);
    EXPECT_EQ(r.bottom - r.top, 133);
    EXPECT_EQ(winetest::windowText(GetDlgItem(w, IDC_PlotLabel1)), "ただいま印刷中！！");
    EXPECT_EQ(winetest::windowText(GetDlgItem(w, IDC_StopBitBtn)), "印刷中止");
    HWND bar = GetDlgItem(w, IDC_ProgressBar1);
    EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, FALSE, 0), 3);
    EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 1);
    EXPECT_EQ(desk::fromWide(fontOf(w).lfFaceName), "ＭＳ Ｐゴシック");

    // Esc and closing do nothing; the stop button clears the flag, a second press changes nothing.
    PostMessageW(w, WM_CLOSE, 0, 0);
    PostMessageW(w, WM_COMMAND, IDCANCEL, 0);
    pump();
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_TRUE(form.MayGoOn());
    click(w, IDC_StopBitBtn);
    pump();
    EXPECT_FALSE(form.MayGoOn());
    click(w, IDC_StopBitBtn);
    pump();
    EXPECT_FALSE(form.MayGoOn());

    SetWindowPos(w, nullptr, 40, 50, 300, 140, SWP_NOZORDER);
    form.Close();
    EXPECT_FALSE(IsWindowVisible(w));
    base::ProfileFile ini(settings);
    EXPECT_EQ(ini.readInteger("PlottingWindow", "Left", 0), 40);
    EXPECT_EQ(ini.readInteger("PlottingWindow", "Top", 0), 50);
    EXPECT_EQ(ini.readInteger("PlottingWindow", "Width", 0), 300);
    EXPECT_EQ(ini.readInteger("PlottingWindow", "Height", 0), 140);

    // The next window opens where this one was closed.
    win32::TPlotteingForm next(nullptr);
    next.Show(settings);
    GetWindowRect(next.window(), &r);
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_TRUE(next.MayGoOn());
    next.Close();
}

// The factory keeps the place over the program's run: the next run's window comes back where the
// last one was put, also when the settings file could not take it (a folder stands in its way).
TEST_F(PlottingWindow, TheNextRunsWindowOpensWhereTheLastWasClosedEvenWhenThatCouldNotBeStored) {
    fs::path blocked = settings.parent_path() / (settings.stem().string() + "-blocked");
    fs::create_directories(blocked);
    win32::TPlotteingFormFactory factory;
    auto first = factory.Create(desk::kNullWindow);
    first->Show(blocked);
    SetWindowPos(reinterpret_cast<HWND>(first->Handle()), nullptr, 40, 50, 300, 140, SWP_NOZORDER);
    EXPECT_THROW(first->Close(), base::Error);
    first.reset();

    auto next = factory.Create(desk::kNullWindow);
    next->Show(blocked);
    RECT r{};
    GetWindowRect(reinterpret_cast<HWND>(next->Handle()), &r);
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(r.bottom - r.top, 140);
    EXPECT_THROW(next->Close(), base::Error);
    next.reset();
    fs::remove_all(blocked);
}

TEST_F(PlottingWindow, DialogsStepInFrontOfTheProgressWindowWhichIsTopmostAgainAfterwards) {
    win32::TPlotteingForm form(nullptr);
    form.Show(settings);
    HWND w = form.window();
    ASSERT_TRUE(topmost(w));
    bool progressTopmostDuring = true, dialogTopmost = false;
    HWND owner = nullptr;
    win32::Win32ScaleDialogs dialogs;
    ScaleChoice r =
        askWith([&] { return dialogs.AskDrawingAreaUndefined(reinterpret_cast<desk::Hwnd>(w), "a.dwg"); },
                [&](HWND d) {
                    progressTopmostDuring = topmost(w);
                    dialogTopmost = topmost(d);
                    owner = GetWindow(d, GW_OWNER);
                    click(d, IDC_AreaFreeScaleBtn);
                },
                w);
    EXPECT_EQ(r, ScaleChoice::Fit);
    EXPECT_FALSE(progressTopmostDuring) << "lowered while the dialog is open";
    EXPECT_TRUE(dialogTopmost);
    EXPECT_EQ(owner, w);
    EXPECT_TRUE(topmost(w)) << "restored when it closed";
    form.Close();
}

}  // namespace
}  // namespace plot::test
