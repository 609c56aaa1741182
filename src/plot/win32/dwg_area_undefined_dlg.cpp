#include "plot/win32/dwg_area_undefined_dlg.h"

#include "desk/win32/wide.h"
#include "plot/win32/dwg_area_undefined_dlg_ids.h"

namespace plot::win32 {

TDwgAreaUndefinedDlg::TDwgAreaUndefinedDlg(HWND owner, std::string fileName)
    : Dialog(IDD_DwgAreaUndefinedDlg), owner_(owner), fileName_(std::move(fileName)) {}

TDwgAreaUndefinedDlg::~TDwgAreaUndefinedDlg() {
    if (nameFont_) DeleteObject(nameFont_);
}

ScaleChoice TDwgAreaUndefinedDlg::ShowModal() {
    result_ = ScaleChoice::Cancel;
    showModal(owner_);
    // Once the dialog is gone: while it is being destroyed the system may still rearrange its owner.
    FormDestroy();
    return result_;
}

bool TDwgAreaUndefinedDlg::onInit() {
    FormCreate();  // inside the error dispatcher of the dialog base
    return true;
}

void TDwgAreaUndefinedDlg::FormCreate() {
    if (!nameFont_) nameFont_ = ui::createNameFont();
    HWND name = item(IDC_AreaDwgNameLabel);
    SendMessageW(name, WM_SETFONT, reinterpret_cast<WPARAM>(nameFont_), FALSE);
    SetWindowTextW(name, desk::toWide(fileName_).c_str());
    others_.lower(window_);
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TDwgAreaUndefinedDlg::FormDestroy() { others_.restore(); }

void TDwgAreaUndefinedDlg::FreeScaleBtnClick() { close(ScaleChoice::Fit); }

void TDwgAreaUndefinedDlg::PrintCancelBtnClick() { close(ScaleChoice::Cancel); }

void TDwgAreaUndefinedDlg::close(ScaleChoice result) {
    result_ = result;
    end(static_cast<INT_PTR>(result));
}

INT_PTR TDwgAreaUndefinedDlg::onMessage(UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
        case WM_COMMAND:
            if (HIWORD(wParam) != BN_CLICKED) return FALSE;
            switch (LOWORD(wParam)) {
                case IDC_AreaFreeScaleBtn: FreeScaleBtnClick(); return TRUE;
                case IDC_AreaPrintCancelBtn:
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
