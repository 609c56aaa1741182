#include "plot/win32/scale_uncorrect_dlg.h"

#include "desk/win32/wide.h"
#include "plot/win32/scale_uncorrect_dlg_ids.h"

namespace plot::win32 {

TScaleUnCorrectDlg::TScaleUnCorrectDlg(HWND owner, std::string fileName, std::string scaleAnswer)
    : Dialog(IDD_ScaleUnCorrectDlg),
      owner_(owner),
      fileName_(std::move(fileName)),
      scaleAnswer_(std::move(scaleAnswer)) {}

TScaleUnCorrectDlg::~TScaleUnCorrectDlg() {
    if (nameFont_) DeleteObject(nameFont_);
}

ScaleDialogsUi::UncorrectAnswer TScaleUnCorrectDlg::ShowModal() {
    choice_ = {};
    showModal(owner_);
    // Once the dialog is gone: while it is being destroyed the system may still rearrange its owner.
    FormDestroy();
    return choice_;
}

bool TScaleUnCorrectDlg::onInit() {
    FormCreate();  // inside the error dispatcher of the dialog base
    return true;
}

void TScaleUnCorrectDlg::FormCreate() {
    if (!nameFont_) nameFont_ = ui::createNameFont();
    HWND name = item(IDC_ScaleDwgNameLabel);
    SendMessageW(name, WM_SETFONT, reinterpret_cast<WPARAM>(nameFont_), FALSE);
    SetWindowTextW(name, desk::toWide(fileName_).c_str());
    SetDlgItemTextW(window_, IDC_ScaleLabel, desk::toWide(scaleAnswer_).c_str());
    CheckDlgButton(window_, IDC_AnotherCheckBox, BST_UNCHECKED);
    others_.lower(window_);
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TScaleUnCorrectDlg::FormDestroy() { others_.restore(); }

void TScaleUnCorrectDlg::FreeScaleBtnClick() { close(ScaleChoice::Fit); }

void TScaleUnCorrectDlg::ScaleBtnClick() { close(ScaleChoice::Scale); }

void TScaleUnCorrectDlg::PrintCancelBtnClick() { close(ScaleChoice::Cancel); }

void TScaleUnCorrectDlg::close(ScaleChoice choice) {
    choice_.choice = choice;
    if (!window_) return;
    choice_.sameForOthers = IsDlgButtonChecked(window_, IDC_AnotherCheckBox) == BST_CHECKED;
    end(static_cast<INT_PTR>(choice));
}

INT_PTR TScaleUnCorrectDlg::onMessage(UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
        case WM_COMMAND:
            if (HIWORD(wParam) != BN_CLICKED) return FALSE;
            switch (LOWORD(wParam)) {
                case IDC_ScaleFreeScaleBtn: FreeScaleBtnClick(); return TRUE;
                case IDC_ScaleBtn: ScaleBtnClick(); return TRUE;
                case IDC_ScalePrintCancelBtn:
                case IDCANCEL:  // Esc and the close box: as "印刷中止"
                    PrintCancelBtnClick();
                    return TRUE;
                default: return FALSE;
            }
        default:
            return FALSE;
    }
}

}  // namespace plot::win32
