#include "ui/browse_for_folder.h"

#include "base/files.h"
#include "desk/win32/wide.h"

#include <objbase.h>
#include <shlobj.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace ui {

namespace {

bool isFolder(const std::string& path) {
    if (path.empty()) return false;
    UINT old = SetErrorMode(SEM_FAILCRITICALERRORS);
    std::error_code ec;
    bool yes = std::filesystem::is_directory(base::pathFromUtf8(path), ec);
    SetErrorMode(old);
    return yes;
}

// Selects the preset folder once the browser is up.
int CALLBACK browseCallback(HWND window, UINT msg, LPARAM, LPARAM data) {
    if (msg == BFFM_INITIALIZED && data) SendMessageW(window, BFFM_SETSELECTIONW, TRUE, data);
    return 0;
}

// The thread's enabled, visible top-level windows are disabled while the browser is modal, as a
// modal window of the program would do, and enabled again afterwards.
class DisabledWindows {
public:
    DisabledWindows() { EnumThreadWindows(GetCurrentThreadId(), disable, reinterpret_cast<LPARAM>(&windows_)); }
    ~DisabledWindows() {
        for (HWND w : windows_) EnableWindow(w, TRUE);
    }
    DisabledWindows(const DisabledWindows&) = delete;
    DisabledWindows& operator=(const DisabledWindows&) = delete;

private:
    static BOOL CALLBACK disable(HWND w, LPARAM list) {
        if (IsWindowVisible(w) && IsWindowEnabled(w)) {
            EnableWindow(w, FALSE);
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
        }
        return TRUE;
    }
    std::vector<HWND> windows_;
};

// The root display name as an item identifier; null (the desktop) when the shell cannot parse it.
LPITEMIDLIST parseRoot(HWND owner, const std::string& rootDisplayName) {
    if (rootDisplayName.empty()) return nullptr;
    IShellFolder* desktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&desktop)) || !desktop) return nullptr;
    std::wstring name = desk::toWide(rootDisplayName);
    LPITEMIDLIST root = nullptr;
    ULONG eaten = 0;
    if (FAILED(desktop->ParseDisplayName(owner, nullptr, name.data(), &eaten, &root, nullptr))) root = nullptr;
    desktop->Release();
    return root;
}

}  // namespace

bool BrowseForFolder(HWND owner, const std::string& title, const std::string& rootDisplayName, std::string& folder) {
    if (!isFolder(folder)) folder.clear();
    // COM on this thread for the shell's browser (a second initialisation is harmless).
    HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    wchar_t displayName[MAX_PATH] = {};
    LPITEMIDLIST root = parseRoot(owner, rootDisplayName);
    std::wstring wideTitle = desk::toWide(title);
    std::wstring preset = desk::toWide(folder);

    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.pidlRoot = root;
    info.pszDisplayName = displayName;
    info.lpszTitle = wideTitle.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_NEWDIALOGSTYLE;
    if (!preset.empty()) {
        info.lpfn = browseCallback;
        info.lParam = reinterpret_cast<LPARAM>(preset.c_str());
    }

    LPITEMIDLIST chosen = nullptr;
    {
        DisabledWindows disabled;
        UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
        chosen = SHBrowseForFolderW(&info);
        SetErrorMode(oldMode);
    }
    bool result = false;
    if (chosen) {
        wchar_t path[MAX_PATH] = {};
        if (SHGetPathFromIDListW(chosen, path)) {
            folder = desk::fromWide(path);
            result = true;
        }
        CoTaskMemFree(chosen);
    }
    if (root) CoTaskMemFree(root);
    if (SUCCEEDED(com)) CoUninitialize();
    return result;
}

}  // namespace ui
