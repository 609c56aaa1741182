#include "plot/win32/scale_uncorrect_dlg.h"

#include "desk/win32/dispatch.h"
#include "desk/win32/wide.h"
#include "plot/win32/scale_uncorrect_dlg_ids.h"

namespace plot::win32 {

TScaleUnCorrectDlg::~TScaleUnCorrectDlg() {
    if (nameFont_) DeleteObject(nameFont_);
}

ScaleDialogsUi::UncorrectAnswer TScaleUnCorrectDlg::ShowModal() {
    choice_ = {};
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ScaleUnCorrectDlg), owner_, dialogProc,
                    reinterpret_cast<LPARAM>(this));
    window_ = nullptr;
    // Once the dialog is gone: while it is being destroyed the system may still rearrange its owner.
    FormDestroy();
    return choice_;
}

void TScaleUnCorrectDlg::FormCreate(HWND window) {
    window_ = window;
    nameFont_ = ui::createNameFont();
    HWND name = GetDlgItem(window, IDC_ScaleDwgNameLabel);
    SendMessageW(name, WM_SETFONT, reinterpret_cast<WPARAM>(nameFont_), FALSE);
    SetWindowTextW(name, desk::toWide(fileName_).c_str());
    SetDlgItemTextW(window, IDC_ScaleLabel, desk::toWide(scaleAnswer_).c_str());
    CheckDlgButton(window, IDC_AnotherCheckBox, BST_UNCHECKED);
    others_.lower(window);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TScaleUnCorrectDlg::FormDestroy() { others_.restore(); }

void TScaleUnCorrectDlg::FreeScaleBtnClick() { close(ScaleChoice::Fit); }

void TScaleUnCorrectDlg::ScaleBtnClick() { close(ScaleChoice::Scale); }

void TScaleUnCorrectDlg::PrintCancelBtnClick() { close(ScaleChoice::Cancel); }

void TScaleUnCorrectDlg::close(ScaleChoice choice) {
    choice_.choice = choice;
    if (!window_) return;
    choice_.sameForOthers = IsDlgButtonChecked(window_, IDC_AnotherCheckBox) == BST_CHECKED;
    EndDialog(window_, static_cast<INT_PTR>(choice));
}

INT_PTR CALLBACK TScaleUnCorrectDlg::dialogProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) SetWindowLongPtrW(window, DWLP_USER, lParam);
    auto* self = reinterpret_cast<TScaleUnCorrectDlg*>(GetWindowLongPtrW(window, DWLP_USER));
    if (!self) return FALSE;
    if (msg == WM_INITDIALOG) {
        desk::guarded(window, [&] { self->FormCreate(window); });
        return TRUE;
    }
    return self->handle(msg, wParam);
}

INT_PTR TScaleUnCorrectDlg::handle(UINT msg, WPARAM wParam) {
    switch (msg) {
        case WM_COMMAND:
            if (HIWORD(wParam) != BN_CLICKED) return FALSE;
            switch (LOWORD(wParam)) {
                case IDC_ScaleFreeScaleBtn: desk::guarded(window_, [&] { FreeScaleBtnClick(); }); return TRUE;
                case IDC_ScaleBtn: desk::guarded(window_, [&] { ScaleBtnClick(); }); return TRUE;
                case IDC_ScalePrintCancelBtn:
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
