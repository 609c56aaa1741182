// A whole plot run under Wine: the shipped button No.1 starts acadsim.exe like AutoCAD, plots three
// sample drawings through real windows and messages with the progress window on screen, and quits
// it.  The run's folder (run-<case>\ below this build folder) is kept for inspection.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "acadsim/engine/journal.h"
#include "base/files.h"
#include "desk/fake/scripted_message_box.h"
#include "folder_desktop.h"
#include "plot/fake/scripted_scale_dialogs.h"
#include "plot/ploter.h"
#include "plot/texts.h"
#include "plot/win32/plotting_window.h"
#include "wine_helpers.h"

namespace plot::test {
namespace {

namespace fs = std::filesystem;

using winetest::FolderDesktop;

std::vector<std::string> lines(const fs::path& file) {
    std::vector<std::string> out;
    std::string bytes = base::readFileBytes(file).value_or("");
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        out.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

TEST(PlotRunWine, ShippedButtonOnePlotsThreeDrawingsThroughAcadsim) {
    fs::path folder = winetest::windowsPath(DV_RUN_ROOT "/run-ShippedButtonOne");
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder / "dwg");
    fs::create_directories(folder / "BottonSets");
    fs::copy_file(winetest::windowsPath(DV_ACADSIM_EXE), folder / "acadsim.exe");
    fs::copy_file(winetest::windowsPath(DV_ACADSIM_TEMPLATE), folder / "Drawing1.dwg");
    fs::copy_file(winetest::windowsPath(DV_BASE_INI), folder / "BottonSets" / "base.ini");
    base::writeFileAtomically(folder / "acadsim.ini", "[acadsim]\r\nJournalDir=journal\r\n[Delays]\r\nOpen=100\r\nPlot=100\r\n");
    std::vector<std::string> drawings;
    for (const char* name : {"a3-1to1.dwg", "a3-1to100.dwg", "layout-current.dwg"}) {
        fs::copy_file(winetest::windowsPath(DV_SAMPLE_DRAWINGS) / name, folder / "dwg" / name);
        drawings.push_back(base::pathToUtf8(folder / "dwg" / name));
    }

    FolderDesktop desk(folder);
    desk::ScriptedMessageBoxUi boxes;  // the closing message would wait for a user
    ScriptedScaleDialogs dialogs;
    win32::TPlotteingFormFactory windows;
    Ploter p(desk, boxes, PlotPorts{&dialogs, &windows, nullptr, desk::kNullWindow}, folder / "dravex20.ini",
             "Ploter1Fleld");
    p.LoadProfile("Base");
    ASSERT_EQ(p.UserName(), "A3 プリンタ");
    p.SetAcadPath(base::pathToUtf8(folder / "acadsim.exe"));
    ASSERT_EQ(p.FindOrStartAcad(15), acad::FindResult::Attached);

    PlotRunOptions o;
    o.drawings = drawings;
    o.dialogs.commandWait = 20;
    o.modelScalePrint = true;
    o.scaleWarning = true;
    o.layoutBasePaperSize = "420x297";
    o.closeAcad = true;
    p.RunBatch(o);

    EXPECT_TRUE(dialogs.shown().empty());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, kRunFinishedText);
    EXPECT_FALSE(p.IsAttached()) << "AutoCAD was quit";

