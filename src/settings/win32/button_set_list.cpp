#include "settings/win32/button_set_list.h"

#include "desk/win32/wide.h"
#include "desk/win32/win32_desktop.h"
#include "settings/win32/button_set_list_ids.h"
#include "ui/controls.h"

namespace settings::win32 {

TSettingSaveLoadDlg::TSettingSaveLoadDlg() : Dialog(IDD_TSettingSaveLoadDlg) {}

void TSettingSaveLoadDlg::ShowModal(HWND owner, SaveLoadLogic& logic) {
    logic_ = &logic;
    showModal(owner);
    logic_ = nullptr;
}

bool TSettingSaveLoadDlg::onInit() {
    ui::centreOnScreen(window_);
    logic_->setOwner(desk::fromHwnd(window_));
    guarded([&] { logic_->FormShow(); });
    SetFocus(item(IDC_SaveEdit));
    return false;
}

INT_PTR TSettingSaveLoadDlg::onMessage(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_COMMAND) return command(LOWORD(wParam), HIWORD(wParam));
    return FALSE;
}

int TSettingSaveLoadDlg::selectedSet() const {
    LRESULT index = SendDlgItemMessageW(window_, IDC_IniListBox, LB_GETCURSEL, 0, 0);
    return index == LB_ERR ? -1 : static_cast<int>(index);
}

INT_PTR TSettingSaveLoadDlg::command(int id, int code) {
    SaveLoadLogic& logic = *logic_;
    switch (id) {
        case IDC_SaveBitBtn:
            if (code == BN_CLICKED) logic.SaveBitBtnClick();
            return TRUE;
        case IDC_DeleteBitBtn:
            if (code == BN_CLICKED) logic.DeleteBitBtnClick(selectedSet());
            return TRUE;
        case IDC_IniListBox:
            if (code == LBN_SELCHANGE) logic.IniListBoxClick(selectedSet());
            return TRUE;
        case IDOK:  // Enter: the default button "追加"
            logic.SaveBitBtnClick();
            return TRUE;
        case IDCANCEL:  // "閉じる", Esc, the close box
            end(IDCANCEL);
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
