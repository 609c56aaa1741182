// TGetDirDlg: the program's own folder dialog, a drive list bound to a directory list whose open
// folder is the answer.  Each ChooseFolder shows it modally over its owner, a new window every time,
// centred on the screen.
//
// The directory list shows the open folder's path from the drive's root down, one entry per level,
// followed by its subfolders; a double click opens an entry, and picking a drive opens its root.
#pragma once

#include "ui/dialog.h"

#include <windows.h>

#include <string>
#include <vector>

namespace ui {

class TGetDirDlg : public Dialog {
public:
    TGetDirDlg();

    // Shows the dialog over `owner` with this caption.  OK: the folder the list shows; Cancel:
    // `initialFolder` exactly as passed; the close box: the folder the dialog started with
    // (`initialFolder` when it is an existing folder, the program folder otherwise).
    std::string ChooseFolder(HWND owner, const std::string& caption, const std::string& initialFolder);

    // Event handlers.
    void FormCreate();
    void OKBtnClick();
    void CancelBtnClick();
    void DriveComboBox1Change();
    void DirectoryListBox1DblClick();

    // While shown: the folder the directory list shows.
    const std::string& directory() const { return directory_; }

protected:
    bool onInit() override;
    INT_PTR onMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    // Shows `folder` in both lists; false (nothing changed) when it is not an existing folder.
    bool openFolder(const std::string& folder);
    void fillDrives();

    std::string caption_;
    std::string initial_;
    std::string answer_;
    std::string directory_;
    std::vector<std::string> entries_;  // full path of each directory list entry
    std::vector<std::string> drives_;   // root of each drive list entry ("C:\")
};

}  // namespace ui
