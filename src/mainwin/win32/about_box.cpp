#include "mainwin/win32/about_box.h"

#include "mainwin/win32/about_box_ids.h"
#include "ui/controls.h"

namespace mainwin::win32 {

void TAboutBox::ShowModal() {
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_AboutBox), owner_, dialogProc,
                    reinterpret_cast<LPARAM>(this));
    window_ = nullptr;
}

INT_PTR CALLBACK TAboutBox::dialogProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        reinterpret_cast<TAboutBox*>(lParam)->window_ = window;
        ui::useDesignedScale(window, true);
        ui::centreOnScreen(window);
        return TRUE;
    }
    // OK, Enter, Esc and the close box all close it; nothing else happens here.
    if (msg == WM_COMMAND && (LOWORD(wParam) == IDC_OKButton || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(window, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

}  // namespace mainwin::win32
