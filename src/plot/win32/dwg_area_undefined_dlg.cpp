#include "plot/win32/dwg_area_undefined_dlg.h"

#include "desk/win32/dispatch.h"
#include "desk/win32/wide.h"
#include "plot/win32/dwg_area_undefined_dlg_ids.h"

namespace plot::win32 {

TDwgAreaUndefinedDlg::~TDwgAreaUndefinedDlg() {
    if (nameFont_) DeleteObject(nameFont_);
}

ScaleChoice TDwgAreaUndefinedDlg::ShowModal() {
    result_ = ScaleChoice::Cancel;
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_DwgAreaUndefinedDlg), owner_, dialogProc,
                    reinterpret_cast<LPARAM>(this));
    window_ = nullptr;
    // Once the dialog is gone: while it is being destroyed the system may still rearrange its owner.
    FormDestroy();
    return result_;
}

void TDwgAreaUndefinedDlg::FormCreate(HWND window) {
    window_ = window;
    nameFont_ = ui::createNameFont();
    HWND name = GetDlgItem(window, IDC_AreaDwgNameLabel);
    SendMessageW(name, WM_SETFONT, reinterpret_cast<WPARAM>(nameFont_), FALSE);
    SetWindowTextW(name, desk::toWide(fileName_).c_str());
    others_.lower(window);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TDwgAreaUndefinedDlg::FormDestroy() { others_.restore(); }

void TDwgAreaUndefinedDlg::FreeScaleBtnClick() { close(ScaleChoice::Fit); }

void TDwgAreaUndefinedDlg::PrintCancelBtnClick() { close(ScaleChoice::Cancel); }

void TDwgAreaUndefinedDlg::close(ScaleChoice result) {
    result_ = result;
    if (window_) EndDialog(window_, static_cast<INT_PTR>(result));
}

INT_PTR CALLBACK TDwgAreaUndefinedDlg::dialogProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) SetWindowLongPtrW(window, DWLP_USER, lParam);
    auto* self = reinterpret_cast<TDwgAreaUndefinedDlg*>(GetWindowLongPtrW(window, DWLP_USER));
    if (!self) return FALSE;
    if (msg == WM_INITDIALOG) {
        desk::guarded(window, [&] { self->FormCreate(window); });
        return TRUE;
    }
    return self->handle(msg, wParam);
}

INT_PTR TDwgAreaUndefinedDlg::handle(UINT msg, WPARAM wParam) {
    switch (msg) {
        case WM_COMMAND:
            if (HIWORD(wParam) != BN_CLICKED) return FALSE;
            switch (LOWORD(wParam)) {
                case IDC_AreaFreeScaleBtn: desk::guarded(window_, [&] { FreeScaleBtnClick(); }); return TRUE;
                case IDC_AreaPrintCancelBtn:
                case IDCANCEL:  // Esc and the close box: as "印刷中止"
                    desk::guarded(window_, [&] { PrintCancelBtnClick(); });
                    return TRUE;
                default: return FALSE;
            }
        default:
            return FALSE;
    }
}

}  // namespace plot::win32
