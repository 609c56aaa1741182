#include "settings/win32/add_setting_form.h"

#include "desk/win32/dispatch.h"
#include "settings/win32/paper_forms_ids.h"
#include "ui/controls.h"

namespace settings::win32 {

void TAddSettingForm::ShowModal(AddSettingLogic& logic) {
    logic_ = &logic;
    closing_ = false;
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_TAddSettingForm), owner_, dialogProc,
                    reinterpret_cast<LPARAM>(this));
    window_ = nullptr;
    logic_ = nullptr;
}

INT_PTR CALLBACK TAddSettingForm::dialogProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        auto* self = reinterpret_cast<TAddSettingForm*>(lParam);
        self->window_ = window;
        ui::useDesignedScale(window, true);
        desk::guarded(window, [&] { self->logic_->FormShow(); });
        SetFocus(GetDlgItem(window, IDC_PloterMemo));
        return FALSE;
    }
    auto* self = reinterpret_cast<TAddSettingForm*>(GetWindowLongPtrW(window, DWLP_USER));
    if (!self || !self->logic_ || self->closing_) return FALSE;
    if (msg == WM_COMMAND) return self->command(LOWORD(wParam), HIWORD(wParam));
    return FALSE;
}

INT_PTR TAddSettingForm::command(int id, int code) {
    switch (id) {
        case IDC_AddSettingOkBitBtn:
            if (code == BN_CLICKED) desk::guarded(window_, [&] { logic_->OkBitBtnClick(); });
            return TRUE;
        case IDC_AddSettingCancelBitBtn:
        case IDCANCEL:  // "ｷｬﾝｾﾙ", Esc, the close box
            if (code == BN_CLICKED || id == IDCANCEL)
                desk::guarded(window_, [&] { logic_->CancelBitBtnClick(); });
            return TRUE;
        default: return FALSE;
    }
}

void TAddSettingForm::close() {
    desk::guarded(window_, [&] { logic_->FormClose(); });
    closing_ = true;
    EndDialog(window_, IDOK);
}

AddSettingMemos TAddSettingForm::memos() {
    return {ui::itemText(window_, IDC_PloterMemo), ui::itemText(window_, IDC_ScaleCheckMemo),
            ui::itemText(window_, IDC_ScaleSetMemo)};
}

void TAddSettingForm::setMemos(const AddSettingMemos& m) {
    ui::setItemText(window_, IDC_PloterMemo, m.ploter);
    ui::setItemText(window_, IDC_ScaleCheckMemo, m.scaleCheck);
    ui::setItemText(window_, IDC_ScaleSetMemo, m.scaleSet);
}

base::WindowBounds TAddSettingForm::bounds() { return ui::windowBounds<base::WindowBounds>(window_); }

void TAddSettingForm::setBounds(const base::WindowBounds& b) {
    SetWindowPos(window_, nullptr, b.left, b.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace settings::win32
