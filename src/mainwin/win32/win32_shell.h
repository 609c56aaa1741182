// The shell's part in the drawing tree on Windows: shortcut targets through the shell link object,
// and the small file-type icons that go into ImageList1.
#pragma once

#include "mainwin/ports.h"
#include "ui/dialog.h"

#include <windows.h>
#include <commctrl.h>

#include <future>
#include <map>
#include <string>

namespace mainwin::win32 {

class Win32Shell : public ShellPort {
public:
    // `owner`: the main window, owner of any window Resolve shows (its handle is read at each call: the
    // shell is made before the window).
    explicit Win32Shell(const ui::Dialog& owner) : owner_(owner) {}
    ~Win32Shell() override;
    Win32Shell(const Win32Shell&) = delete;
    Win32Shell& operator=(const Win32Shell&) = delete;
    // ImageList1, once the window made it.
    void setImages(HIMAGELIST images) { images_ = images; }

    // IShellLink: load (read access), Resolve with SLR_ANY_MATCH, GetPath with SLGP_SHORTPATH into
    // 260 characters.  Empty when any step fails.
    std::string ResolveShortcut(const std::string& shortcutPath) override;
    // SHGetFileInfo (small icon by file type, the file need not exist) appended to ImageList1.
    int AddFileIcon(const std::string& path) override;
    // At the start of a drop: the drawings' icons are asked for on threads of their own, and the next
    // AddFileIcon of each kind takes that answer.  The first asking loads the shell and builds its
    // image list (about a tenth of a second under Wine), which so overlaps the drop's unpacking and
    // listing instead of following them.
    void prefetchDrawingIcons();

private:
    const ui::Dialog& owner_;
    HIMAGELIST images_ = nullptr;
    std::map<std::wstring, std::future<HICON>> prefetched_;  // by lower-case extension
};

// The folder picture for index 0 of ImageList1 (the caller destroys it).
HICON folderIcon();

}  // namespace mainwin::win32
