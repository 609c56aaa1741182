#include "settings/win32/extra_macros.h"

#include "desk/win32/dispatch.h"
#include "settings/win32/extra_macros_ids.h"
#include "ui/controls.h"

namespace settings::win32 {

// A fixed dialog: its stored place moves it, its size stays as designed.
TAddSettingForm::TAddSettingForm() : Dialog(IDD_TAddSettingForm) { resizable_ = false; }

void TAddSettingForm::ShowModal(HWND owner, AddSettingLogic& logic) {
    logic_ = &logic;
    showModal(owner);
    logic_ = nullptr;
}

bool TAddSettingForm::onInit() {
    guarded([&] { logic_->FormShow(); });
    SetFocus(item(IDC_PloterMemo));
    return false;
}

INT_PTR TAddSettingForm::onMessage(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_COMMAND) return command(LOWORD(wParam), HIWORD(wParam));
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
    guarded([&] { logic_->FormClose(); });
    end();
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

base::WindowBounds TAddSettingForm::bounds() { return Dialog::bounds(); }

void TAddSettingForm::setBounds(const base::WindowBounds& b) { Dialog::setBounds(b); }

}  // namespace settings::win32
