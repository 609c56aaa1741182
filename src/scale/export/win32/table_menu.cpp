#include "scale/export/win32/table_menu.h"

#include "base/error.h"
#include "base/files.h"
#include "desk/win32/dispatch.h"
#include "desk/win32/wide.h"
#include "scale/export/texts.h"

#include <commdlg.h>

#include <cstring>
#include <new>
#include <string>

namespace scale::win32 {

namespace {

constexpr int kClipboardTries = 10;
constexpr DWORD kClipboardRetryMs = 50;

// Another program may hold the clipboard for a moment.
bool openClipboard(HWND owner) {
    for (int i = 0; i < kClipboardTries; ++i) {
        if (OpenClipboard(owner)) return true;
        Sleep(kClipboardRetryMs);
    }
    return false;
}

// lpstrFilter: pairs of name and pattern, each ending with a zero, the list with a second zero.
std::wstring csvFilter() {
    std::wstring f = desk::toWide(kCsvFilterName) + L'\0' + L"*.csv" + L'\0' +
                     desk::toWide(kAllFilesFilterName) + L'\0' + L"*.*" + L'\0';
    return f;
}

}  // namespace

HMENU createTableMenu() {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, kCopyCommand, desk::toWide(kCopyMenu).c_str());
    AppendMenuW(menu, MF_STRING, kSaveCsvCommand, desk::toWide(kSaveCsvMenu).c_str());
    return menu;
}

void showTableMenu(HWND listView, POINT screen, const Table& table) {
    if (screen.x == -1 && screen.y == -1) {
        screen = POINT{0, 0};
        ClientToScreen(listView, &screen);
    }
    HWND owner = GetParent(listView) ? GetParent(listView) : listView;
    HMENU menu = createTableMenu();
    UINT command = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                                    screen.x, screen.y, 0, owner, nullptr));
    DestroyMenu(menu);
    if (command) runTableCommand(owner, command, table);
}

void runTableCommand(HWND owner, UINT command, const Table& table) {
    desk::runGuarded(owner, [&] {
        if (command == kCopyCommand) {
            copyTableToClipboard(owner, table);
        } else if (command == kSaveCsvCommand) {
            if (auto path = askCsvFileName(owner)) writeCsvFile(*path, table);
        }
    });
}

void copyTableToClipboard(HWND owner, const Table& table) {
    std::wstring text = desk::toWide(tabSeparatedText(table));
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory) throw std::bad_alloc();
    if (void* p = GlobalLock(memory)) {
        std::memcpy(p, text.c_str(), bytes);
        GlobalUnlock(memory);
    }
    if (!openClipboard(owner)) {
        GlobalFree(memory);
        throw base::Error(kClipboardBusy);
    }
    EmptyClipboard();
    const bool given = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;  // then the system owns it
    CloseClipboard();
    if (!given) {
        GlobalFree(memory);
        throw base::Error(kClipboardBusy);
    }
}

std::optional<std::filesystem::path> askCsvFileName(HWND owner) {
    std::wstring file = desk::toWide(kCsvDefaultName);
    file.resize(32768, L'\0');
    const std::wstring filter = csvFilter();
    const std::wstring title = desk::toWide(kSaveCsvTitle);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrTitle = title.c_str();
    ofn.lpstrDefExt = L"csv";
    ofn.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetSaveFileNameW(&ofn)) return std::nullopt;
    file.resize(wcslen(file.c_str()));
    return std::filesystem::path(file);
}

void writeCsvFile(const std::filesystem::path& path, const Table& table) {
    base::writeFileAtomically(path, csvFileBytes(table));
}

}  // namespace scale::win32
