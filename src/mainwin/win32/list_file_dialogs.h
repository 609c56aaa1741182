// The main window's drawing list file dialogs on the standard Save and Open dialogs (comdlg32).  The
// file last chosen in either is where the next one starts, for the program's run.
#pragma once

#include "mainwin/ports.h"

#include <filesystem>
#include <optional>

namespace mainwin::win32 {

class Win32ListFileDialogs : public ListFileDialogs {
public:
    // "一覧を保存": the last file chosen, else "図面一覧.txt"; ".txt" added to a name without an
    // extension; asks before it replaces a file.
    std::optional<std::filesystem::path> AskListFileToSave(desk::Hwnd owner) override;
    // "一覧を読み込む": an existing file, from the folder of the last file chosen.
    std::optional<std::filesystem::path> AskListFileToLoad(desk::Hwnd owner) override;

private:
    std::optional<std::filesystem::path> ask(desk::Hwnd owner, bool save);

    std::filesystem::path last_;
};

}  // namespace mainwin::win32