    auto record = [](const std::string& drawing, const char* layout, const char* area, const char* scale,
                     const char* offset) {
        return acadsim::jsonLine({drawing, layout, "LBP-A3 Printer", "A3", "mm", "landscape", area, scale, offset,
                                  "monochrome.ctb", ""});
    };
    EXPECT_EQ(lines(folder / "journal" / "acadsim-plots.jsonl"),
              (std::vector<std::string>{record(drawings[0], "Model", "extents", "1:1", "center"),
                                        record(drawings[1], "Model", "extents", "1:100", "center"),
                                        record(drawings[2], "Sheet2", "layout", "1:1", "0,0")}));
    // The dialog settings went back before AutoCAD was quit.
    std::vector<std::string> in = lines(folder / "journal" / "acadsim-input.log");
    ASSERT_GE(in.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(in.end() - 7, in.end()),
              (std::vector<std::string>{"FILEDIA\\n", "1\\n", "CMDDIA\\n", "1\\n", "PROXYNOTICE\\n", "1\\n", "quit\\n"}));
    base::ProfileFile settings(folder / "dravex20.ini");
    EXPECT_EQ(settings.readInteger("PlottingWindow", "Left", 0), 378) << "the progress window kept its place";
}

// A run folder like the one above, with acadsim's own settings `ini` and these sample drawings.
struct RunSetup {
    fs::path folder;
    std::vector<std::string> drawings;
};

RunSetup prepare(const std::string& name, const std::string& ini, const std::vector<const char*>& samples) {
    RunSetup s{winetest::windowsPath(DV_RUN_ROOT "/run-" + name), {}};
    std::error_code ec;
    fs::remove_all(s.folder, ec);
    fs::create_directories(s.folder / "dwg");
    fs::create_directories(s.folder / "BottonSets");
    fs::copy_file(winetest::windowsPath(DV_ACADSIM_EXE), s.folder / "acadsim.exe");
    fs::copy_file(winetest::windowsPath(DV_ACADSIM_TEMPLATE), s.folder / "Drawing1.dwg");
    fs::copy_file(winetest::windowsPath(DV_BASE_INI), s.folder / "BottonSets" / "base.ini");
    base::writeFileAtomically(s.folder / "acadsim.ini", "[acadsim]\r\nJournalDir=journal\r\n" + ini);
    for (const char* n : samples) {
        fs::copy_file(winetest::windowsPath(DV_SAMPLE_DRAWINGS) / n, s.folder / "dwg" / n);
        s.drawings.push_back(base::pathToUtf8(s.folder / "dwg" / n));
    }
    return s;
}

// A top-level window of this process with this title, or of any process when `anyProcess`.
HWND topWindow(const wchar_t* title, bool anyProcess = false) {
    struct Find {
        const wchar_t* title;
        bool any;
        HWND found;
    } f{title, anyProcess, nullptr};
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            auto* f = reinterpret_cast<Find*>(p);
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            if (!f->any && pid != GetCurrentProcessId()) return TRUE;
            wchar_t text[256] = {};
            InternalGetWindowText(w, text, 256);
            if (std::wstring(text) != f->title || !IsWindowVisible(w)) return TRUE;
            f->found = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&f));
    return f.found;
}

// acadsim's main window does not take even an empty message.
bool hung(HWND w) {
    DWORD_PTR ignored = 0;
    return IsWindow(w) && !SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 200, &ignored);
}

