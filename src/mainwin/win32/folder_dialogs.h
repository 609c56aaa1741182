// The main window's folder dialogs port on the shared dialogs of src/ui: TGetDirDlg (ChooseFolder) and
// the shell's folder browser (BrowseForFolder).
#pragma once

#include "mainwin/ports.h"
#include "ui/get_dir_dlg.h"

#include <windows.h>

namespace mainwin::win32 {

class Win32FolderDialogs : public FolderDialogs {
public:
    // `getDirDlg`: the program's TGetDirDlg, created at start.
    explicit Win32FolderDialogs(ui::TGetDirDlg& getDirDlg) : getDirDlg_(getDirDlg) {}

    std::string ChooseFolder(desk::Hwnd owner, const std::string& caption,
                             const std::string& initialFolder) override;
    bool BrowseForFolder(desk::Hwnd owner, const std::string& title, const std::string& rootDisplayName,
                         std::string& folder) override;

private:
    ui::TGetDirDlg& getDirDlg_;
};

}  // namespace mainwin::win32
