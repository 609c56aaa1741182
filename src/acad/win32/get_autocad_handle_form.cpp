#include "acad/win32/get_autocad_handle_form.h"

#include "acad/texts.h"
#include "acad/win32/get_autocad_handle_form_ids.h"
#include "desk/win32/dispatch.h"
#include "desk/win32/wide.h"

namespace acad::win32 {

ReacquireChoice TGetAutoCADHandleForm::AskGeneration() {
    answer_.begin();
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_GetAutoCADHandleForm), owner_, dialogProc,
                    reinterpret_cast<LPARAM>(this));
    window_ = nullptr;
    return answer_.answer();
}

void TGetAutoCADHandleForm::FormCreate(HWND window) {
    window_ = window;
    std::string memo;
    for (const char* line : kReacquireMemoLines) {
        if (!memo.empty()) memo += "\r\n";
        memo += line;
    }
    SetDlgItemTextW(window, IDC_Memo1, desk::toWide(memo).c_str());
    // Above every other window, also when the owner is not topmost.
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TGetAutoCADHandleForm::GetAcad2000ButtonClick() {
    answer_.GetAcad2000ButtonClick();
    close();
}

void TGetAutoCADHandleForm::GetAcad2004ButtonClick() {
    answer_.GetAcad2004ButtonClick();
    close();
}

void TGetAutoCADHandleForm::CancelButtonClick() {
    answer_.CancelButtonClick();
    close();
}

void TGetAutoCADHandleForm::close() {
    if (window_) EndDialog(window_, 0);
}

INT_PTR CALLBACK TGetAutoCADHandleForm::dialogProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) SetWindowLongPtrW(window, DWLP_USER, lParam);
    auto* self = reinterpret_cast<TGetAutoCADHandleForm*>(GetWindowLongPtrW(window, DWLP_USER));
    if (!self) return FALSE;
    if (msg == WM_INITDIALOG) {
        desk::guarded(window, [&] { self->FormCreate(window); });
        return TRUE;
    }
    return self->handle(msg, wParam, lParam);
}

INT_PTR TGetAutoCADHandleForm::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND:
            if (HIWORD(wParam) != BN_CLICKED) return FALSE;
            switch (LOWORD(wParam)) {
                case IDC_GetAcad2000Button: desk::guarded(window_, [&] { GetAcad2000ButtonClick(); }); return TRUE;
                case IDC_GetAcad2004Button: desk::guarded(window_, [&] { GetAcad2004ButtonClick(); }); return TRUE;
                case IDC_CancelButton: desk::guarded(window_, [&] { CancelButtonClick(); }); return TRUE;
                case IDCANCEL: close(); return TRUE;  // Esc or the close box: the answer stays Cancel
                default: return FALSE;
            }
        case WM_CTLCOLORSTATIC:
            // The memo is read-only text on the button face.
            if (reinterpret_cast<HWND>(lParam) == GetDlgItem(window_, IDC_Memo1)) {
                SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
                return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace acad::win32
