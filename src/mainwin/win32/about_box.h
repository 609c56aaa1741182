// TAboutBox: the version information dialog ("Dravex バージョン情報"), modal, closed by its OK button.
#pragma once

#include "ui/dialog.h"

#include <windows.h>

namespace mainwin::win32 {

class TAboutBox : public ui::Dialog {
public:
    TAboutBox();

    // Shows the dialog modally over `owner` until OK (or Esc, or the close box).
    void ShowModal(HWND owner);

protected:
    bool onInit() override;
    INT_PTR onMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace mainwin::win32
