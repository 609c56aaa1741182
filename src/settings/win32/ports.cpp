#include "settings/win32/ports.h"

#include "desk/win32/wide.h"
#include "settings/texts.h"

#include <algorithm>
#include <cwchar>
#include <optional>
#include <thread>

#include <commdlg.h>
#include <shellapi.h>
#include <winspool.h>

namespace settings::win32 {

struct Win32Printers::Listing {
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::vector<std::string> names;
    ~Listing() {
        if (done) CloseHandle(done);
    }
};

std::optional<std::vector<std::string>> Win32Printers::printerNames() {
    if (!pending_) {
        auto listing = std::make_shared<Listing>();
        if (!listing->done) return enumerate_();
        pending_ = listing;
        std::thread([listing, enumerate = enumerate_] {
            try {
                listing->names = enumerate();
            } catch (...) {
            }
            SetEvent(listing->done);
        }).detach();
    }
    const ULONGLONG until = GetTickCount64() + static_cast<ULONGLONG>(std::max(boundMs_, 0));
    for (;;) {
        ULONGLONG now = GetTickCount64();
        DWORD left = now < until ? static_cast<DWORD>(until - now) : 0;
        DWORD r = MsgWaitForMultipleObjects(1, &pending_->done, FALSE, left, QS_SENDMESSAGE | QS_PAINT);
        if (r == WAIT_OBJECT_0) break;
        if (r != WAIT_OBJECT_0 + 1) return std::nullopt;  // past the bound
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        for (int n = 0; n < 64 && PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++n)
            DispatchMessageW(&msg);
    }
    std::vector<std::string> names = std::move(pending_->names);
    pending_.reset();
    return names;
}

std::vector<std::string> enumeratePrinters() {
    std::vector<std::string> names;
    const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD needed = 0, count = 0;
    EnumPrintersW(flags, nullptr, 4, nullptr, 0, &needed, &count);
    if (needed == 0) return names;
    std::vector<BYTE> buffer(needed);
    if (!EnumPrintersW(flags, nullptr, 4, buffer.data(), needed, &needed, &count)) return names;
    const auto* info = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        if (info[i].pPrinterName) names.push_back(desk::fromWide(info[i].pPrinterName));
    return names;
}

namespace {

std::optional<DWORD> registryNumber(HKEY hive, const std::wstring& key, const wchar_t* value) {
    DWORD data = 0;
    DWORD size = sizeof data;
    if (RegGetValueW(hive, key.c_str(), value, RRF_RT_REG_DWORD, nullptr, &data, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return data;
}

// The user (or a policy) has told Windows to remove deleted files at once, for every drive or for
// the volume whose root this is: the shell's "recycle" then deletes for good.
bool recycleBinOff(const std::wstring& root) {
    const std::wstring policy = L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
    for (HKEY hive : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
        if (registryNumber(hive, policy, L"NoRecycleFiles").value_or(0) != 0) return true;
    wchar_t volume[MAX_PATH + 1] = {};
    if (!GetVolumeNameForVolumeMountPointW(root.c_str(), volume, MAX_PATH)) return false;
    // "\\?\Volume{GUID}\": the recycle bin keeps its settings under the GUID.
    const std::wstring name(volume);
    const std::size_t open = name.find(L'{');
    const std::size_t close = name.find(L'}');
    if (open == std::wstring::npos || close == std::wstring::npos || close < open) return false;
    const std::wstring key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\BitBucket\\Volume\\" +
                             name.substr(open, close - open + 1);
    if (registryNumber(HKEY_CURRENT_USER, key, L"NukeOnDelete").value_or(0) != 0) return true;
    return registryNumber(HKEY_CURRENT_USER, key, L"MaxCapacity") == DWORD{0};
}

}  // namespace

bool ShellRecycler::canRecycle(const std::filesystem::path& file) {
    // The root of the file's volume: a drive, a mounted folder, or the share of a UNC path (remote).
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(file, ec);
    std::wstring root(MAX_PATH + 1, L'\0');
    if (!GetVolumePathNameW(full.c_str(), root.data(), MAX_PATH)) root = full.root_path().wstring();
    root.resize(std::wcslen(root.c_str()));
    return GetDriveTypeW(root.c_str()) == DRIVE_FIXED && !recycleBinOff(root);
}

bool ShellRecycler::recycle(const std::filesystem::path& file) {
    // The shell wants a list of paths, each ended by a zero, the list by a second one.
    std::wstring from = file.wstring();
    from.push_back(L'\0');
    from.push_back(L'\0');
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
    return SHFileOperationW(&op) == 0 && !op.fAnyOperationsAborted;
}

std::optional<std::string> Win32SettingDialogs::chooseAcadProgram(const std::string& preset) {
    // "AutoCAD実行ﾌｧｲﾙ|*.exe" as the dialog wants it: description, zero, pattern, zero, zero.
    std::wstring filter = desk::toWide(kAcadExeFilter);
    for (wchar_t& c : filter)
        if (c == L'|') c = L'\0';
    filter.push_back(L'\0');
    std::wstring file = desk::toWide(preset);
    file.resize(std::max<std::size_t>(file.size() + 1, 32768), L'\0');
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner_.window();
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&ofn)) return std::nullopt;
    return desk::fromWide(file.c_str());
}

std::string Win32SettingDialogs::chooseFolder(const std::string& caption, const std::string& initialFolder) {
    return getDirDlg_.ChooseFolder(owner_.window(), caption, initialFolder);
}

void Win32SettingDialogs::showSaveLoad(SaveLoadLogic& dialog) {
    saveLoadDlg_.ShowModal(owner_.window(), dialog);
}

void Win32PaperWindows::showPageSize(PageSizeFormLogic& form) { pageSize_.ShowModal(owner_.window(), form); }

void Win32PaperWindows::showAddSetting(AddSettingLogic& form) {
    addSetting_.ShowModal(owner_.window(), form);
}

}  // namespace settings::win32
