// The scale check under Wine as a user meets it: three drawings given to Dravex.exe, "尺度", the table
// read from its list view and seen in a screenshot, drawing limits set from the panel, "閉じる".
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include "acadsim/engine/drawing.h"
#include "base/files.h"
#include "base/profile.h"
#include "dravex_run.h"
#include "drive.h"

#include <filesystem>
#include <string>
#include <vector>

namespace scale::wine_test {
namespace {

namespace fs = std::filesystem;
using namespace mainwin::wine;

const char* const kMain = "Dravex 2.31";
const char* const kScaleWindow = "尺度チェック";
const char* const kGrid = "#6101";

HWND control(const char* window, const std::string& caption) {
    return drive::findControl(drive::findWindow(window), caption);
}

// The row whose first cell is `name`; -1 when none.
int rowOf(const std::vector<std::vector<std::string>>& rows, const std::string& name) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].empty() && rows[i][0] == name) return static_cast<int>(i);
    return -1;
}

// The screen's pixels under `r`, kept as a bitmap file too.
struct Shot {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top row first
    COLORREF at(int x, int y) const {
        std::uint32_t p = pixels[static_cast<std::size_t>((y - top) * width + (x - left))];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
};

Shot screenshot(HWND window, const fs::path& file) {
    RECT r{};
    GetWindowRect(window, &r);
    Shot s{r.left, r.top, r.right - r.left, r.bottom - r.top, {}};
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, s.width, s.height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, s.width, s.height, screen, s.left, s.top, SRCCOPY);
    SelectObject(memory, old);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = s.width;
    info.bmiHeader.biHeight = -s.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    s.pixels.resize(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height));
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(s.height), s.pixels.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    BITMAPFILEHEADER header{};
    header.bfType = 0x4D42;
    header.bfOffBits = sizeof header + sizeof info.bmiHeader;
    header.bfSize = static_cast<DWORD>(header.bfOffBits + s.pixels.size() * 4);
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    bytes.append(reinterpret_cast<const char*>(s.pixels.data()), s.pixels.size() * 4);
    base::writeFileAtomically(file, bytes);
    return s;
}

// The middle of a cell of the table on the screen.
POINT cellMiddle(HWND grid, int row, int column) {
    RECT r = drive::listViewCellRect(grid, row, column);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::vector<std::vector<std::string>> waitRows(HWND grid, int row, int column, const std::string& want) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < kTimeoutMs / 50; ++i) {
        rows = drive::listViewRows(grid);
        if (row < static_cast<int>(rows.size()) &&
            rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == want)
            break;
        Sleep(50);
    }
    return rows;
}

bool acadsimRuns() { return drive::findWindow("~AutoCAD LT 2004") != nullptr; }

RECT rectOf(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r;
}

