#include "settings/win32/save_load_dlg.h"

#include "desk/win32/dispatch.h"
#include "desk/win32/wide.h"
#include "desk/win32/win32_desktop.h"
#include "settings/win32/save_load_dlg_ids.h"
#include "ui/controls.h"

namespace settings::win32 {

void TSettingSaveLoadDlg::ShowModal(SaveLoadLogic& logic) {
    logic_ = &logic;
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_TSettingSaveLoadDlg), owner_, dialogProc,
                    reinterpret_cast<LPARAM>(this));
    window_ = nullptr;
    logic_ = nullptr;
}

INT_PTR CALLBACK TSettingSaveLoadDlg::dialogProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        auto* self = reinterpret_cast<TSettingSaveLoadDlg*>(lParam);
        self->window_ = window;
        ui::useDesignedScale(window, true);
        ui::centreOnScreen(window);
        self->logic_->setOwner(desk::fromHwnd(window));
        desk::guarded(window, [&] { self->logic_->FormShow(); });
        SetFocus(GetDlgItem(window, IDC_SaveEdit));
        return FALSE;
    }
    auto* self = reinterpret_cast<TSettingSaveLoadDlg*>(GetWindowLongPtrW(window, DWLP_USER));
    if (!self || !self->logic_) return FALSE;
    if (msg == WM_COMMAND) return self->command(LOWORD(wParam), HIWORD(wParam));
    return FALSE;
}

INT_PTR TSettingSaveLoadDlg::command(int id, int code) {
    SaveLoadLogic& logic = *logic_;
    switch (id) {
        case IDC_SaveBitBtn:
            if (code == BN_CLICKED) desk::guarded(window_, [&] { logic.SaveBitBtnClick(); });
            return TRUE;
        case IDC_DeleteBitBtn:
            if (code == BN_CLICKED) {
                int index =
                    static_cast<int>(SendDlgItemMessageW(window_, IDC_IniListBox, LB_GETCURSEL, 0, 0));
                desk::guarded(window_, [&] { logic.DeleteBitBtnClick(index == LB_ERR ? -1 : index); });
            }
            return TRUE;
        case IDC_IniListBox:
            if (code == LBN_SELCHANGE) {
                int index =
                    static_cast<int>(SendDlgItemMessageW(window_, IDC_IniListBox, LB_GETCURSEL, 0, 0));
                desk::guarded(window_, [&] { logic.IniListBoxClick(index == LB_ERR ? -1 : index); });
            }
            return TRUE;
        case IDOK:  // Enter: the default button "追加"
            desk::guarded(window_, [&] { logic.SaveBitBtnClick(); });
            return TRUE;
        case IDCANCEL:  // "閉じる", Esc, the close box
            EndDialog(window_, IDCANCEL);
            return TRUE;
        default: return FALSE;
    }
}

void TSettingSaveLoadDlg::setSets(const std::vector<std::string>& names) {
    HWND list = GetDlgItem(window_, IDC_IniListBox);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& n : names) {
        std::wstring w = desk::toWide(n);
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w.c_str()));
    }
}

std::string TSettingSaveLoadDlg::saveName() { return ui::itemText(window_, IDC_SaveEdit); }

void TSettingSaveLoadDlg::setSaveName(const std::string& text) {
    ui::setItemText(window_, IDC_SaveEdit, text);
}

void TSettingSaveLoadDlg::setDeleteEnabled(bool enabled) { ui::enable(window_, IDC_DeleteBitBtn, enabled); }

void TSettingSaveLoadDlg::setCurrentSet(const std::string& name) {
    ui::setItemText(window_, IDC_CurrentSetLabel, name);
}

}  // namespace settings::win32