// "印刷中止" pressed while the run waits in a send to an acadsim that stopped answering: the run
// ends within a second or two, not after the answer bound.
TEST(PlotRunWine, StopDuringASendToAHungAcadsimEndsTheRunAtOnce) {
    // The second fileopen hangs acadsim's windows for good.
    RunSetup s = prepare("StopHung", "[Faults]\r\nHangAtCommand=10\r\n", {"a3-1to1.dwg", "a3-1to100.dwg"});
    FolderDesktop desk(s.folder);
    desk::ScriptedMessageBoxUi boxes;
    ScriptedScaleDialogs dialogs;
    win32::TPlotteingFormFactory windows;
    Ploter p(desk, boxes, PlotPorts{&dialogs, &windows, nullptr, desk::kNullWindow},
             s.folder / "dravex20.ini", "Ploter1Fleld");
    p.LoadProfile("Base");
    p.SetAcadPath(base::pathToUtf8(s.folder / "acadsim.exe"));
    ASSERT_EQ(p.FindOrStartAcad(15), acad::FindResult::Attached);
    const HWND acadMain = reinterpret_cast<HWND>(p.GetAcadWindows().mainWindow);
    DWORD acadProcess = 0;
    GetWindowThreadProcessId(acadMain, &acadProcess);

    std::atomic<ULONGLONG> pressedAt{0};
    std::thread user([&] {
        for (int i = 0; i < 600 && !hung(acadMain); ++i) Sleep(50);
        Sleep(1000);  // the run is in its send by now
        HWND form = topWindow(L"Dravexメッセージ");
        if (!form) return;
        pressedAt = GetTickCount64();
        PostMessageW(GetDlgItem(form, 4303), BM_CLICK, 0, 0);
    });
    PlotRunOptions o;
    o.drawings = s.drawings;
    o.dialogs.commandWait = 20;
    o.layoutBasePaperSize = "420x297";
    p.RunBatch(o);
    const ULONGLONG endedAt = GetTickCount64();
    user.join();

    ASSERT_NE(pressedAt.load(), 0u) << "acadsim hung and the stop was pressed";
    EXPECT_LT(endedAt - pressedAt, 2500u) << "the run ended within a second or two of the press";
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, kRunStoppedNoAnswerText);
    if (HANDLE h = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, acadProcess)) {
        TerminateProcess(h, 1);
        WaitForSingleObject(h, 5000);
        CloseHandle(h);
    }
}

// acadsim holds the third drawing up with a modal dialog of its own: the progress window names it,
// nothing in it is pressed by Dravex, and once it is answered the run goes on to its end.
TEST(PlotRunWine, AcadsimsModalDialogIsNamedInTheProgressWindowAndTheRunGoesOnOnceAnswered) {
    RunSetup s = prepare("ModalDialog", "[Faults]\r\nDialogOnOpen=layout-current.dwg\r\n",
                         {"a3-1to1.dwg", "a3-1to100.dwg", "layout-current.dwg"});
    FolderDesktop desk(s.folder);
    desk::ScriptedMessageBoxUi boxes;
    ScriptedScaleDialogs dialogs;
    win32::TPlotteingFormFactory windows;
    Ploter p(desk, boxes, PlotPorts{&dialogs, &windows, nullptr, desk::kNullWindow},
             s.folder / "dravex20.ini", "Ploter1Fleld");
    p.LoadProfile("Base");
    p.SetAcadPath(base::pathToUtf8(s.folder / "acadsim.exe"));
    ASSERT_EQ(p.FindOrStartAcad(15), acad::FindResult::Attached);

    std::wstring note;
    bool noteHiddenAfter = false;
    std::thread user([&] {
        HWND question = nullptr;
        for (int i = 0; i < 600 && !(question = topWindow(L"図面ファイルは使用中です", true)); ++i) Sleep(50);
        if (!question) return;
        HWND form = topWindow(L"Dravexメッセージ");
        HWND label = form ? GetDlgItem(form, 4305) : nullptr;  // IDC_AcadDialogLabel
        for (int i = 0; i < 200 && label && !IsWindowVisible(label); ++i) Sleep(50);
        if (!label || !IsWindowVisible(label)) return;
        wchar_t text[256] = {};
        GetWindowTextW(label, text, 256);
        note = text;
        PostMessageW(FindWindowExW(question, nullptr, L"Button", L"はい(&Y)"), BM_CLICK, 0, 0);
        for (int i = 0; i < 200 && IsWindowVisible(label); ++i) Sleep(50);
        noteHiddenAfter = !IsWindowVisible(label);
    });
    PlotRunOptions o;
    o.drawings = s.drawings;
    o.dialogs.commandWait = 20;
    o.modelScalePrint = true;
    o.scaleWarning = true;
    o.layoutBasePaperSize = "420x297";
    o.closeAcad = true;
    p.RunBatch(o);
    user.join();

    EXPECT_EQ(note, L"AutoCADがダイアログを表示しています: 図面ファイルは使用中です");
    EXPECT_TRUE(noteHiddenAfter) << "the note went with the dialog";
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, kRunFinishedText);
    EXPECT_EQ(lines(s.folder / "journal" / "acadsim-plots.jsonl").size(), 3u) << "all three plotted";
}

