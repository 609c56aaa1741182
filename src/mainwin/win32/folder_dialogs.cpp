#include "mainwin/win32/folder_dialogs.h"

#include "ui/browse_for_folder.h"

namespace mainwin::win32 {

std::string Win32FolderDialogs::ChooseFolder(const std::string& caption, const std::string& initialFolder) {
    return getDirDlg_.ChooseFolder(owner_, caption, initialFolder);
}

bool Win32FolderDialogs::BrowseForFolder(const std::string& title, const std::string& rootDisplayName,
                                         std::string& folder) {
    return ui::BrowseForFolder(owner_, title, rootDisplayName, folder);
}

}  // namespace mainwin::win32
