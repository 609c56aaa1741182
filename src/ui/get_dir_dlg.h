// TGetDirDlg: the program's own folder dialog, a drive list bound to a directory list whose open
// folder is the answer.  Each ChooseFolder shows it modally, a new window every time.
//
// The directory list shows the open folder's path from the drive's root down, one entry per level,
// followed by its subfolders; a double click opens an entry, and picking a drive opens its root.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ui {

class TGetDirDlg {
public:
    explicit TGetDirDlg(HWND owner = nullptr) : owner_(owner) {}
    void setOwner(HWND owner) { owner_ = owner; }

    // Shows the dialog with this caption.  OK: the folder the list shows; Cancel: `initialFolder`
    // exactly as passed; the close box: the folder the dialog started with (`initialFolder` when it
    // is an existing folder, the program folder otherwise).
    std::string ChooseFolder(const std::string& caption, const std::string& initialFolder);

    // Event handlers.
    void FormCreate(HWND window);
    void OKBtnClick();
    void CancelBtnClick();
    void DriveComboBox1Change();
    void DirectoryListBox1DblClick();

    // While shown: the folder the directory list shows.
    const std::string& directory() const { return directory_; }
    HWND window() const { return window_; }

private:
    static INT_PTR CALLBACK dialogProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    INT_PTR handle(UINT msg, WPARAM wParam);
    // Shows `folder` in both lists; false (nothing changed) when it is not an existing folder.
    bool openFolder(const std::string& folder);
    void fillDrives();

    HWND owner_;
    HWND window_ = nullptr;
    std::string caption_;
    std::string initial_;
    std::string answer_;
    std::string directory_;
    std::vector<std::string> entries_;  // full path of each directory list entry
    std::vector<std::string> drives_;   // root of each drive list entry ("C:\")
};

}  // namespace ui
