#include "ui/get_dir_dlg.h"

#include "base/files.h"
#include "base/utf8.h"
#include "desk/win32/wide.h"
#include "ui/controls.h"
#include "ui/get_dir_dlg_ids.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace ui {

namespace fs = std::filesystem;

namespace {

// No system box for a drive that is not ready while the lists look at it.
class QuietErrors {
public:
    QuietErrors() : old_(SetErrorMode(SEM_FAILCRITICALERRORS)) {}
    ~QuietErrors() { SetErrorMode(old_); }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    UINT old_;
};

bool isFolder(const std::string& path) {
    if (path.empty()) return false;
    QuietErrors quiet;
    std::error_code ec;
    return fs::is_directory(base::pathFromUtf8(path), ec);
}

// The full path without a trailing separator, except at a drive's root ("C:\").
std::wstring fullPath(const std::string& folder) {
    std::wstring wide = desk::toWide(folder);
    DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (n == 0) return wide;
    std::wstring full(n, L'\0');
    n = GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
    full.resize(n);
    while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
    return full;
}

std::vector<std::string> subfolders(const std::wstring& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW data;
    std::wstring pattern = folder + (folder.back() == L'\\' ? L"*" : L"\\*");
    HANDLE find = FindFirstFileW(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        std::wstring name = data.cFileName;
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name == L"." || name == L"..") continue;
        // Like the file dialogs: hidden and system folders are not offered.
        if (data.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) continue;
        names.push_back(desk::fromWide(name));
    } while (FindNextFileW(find, &data));
    FindClose(find);
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return base::compareNoCase(a, b) < 0; });
    return names;
}

constexpr const char* kIndent = "  ";

}  // namespace

TGetDirDlg::TGetDirDlg() : Dialog(IDD_GetDirDlg) {}

std::string TGetDirDlg::ChooseFolder(HWND owner, const std::string& caption,
                                     const std::string& initialFolder) {
    caption_ = caption;
    initial_ = initialFolder;
    answer_ = isFolder(initialFolder) ? initialFolder : programFolder();
    showModal(owner);
    return answer_;
}

bool TGetDirDlg::onInit() {
    FormCreate();  // inside the error dispatcher of the dialog base
    return true;
}

void TGetDirDlg::FormCreate() {
    centreOnScreen(window_);
    setText(window_, caption_);
    fillDrives();
    if (!openFolder(answer_)) openFolder(programFolder());
}

void TGetDirDlg::OKBtnClick() {
    answer_ = directory_;
    end(IDOK);
}

void TGetDirDlg::CancelBtnClick() {
    answer_ = initial_;
    end(IDCANCEL);
}

void TGetDirDlg::DriveComboBox1Change() {
    int i = comboIndex(GetDlgItem(window_, IDC_DriveComboBox1));
    if (i < 0 || i >= static_cast<int>(drives_.size()) || !openFolder(drives_[static_cast<std::size_t>(i)]))
        openFolder(directory_);  // a drive that is not ready: stay where we were
}

void TGetDirDlg::DirectoryListBox1DblClick() {
    LRESULT i = SendDlgItemMessageW(window_, IDC_DirectoryListBox1, LB_GETCURSEL, 0, 0);
    if (i == LB_ERR || i >= static_cast<LRESULT>(entries_.size())) return;
    openFolder(entries_[static_cast<std::size_t>(i)]);
}

void TGetDirDlg::fillDrives() {
    drives_.clear();
    std::vector<std::string> labels;
    wchar_t buf[512];
    DWORD n = GetLogicalDriveStringsW(511, buf);
    for (const wchar_t* p = buf; n > 0 && p < buf + n && *p; p += wcslen(p) + 1) {
        std::wstring root = p;
        drives_.push_back(desk::fromWide(root));
        std::wstring label = root.substr(0, 2);
        for (wchar_t& c : label) c = static_cast<wchar_t>(towlower(c));
        // Only fixed drives are asked for their volume name: the others may not be ready.
        if (GetDriveTypeW(root.c_str()) == DRIVE_FIXED) {
            QuietErrors quiet;
            wchar_t volume[MAX_PATH + 1] = {};
            if (GetVolumeInformationW(root.c_str(), volume, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0) &&
                volume[0])
                label += L" [" + std::wstring(volume) + L"]";
        }
        labels.push_back(desk::fromWide(label));
    }
    setComboItems(GetDlgItem(window_, IDC_DriveComboBox1), labels, -1);
}

bool TGetDirDlg::openFolder(const std::string& folder) {
    if (!isFolder(folder)) return false;
    std::wstring full = fullPath(folder);
    QuietErrors quiet;

    // The path from the root down: "C:\", "C:\a", "C:\a\b".
    std::vector<std::string> entries;
    std::vector<std::string> texts;
    std::size_t rootEnd = full.find(L'\\');
    if (rootEnd == std::wstring::npos) return false;
    if (full.compare(0, 2, L"\\\\") == 0) {  // \\server\share\...
        rootEnd = full.find(L'\\', 2);
        rootEnd = rootEnd == std::wstring::npos ? full.size() : full.find(L'\\', rootEnd + 1);
        if (rootEnd == std::wstring::npos) rootEnd = full.size();
    }
    std::wstring root = full.substr(0, std::min(rootEnd + 1, full.size()));
    entries.push_back(desk::fromWide(root));
    texts.push_back(desk::fromWide(root));
    std::size_t level = 1;
    for (std::size_t start = root.size(); start < full.size(); ++level) {
        std::size_t end = full.find(L'\\', start);
        if (end == std::wstring::npos) end = full.size();
        std::string indent;
        for (std::size_t i = 0; i < level; ++i) indent += kIndent;
        entries.push_back(desk::fromWide(full.substr(0, end)));
        texts.push_back(indent + desk::fromWide(full.substr(start, end - start)));
        start = end + 1;
    }
    std::size_t open = entries.size() - 1;
    std::string indent;
    for (std::size_t i = 0; i < level; ++i) indent += kIndent;
    std::string base = desk::fromWide(full);
    for (const std::string& name : subfolders(full)) {
        entries.push_back(base + (base.back() == '\\' ? "" : "\\") + name);
        texts.push_back(indent + name);
    }

    HWND list = GetDlgItem(window_, IDC_DirectoryListBox1);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& t : texts) {
        std::wstring wide = desk::toWide(t);
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    }
    SendMessageW(list, LB_SETCURSEL, open, 0);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    entries_ = std::move(entries);
    directory_ = base;

    int drive = -1;
    for (std::size_t i = 0; i < drives_.size(); ++i)
        if (base::equalsNoCase(drives_[i], desk::fromWide(root))) drive = static_cast<int>(i);
    setComboIndex(GetDlgItem(window_, IDC_DriveComboBox1), drive);
    return true;
}

INT_PTR TGetDirDlg::onMessage(UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDC_OKBtn: OKBtnClick(); return TRUE;
                case IDC_CancelBtn: CancelBtnClick(); return TRUE;
                case IDC_DriveComboBox1:
                    if (HIWORD(wParam) == CBN_SELCHANGE) DriveComboBox1Change();
                    return TRUE;
                case IDC_DirectoryListBox1:
                    if (HIWORD(wParam) == LBN_DBLCLK) DirectoryListBox1DblClick();
                    return TRUE;
                default: return FALSE;
            }
        case WM_CLOSE:
            // The close box keeps the answer the dialog started with.
            end(IDCANCEL);
            return TRUE;
        default: return FALSE;
    }
}

}  // namespace ui