// A control's place in its window's client area.
RECT placeIn(HWND window, HWND control) {
    RECT r = rectOf(control);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// A click of the mouse, as a user makes it, at a point of the screen.
void clickAt(POINT p) {
    SetCursorPos(p.x, p.y);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
}

bool waitEnabled(HWND control, bool enabled) {
    for (int i = 0; i < 100 && (IsWindowEnabled(control) != FALSE) != enabled; ++i) Sleep(50);
    return (IsWindowEnabled(control) != FALSE) == enabled;
}

// No column is narrower than the list view finds its texts need.
void expectColumnsFitTheirTexts(HWND grid) {
    for (int c = 0; c < 9; ++c) {
        const LRESULT shown = SendMessageW(grid, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0);
        SendMessageW(grid, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(c), LVSCW_AUTOSIZE);
        const LRESULT needed = SendMessageW(grid, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0);
        SendMessageW(grid, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(c), shown);
        EXPECT_GE(shown, needed) << "column " << c;
    }
}

TEST(ScaleCheckWine, TheTableShowsTheDrawingsAndTheLimitsPanelFixesAnUnsetDrawing) {
    fs::path folder = programFolder("ScaleCheck");
    fs::copy_file(winetest::windowsPath(DV_ACADSIM_EXE), folder / "acadsim.exe");
    base::writeFileAtomically(folder / "acadsim.ini",
                              "[acadsim]\r\nJournalDir=journal\r\n[Delays]\r\nOpen=100\r\n");
    std::vector<std::string> drawings;
    for (const char* name : {"a3-1to100.dwg", "limits-unset.dwg", "layout-current.dwg"}) {
        fs::copy_file(winetest::windowsPath(DV_SAMPLE_DRAWINGS) / name, folder / name);
        drawings.push_back(base::pathToUtf8(folder / name));
    }
    // The shipped plot.ini as it is: A3 is written "420x297".
    base::ProfileFile ini(folder / "dravex20.ini");
    ini.update([&](base::ProfileDocument& d) {
        d.writeString("MainWindow", "AcadExePath", base::pathToUtf8(folder / "acadsim.exe"));
        d.writeInteger("MainWindow", "AcadCommandWait", 20);
        // Stored on a screen that is not there: the window must open whole on this one, at this size.
        d.writeInteger("ScaleCheckWindow", "Top", -3000);
        d.writeInteger("ScaleCheckWindow", "Left", 4000);
        d.writeInteger("ScaleCheckWindow", "Width", 900);
        d.writeInteger("ScaleCheckWindow", "Height", 560);
    });

    Process p;
    start(p, folder / "Dravex.exe", drawings, folder);
    ASSERT_TRUE(drive::waitWindow(kMain, kTimeoutMs));
    HWND scaleButton = control(kMain, "尺度");
    ASSERT_TRUE(scaleButton);
    for (int i = 0; i < 200 && drive::textOf(control(kMain, "#5101")) != "3"; ++i) Sleep(50);
    ASSERT_EQ(drive::textOf(control(kMain, "#5101")), "3");
    EXPECT_TRUE(IsWindowEnabled(scaleButton));

    drive::click(scaleButton);
    HWND form = drive::waitWindow(kScaleWindow, 60000);
    ASSERT_TRUE(form) << "the scale check window";
    EXPECT_EQ(GetWindow(form, GW_OWNER), drive::findWindow(kMain)) << "owned by the main window";
    EXPECT_FALSE(IsWindowEnabled(scaleButton)) << "while the check and its window last";
    EXPECT_TRUE(GetWindowLongW(form, GWL_EXSTYLE) & WS_EX_TOPMOST);
    HWND grid = drive::findControl(form, kGrid);
    ASSERT_TRUE(grid);

    std::vector<std::vector<std::string>> rows = drive::listViewRows(grid);
    ASSERT_EQ(rows.size(), 3u);
    const int a3 = rowOf(rows, "a3-1to100.dwg"), unset = rowOf(rows, "limits-unset.dwg"),
              layout = rowOf(rows, "layout-current.dwg");
    ASSERT_GE(a3, 0);
    ASSERT_GE(unset, 0);
    ASSERT_GE(layout, 0);
    EXPECT_EQ(rows[static_cast<std::size_t>(a3)],
              (std::vector<std::string>{"a3-1to100.dwg", "1/35.32", "1/49.96", "1/70.71", "1/100", "1/141.42",
                                        "100.0000", "0.0000,0.0000", "42000.0000,29700.0000"}));
    EXPECT_EQ(std::vector<std::string>(rows[static_cast<std::size_t>(unset)].begin() + 1,
                                       rows[static_cast<std::size_t>(unset)].begin() + 4),
              (std::vector<std::string>{"図面範囲", "設定され", "ず"}));
    EXPECT_EQ(std::vector<std::string>(rows[static_cast<std::size_t>(layout)].begin() + 1,
                                       rows[static_cast<std::size_t>(layout)].begin() + 4),
              (std::vector<std::string>{"レイアウ", "トが印刷", "されます"}));

    // The stored size with the controls in their places, on the screen.
    RECT formRect = rectOf(form), screen{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
    EXPECT_EQ(formRect.right - formRect.left, 900);
    EXPECT_EQ(formRect.bottom - formRect.top, 560);
    EXPECT_GE(formRect.left, screen.left);
    EXPECT_GE(formRect.top, screen.top);
    EXPECT_LE(formRect.right, screen.right);
    EXPECT_LE(formRect.bottom, screen.bottom);
    HWND closeButton = drive::findControl(form, "閉じる"), setButton = drive::findControl(form, "設定");
    RECT client{};
    GetClientRect(form, &client);
    MapWindowPoints(form, nullptr, reinterpret_cast<POINT*>(&client), 2);
    EXPECT_NEAR(client.right - rectOf(closeButton).right, 9, 3) << "閉じる keeps to the right edge";
    EXPECT_NEAR(client.bottom - rectOf(setButton).bottom, 10, 4) << "設定 keeps to the bottom";
    EXPECT_NEAR(rectOf(grid).right, client.right, 1) << "the table fills the width";

    // The unset row is fuchsia, the others and the name column are not; every value shows whole.
    Sleep(300);
    Shot shot = screenshot(form, folder / "scale-table.bmp");
    POINT unsetCell = cellMiddle(grid, unset, 4), unsetName = cellMiddle(grid, unset, 0),
          a3Cell = cellMiddle(grid, a3, 4);
    EXPECT_EQ(shot.at(unsetCell.x, unsetCell.y - 4), RGB(255, 0, 255));
    EXPECT_NE(shot.at(unsetName.x, unsetName.y - 4), RGB(255, 0, 255));
    EXPECT_NE(shot.at(a3Cell.x, a3Cell.y - 4), RGB(255, 0, 255));
    expectColumnsFitTheirTexts(grid);

    // Resizing moves the buttons with the edges they keep to and gives the table the rest.
    const RECT closeBefore = placeIn(form, closeButton), setBefore = placeIn(form, setButton),
               gridBefore = placeIn(form, grid);
    SetWindowPos(form, nullptr, 0, 0, 900 + 120, 560 + 80, SWP_NOZORDER | SWP_NOACTIVATE);
    Sleep(200);
    EXPECT_EQ(placeIn(form, closeButton).left - closeBefore.left, 120);
    EXPECT_EQ(placeIn(form, closeButton).top - closeBefore.top, 80);
    EXPECT_EQ(placeIn(form, setButton).left - setBefore.left, 0);
    EXPECT_EQ(placeIn(form, setButton).top - setBefore.top, 80);
    EXPECT_EQ(placeIn(form, grid).bottom - gridBefore.bottom, 80);
    EXPECT_EQ(placeIn(form, grid).right - gridBefore.right, 120);
    screenshot(form, folder / "scale-table-resized.bmp");

    // Limits for the unset drawing: A3, landscape, 1/100 from 0,0.
    EXPECT_FALSE(IsWindowEnabled(setButton));
    ASSERT_TRUE(drive::selectListViewRow(grid, unset));
    for (int i = 0; i < 100 && drive::textOf(drive::findControl(form, "#6105")) != "limits-unset.dwg"; ++i)
        Sleep(50);
    EXPECT_EQ(drive::textOf(drive::findControl(form, "#6105")), "limits-unset.dwg");
    EXPECT_TRUE(IsWindowEnabled(setButton));
    // Selected, the row still shows its fuchsia.
    Sleep(300);
    Shot selected = screenshot(form, folder / "scale-table-selected.bmp");
    unsetCell = cellMiddle(grid, unset, 4);
    EXPECT_EQ(selected.at(unsetCell.x, unsetCell.y - 4), RGB(255, 0, 255));
    // "キャンセル", then a click on the row that is still selected: the panel is back.
    drive::click(drive::findControl(form, "キャンセル"));
    EXPECT_TRUE(waitEnabled(setButton, false));
    clickAt(cellMiddle(grid, unset, 0));
    EXPECT_TRUE(waitEnabled(setButton, true)) << "the still-selected row chosen again";
    EXPECT_EQ(drive::textOf(drive::findControl(form, "#6105")), "limits-unset.dwg");
    ASSERT_TRUE(drive::selectComboText(drive::findControl(form, "#6107"), "A3"));
    for (auto [id, text] : {std::pair{"#6109", "0"}, {"#6111", "0"}, {"#6113", "1"}, {"#6115", "100"}})
        SendMessageW(drive::findControl(form, id), WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>(desk::toWide(text).c_str()));
    drive::click(drive::findControl(form, "横書き"));
    Sleep(200);
    drive::click(drive::findControl(form, "設定"));
    // While AutoCAD works on it, the table and the buttons take no input.
    bool held = false;
    for (int i = 0; i < 1000 && !held; ++i) {
        held = !IsWindowEnabled(grid) && !IsWindowEnabled(closeButton);
        if (!held) Sleep(5);
    }
    EXPECT_TRUE(held);
    if (held) screenshot(form, folder / "scale-table-busy.bmp");
    // The row is rewritten cell by cell: its last cell tells it is done.
    waitRows(grid, unset, 8, "42000,29700");
    for (int i = 0; i < 100 && !IsWindowEnabled(grid); ++i) Sleep(50);
    EXPECT_TRUE(IsWindowEnabled(grid) && IsWindowEnabled(closeButton));
    rows = drive::listViewRows(grid);
    EXPECT_EQ(
        rows[static_cast<std::size_t>(unset)],
        (std::vector<std::string>{"limits-unset.dwg", "1/35.32", "1/49.96", "1/70.71", "1/100", "1/141.42",
                                  rows[static_cast<std::size_t>(unset)][6], "0,0", "42000,29700"}));
    for (int i = 0; i < 100 && IsWindowEnabled(drive::findControl(form, "設定")); ++i) Sleep(50);
    EXPECT_FALSE(IsWindowEnabled(drive::findControl(form, "設定")));
    // "横書き": the landscape corner, whichever way round the shipped size is written.
    std::string typed = base::readFileBytes(folder / "journal" / "acadsim-input.log").value_or("");
    EXPECT_NE(typed.find("\n0,0\\n\n42000,29700\\n\n"), std::string::npos);
    // The shipped macro saved the drawing with its new limits.
    std::optional<acadsim::Drawing> saved = acadsim::loadDrawing(folder / "limits-unset.dwg");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->limMin.x, 0);
    EXPECT_EQ(saved->limMin.y, 0);
    EXPECT_EQ(saved->limMax.x, 42000);
    EXPECT_EQ(saved->limMax.y, 29700);
    Shot after = screenshot(form, folder / "scale-table-after.bmp");
    unsetCell = cellMiddle(grid, unset, 4);
    EXPECT_NE(after.at(unsetCell.x, unsetCell.y - 4), RGB(255, 0, 255));

    // "閉じる" quits AutoCAD and closes the window, also with an origin that is no integer (the
    // setting takes one): that field's stored value stays.
    const int storedMinY =
        base::ProfileFile(folder / "dravex20.ini").readInteger("ScaleCheckWindow", "MIN_Y", -1);
    SendMessageW(drive::findControl(form, "#6111"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"0.5"));
    ASSERT_TRUE(acadsimRuns());
    drive::click(drive::findControl(form, "閉じる"));
    EXPECT_TRUE(drive::waitGone(kScaleWindow, kTimeoutMs));
    EXPECT_TRUE(drive::messageBoxes().empty());
    for (int i = 0; i < 200 && acadsimRuns(); ++i) Sleep(50);
    EXPECT_FALSE(acadsimRuns()) << "acadsim quit";
    for (int i = 0; i < 200 && !IsWindowEnabled(scaleButton); ++i) Sleep(50);
    EXPECT_TRUE(IsWindowEnabled(scaleButton));
    base::ProfileFile settings(folder / "dravex20.ini");
    EXPECT_EQ(settings.readInteger("ScaleCheckWindow", "Denominator", -1), 100);
    EXPECT_EQ(settings.readInteger("ScaleCheckWindow", "MIN_Y", -1), storedMinY);

    PostMessageW(drive::findWindow(kMain), WM_CLOSE, 0, 0);
    EXPECT_TRUE(p.exited(kTimeoutMs));
}

// Sets A3, "横書き", 1/100 from 0,0 for the table's row `row` and presses "設定".
void setLimits(HWND form, HWND grid, int row, const std::string& fileName) {
    ASSERT_TRUE(drive::selectListViewRow(grid, row));
    for (int i = 0; i < 100 && drive::textOf(drive::findControl(form, "#6105")) != fileName; ++i) Sleep(50);
    ASSERT_TRUE(drive::selectComboText(drive::findControl(form, "#6107"), "A3"));
    for (auto [id, text] : {std::pair{"#6109", "0"}, {"#6111", "0"}, {"#6113", "1"}, {"#6115", "100"}})
        SendMessageW(drive::findControl(form, id), WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>(desk::toWide(text).c_str()));
    drive::click(drive::findControl(form, "横書き"));
    Sleep(200);
    drive::click(drive::findControl(form, "設定"));
}

TEST(ScaleCheckWine, LimitsAutoCadRefusedLeaveTheRowMarkedWithAMessage) {
    fs::path folder = programFolder("LimitsRefused");
    fs::copy_file(winetest::windowsPath(DV_ACADSIM_EXE), folder / "acadsim.exe");
    base::writeFileAtomically(folder / "acadsim.ini",
                              "[acadsim]\r\nJournalDir=journal\r\n[Faults]\r\nRefuseLimits=1\r\n");
    std::vector<std::string> drawings;
    for (const char* name : {"limits-unset.dwg", "a3-1to100.dwg"}) {
        fs::copy_file(winetest::windowsPath(DV_SAMPLE_DRAWINGS) / name, folder / name);
        drawings.push_back(base::pathToUtf8(folder / name));
    }
    base::ProfileFile(folder / "dravex20.ini").update([&](base::ProfileDocument& d) {
        d.writeString("MainWindow", "AcadExePath", base::pathToUtf8(folder / "acadsim.exe"));
        d.writeInteger("MainWindow", "AcadCommandWait", 20);
    });

    Process p;
    start(p, folder / "Dravex.exe", drawings, folder);
    ASSERT_TRUE(drive::waitWindow(kMain, kTimeoutMs));
    for (int i = 0; i < 200 && drive::textOf(control(kMain, "#5101")) != "2"; ++i) Sleep(50);
    drive::click(control(kMain, "尺度"));
    HWND form = drive::waitWindow(kScaleWindow, 60000);
    ASSERT_TRUE(form);
    HWND grid = drive::findControl(form, kGrid);
    ASSERT_TRUE(grid);
    const int unset = rowOf(drive::listViewRows(grid), "limits-unset.dwg");
    ASSERT_GE(unset, 0);
    setLimits(form, grid, unset, "limits-unset.dwg");

    drive::MessageBoxInfo box = drive::waitMessage(60000, "Dravex メッセージ");
    ASSERT_TRUE(box.window) << "a message about the limits";
    EXPECT_EQ(box.text,
              "limits-unset.dwg : AutoCADの図面範囲が、設定した値と違います。\r\n"
              "設定した値 : 0,0 - 42000,29700\r\nAutoCADの値 : 0.0000,0.0000 - 12.0000,9.0000\r\n"
              "図面範囲設定のマクロと、AutoCADのコマンド履歴を確かめて下さい。");
    EXPECT_EQ(GetWindow(box.window, GW_OWNER), form);
    // The row shows what AutoCAD holds: limits never set.
    std::vector<std::vector<std::string>> rows = drive::listViewRows(grid);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[static_cast<std::size_t>(unset)],
              (std::vector<std::string>{"limits-unset.dwg", "図面範囲", "設定され", "ず", "", "",
                                        rows[static_cast<std::size_t>(unset)][6], "0.0000,0.0000",
                                        "12.0000,9.0000"}));
    EXPECT_TRUE(drive::answer(box.window, "OK"));
    // Another row chosen, so that the selection does not cover the row.
    ASSERT_TRUE(drive::selectListViewRow(grid, 1 - unset));
    Sleep(300);
    Shot shot = screenshot(form, folder / "limits-refused.bmp");
    POINT cell = cellMiddle(grid, unset, 4);
    EXPECT_EQ(shot.at(cell.x, cell.y - 4), RGB(255, 0, 255)) << "the row stays marked";

    drive::click(drive::findControl(form, "閉じる"));
    EXPECT_TRUE(drive::waitGone(kScaleWindow, kTimeoutMs));
    PostMessageW(drive::findWindow(kMain), WM_CLOSE, 0, 0);
    EXPECT_TRUE(p.exited(kTimeoutMs));
}

}  // namespace
}  // namespace scale::wine_test
