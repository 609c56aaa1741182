// drive: finds windows and controls of running programs by their titles and captions and works them
// like a user would, for Wine tests and the demo.  The functions are shared by the console program
// drive.exe and by test programs that link the library.
//
// Names: a title or caption matches when it is equal to the name, or equal once the "&" marks and a
// trailing accelerator like "(&Y)" are removed ("はい" matches "はい(&Y)").  A name starting with "~"
// matches any text that contains the rest; "#1234" names a control by its id.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace drive {

bool nameMatches(const std::string& text, const std::string& name);

// Window text in UTF-8 (WM_GETTEXT with a time-out, so that a hung window cannot stop us).
std::string textOf(HWND w);
std::string classOf(HWND w);

// Visible top-level windows whose title matches, topmost first.
std::vector<HWND> findWindows(const std::string& title);
HWND findWindow(const std::string& title);
// A descendant of `parent` whose caption (or id, "#1234") matches; null when none.
HWND findControl(HWND parent, const std::string& caption);

// Polls every 50 ms until a visible top-level window with the title exists; null after the time-out.
HWND waitWindow(const std::string& title, int timeoutMs);
// Polls until no visible top-level window with the title is left; false after the time-out.
bool waitGone(const std::string& title, int timeoutMs);

// A message box: a visible dialog (class "#32770") with the static text id 0xFFFF that MessageBox
// gives its text.
struct MessageBoxInfo {
    HWND window = nullptr;
    std::string caption;
    std::string text;
};
std::vector<MessageBoxInfo> messageBoxes();
// The first message box that shows up within the time-out (optionally one with this caption).
MessageBoxInfo waitMessage(int timeoutMs, const std::string& caption = "");

// Posts BM_CLICK: the button's owner gets BN_CLICKED from its own message loop, so a handler that
// runs for minutes (a plot run) does not keep us waiting.
bool click(HWND button);
// Sets a check box to the wanted state by clicking it when it differs (its owner hears of it).
bool setCheck(HWND box, bool checked);
bool isChecked(HWND box);
// Chooses the combo box entry with this text and tells the owner (CBN_SELCHANGE).
bool selectComboText(HWND combo, const std::string& text);

// Answers a message box by its button caption ("OK", "はい", "いいえ(&N)", ...); false when the box
// has no such button.
bool answer(HWND box, const std::string& button);

// A tree view of another process: every item's text in display order, each item followed by those
// below it and indented by two blanks for each level (UTF-8).
std::vector<std::string> treeViewItems(HWND treeView);
// A list view in report view of another process: every row's cells, columns in order (UTF-8).
std::vector<std::vector<std::string>> listViewRows(HWND listView);
// Selects and focuses a row; the list view's owner hears of it (LVN_ITEMCHANGED).
bool selectListViewRow(HWND listView, int row);
// A cell's rectangle on the screen; empty when there is no such cell.
RECT listViewCellRect(HWND listView, int row, int column);

// One line per descendant: handle, id, visible/enabled flags, place in the parent, class and text.
std::string describeChildren(HWND parent);

}  // namespace drive
