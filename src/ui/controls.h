// Small helpers shared by every window: control texts in UTF-8, check boxes, radio groups, combo
// boxes, enabling and showing, window bounds in pixels, and tool tips.  Windows only.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ui {

// --- texts -------------------------------------------------------------------------------------
std::string text(HWND w);
void setText(HWND w, const std::string& text);
std::string itemText(HWND dialog, int id);
void setItemText(HWND dialog, int id, const std::string& text);

// --- check boxes and radio groups ----------------------------------------------------------------
bool checked(HWND dialog, int id);
void setChecked(HWND dialog, int id, bool on);
// A radio group made of the buttons ids[0..]: the index of the checked one, -1 when none.
int radioIndex(HWND dialog, const std::vector<int>& ids);
// Checks ids[index] and unchecks the others; -1 leaves none checked.
void setRadioIndex(HWND dialog, const std::vector<int>& ids, int index);

// --- combo boxes ---------------------------------------------------------------------------------
// Replaces the entries (in this order) and selects `selected` (-1: none).
void setComboItems(HWND combo, const std::vector<std::string>& items, int selected);
int comboIndex(HWND combo);
void setComboIndex(HWND combo, int index);
// Entries that remember their place: every entry keeps its index in `items` as its item data, so a
// choice maps back by that data whether or not the combo box orders its entries itself, and the
// entry of items[selected] is selected (-1: none).
void setIndexedComboItems(HWND combo, const std::vector<std::string>& items, int selected);
// The index in the items of the selected entry of such a combo box; -1 when none is selected.
int indexedComboChoice(HWND combo);

// --- list views --------------------------------------------------------------------------------------
// A report list view of whole-row selection with grid lines, and its columns: `count` headers and
// their widths in pixels.
void setListColumns(HWND list, const char* const* headers, const int* widths, int count);

// --- state ---------------------------------------------------------------------------------------
void enable(HWND dialog, int id, bool on);
void show(HWND dialog, int id, bool on);

// --- bounds ----------------------------------------------------------------------------------------
// Any record with the fields top, left, width and height (the window position records of the
// subsystems), in screen pixels of the whole window.
template <class Bounds>
Bounds windowBounds(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    Bounds b{};
    b.top = r.top;
    b.left = r.left;
    b.width = r.right - r.left;
    b.height = r.bottom - r.top;
    return b;
}
template <class Bounds>
void placeWindow(HWND w, const Bounds& b) {
    SetWindowPos(w, nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Dialog templates are designed at 1.5 pixels per dialog unit, which "ＭＳ Ｐゴシック" 9 pt gives on
// Windows.  Other fonts (a substitute under Wine) give other units; this places every child of the
// dialog where the design put it in pixels.  With `resizeClient`, the client area too.
void useDesignedScale(HWND dialog, bool resizeClient);

// Centres a window on the work area of the screen.
void centreOnScreen(HWND w);

// --- tool tips -------------------------------------------------------------------------------------
// A tool tip for a control (created on the first call for that control, its text replaced after).
// Returns the tool-tip window (owned by the control's top-level window).
HWND setToolTip(HWND control, const std::string& text);

// --- the program ---------------------------------------------------------------------------------
// The folder of the running program, without a trailing backslash.
std::string programFolder();

}  // namespace ui
