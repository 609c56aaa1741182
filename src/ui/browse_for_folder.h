// The shell's folder browser (SHBrowseForFolder) as the program uses it: a title above the tree, the
// tree rooted at a display name ("ﾏｲ ｺﾝﾋﾟｭｰﾀ"; the desktop when the shell does not know the name), an
// edit box, and a folder to preselect.
#pragma once

#include <windows.h>

#include <string>

namespace ui {

// `folder` in: the folder to preselect (emptied first when it is not an existing folder); out: the
// chosen folder.  True when the user chose one; false after a cancel.  The program's other windows
// are disabled while the browser shows; `owner` owns it (may be null).
bool BrowseForFolder(HWND owner, const std::string& title, const std::string& rootDisplayName, std::string& folder);

}  // namespace ui
