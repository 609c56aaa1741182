#include "mainwin/win32/list_file_dialogs.h"

#include "desk/win32/wide.h"
#include "desk/win32/win32_desktop.h"
#include "mainwin/texts.h"

// commdlg.h wants windows.h before it.
#include <windows.h>

#include <commdlg.h>

#include <cwchar>
#include <string>

namespace mainwin::win32 {

namespace {

// lpstrFilter: pairs of name and pattern, each ending with a zero, the list with a second zero.
std::wstring listFilter() {
    return desk::toWide(kListFilterName) + L'\0' + L"*.txt" + L'\0' + desk::toWide(kAllFilesFilterName) +
           L'\0' + L"*.*" + L'\0';
}

}  // namespace

std::optional<std::filesystem::path> Win32ListFileDialogs::AskListFileToSave(desk::Hwnd owner) {
    return ask(owner, true);
}

std::optional<std::filesystem::path> Win32ListFileDialogs::AskListFileToLoad(desk::Hwnd owner) {
    return ask(owner, false);
}

std::optional<std::filesystem::path> Win32ListFileDialogs::ask(desk::Hwnd owner, bool save) {
    std::wstring file;
    if (save) file = last_.empty() ? desk::toWide(kListDefaultName) : last_.wstring();
    file.resize(32768, L'\0');
    const std::wstring folder = last_.parent_path().wstring();
    const std::wstring filter = listFilter();
    const std::wstring title = desk::toWide(save ? kListSaveTitle : kListLoadTitle);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = desk::toHwnd(owner);
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    ofn.lpstrTitle = title.c_str();
    ofn.lpstrDefExt = L"txt";
    ofn.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    if (!(save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn))) return std::nullopt;
    file.resize(std::wcslen(file.c_str()));
    last_ = std::filesystem::path(file);
    return last_;
}

}  // namespace mainwin::win32
