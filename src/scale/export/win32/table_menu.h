// The scale table's context menu for users without Excel: "コピー" puts the whole table, header row
// included, on the clipboard as tab-separated text (every spreadsheet pastes it as cells);
// "CSV保存..." asks for a file name and writes the table as CSV (UTF-8 with byte order mark).
//
// The list view's owner calls showTableMenu from its WM_CONTEXTMENU (or NM_RCLICK) with the table as
// shown.  Failures are shown in the dispatcher's error message box; nothing is thrown.
#pragma once

#include "scale/export/table_text.h"

#include <windows.h>

#include <filesystem>
#include <optional>

namespace scale::win32 {

enum TableMenuCommand : UINT { kCopyCommand = 1, kSaveCsvCommand = 2 };

// A popup menu with the two commands; the caller destroys it.
HMENU createTableMenu();

// Shows the menu at a screen point (x and y of WM_CONTEXTMENU; both -1 when the menu key was
// pressed: then at the list view's top left corner) and carries out the command chosen.
void showTableMenu(HWND listView, POINT screen, const Table& table);

// Carries out one command of the menu for the window `owner`.
void runTableCommand(HWND owner, UINT command, const Table& table);

// The parts of the commands.  copyTableToClipboard and writeCsvFile throw base::Error on failure.
void copyTableToClipboard(HWND owner, const Table& table);
std::optional<std::filesystem::path> askCsvFileName(HWND owner);  // nullopt: cancelled
void writeCsvFile(const std::filesystem::path& path, const Table& table);

}  // namespace scale::win32
