#include "mainwin/win32/folder_dialogs.h"

#include "desk/win32/win32_desktop.h"
#include "ui/browse_for_folder.h"

namespace mainwin::win32 {

std::string Win32FolderDialogs::ChooseFolder(desk::Hwnd owner, const std::string& caption,
                                             const std::string& initialFolder) {
    return getDirDlg_.ChooseFolder(desk::toHwnd(owner), caption, initialFolder);
}

bool Win32FolderDialogs::BrowseForFolder(desk::Hwnd owner, const std::string& title,
                                         const std::string& rootDisplayName, std::string& folder) {
    return ui::BrowseForFolder(desk::toHwnd(owner), title, rootDisplayName, folder);
}

}  // namespace mainwin::win32
