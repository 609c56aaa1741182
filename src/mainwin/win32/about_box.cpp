#include "mainwin/win32/about_box.h"

#include "mainwin/win32/about_box_ids.h"
#include "ui/controls.h"

namespace mainwin::win32 {

TAboutBox::TAboutBox() : Dialog(IDD_AboutBox) {}

void TAboutBox::ShowModal(HWND owner) { showModal(owner); }

bool TAboutBox::onInit() {
    ui::centreOnScreen(window_);
    return true;
}

INT_PTR TAboutBox::onMessage(UINT msg, WPARAM wParam, LPARAM) {
    // OK, Enter, Esc and the close box all close it; nothing else happens here.
    if (msg == WM_COMMAND && (LOWORD(wParam) == IDC_OKButton || LOWORD(wParam) == IDCANCEL)) {
        end(LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

}  // namespace mainwin::win32