// A screenshot-like picture: a bitmap of `w` x `h` with a pattern no two neighbouring pixels share.
HBITMAP makePicture(int w, int h) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            SetPixel(dc, x, y, RGB((x * 37) & 255, (y * 53) & 255, ((x + y) * 11) & 255));
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

// The pixels of a bitmap as 32-bit top-down rows; empty for no bitmap.
std::vector<DWORD> pixelsOf(HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info)) return {};
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = info.bmWidth;
    bi.bmiHeader.biHeight = -info.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<std::size_t>(info.bmWidth) *
                              static_cast<std::size_t>(info.bmHeight));
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, static_cast<UINT>(info.bmHeight), pixels.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// The pixels of the bitmap on the clipboard.
std::vector<DWORD> clipboardPicture(HWND opener) {
    std::vector<DWORD> pixels;
    for (int i = 0; i < 50 && !OpenClipboard(opener); ++i) Sleep(20);
    if (HANDLE h = GetClipboardData(CF_BITMAP)) pixels = pixelsOf(static_cast<HBITMAP>(h));
    CloseClipboard();
    return pixels;
}

// The user took a screenshot just before pressing the plot button: the run borrows the clipboard
// for AutoCAD's history (every drawing here is a layout drawing listed with "-Layout ?"), and the
// picture is there again, pixel for pixel, when the run is over.
TEST(PlotRunWine, AScreenshotOnTheClipboardIsThereAfterAFiveDrawingRun) {
    RunSetup s = prepare(
        "Screenshot", "",
        {"a3-1to1.dwg", "a3-1to100.dwg", "layout-current.dwg", "three-layouts.dwg", "dimscale50.dwg"});
    HWND user = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    HBITMAP picture = makePicture(96, 64);
    const std::vector<DWORD> expected = pixelsOf(picture);
    ASSERT_EQ(expected.size(), 96u * 64u);
    ASSERT_TRUE(OpenClipboard(user));
    EmptyClipboard();
    ASSERT_TRUE(SetClipboardData(CF_BITMAP, picture));  // the system owns it now
    CloseClipboard();

    FolderDesktop desk(s.folder);
    desk::ScriptedMessageBoxUi boxes;
    ScriptedScaleDialogs dialogs;
    win32::TPlotteingFormFactory windows;
    Ploter p(desk, boxes, PlotPorts{&dialogs, &windows, nullptr, desk::kNullWindow},
             s.folder / "dravex20.ini", "Ploter1Fleld");
    p.LoadProfile("Base");
    p.SetAcadPath(base::pathToUtf8(s.folder / "acadsim.exe"));
    ASSERT_EQ(p.FindOrStartAcad(15), acad::FindResult::Attached);
    PlotRunOptions o;
    o.drawings = s.drawings;
    o.dialogs.commandWait = 20;
    o.printMode = store::PrintMode::AllLayouts;
    o.layoutBasePaperSize = "420x297";
    o.closeAcad = true;
    p.RunBatch(o);

    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, kRunFinishedText);
    EXPECT_GE(lines(s.folder / "journal" / "acadsim-plots.jsonl").size(), 5u) << "every drawing plotted";
    std::vector<std::string> in = lines(s.folder / "journal" / "acadsim-input.log");
    EXPECT_EQ(std::count(in.begin(), in.end(), "?\\n"), 5) << "each drawing's layouts were listed";
    EXPECT_TRUE(clipboardPicture(user) == expected) << "the picture came back pixel for pixel";
    DestroyWindow(user);
}

}  // namespace
}  // namespace plot::test
