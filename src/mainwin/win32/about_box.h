// TAboutBox: the version information dialog ("Dravex バージョン情報"), modal, closed by its OK button.
#pragma once

#include <windows.h>

namespace mainwin::win32 {

class TAboutBox {
public:
    explicit TAboutBox(HWND owner = nullptr) : owner_(owner) {}
    void setOwner(HWND owner) { owner_ = owner; }

    // Shows the dialog modally until OK (or Esc, or the close box).
    void ShowModal();

    HWND window() const { return window_; }

private:
    static INT_PTR CALLBACK dialogProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

    HWND owner_;
    HWND window_ = nullptr;
};

}  // namespace mainwin::win32
