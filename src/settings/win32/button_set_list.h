// TSettingSaveLoadDlg: the add/delete dialog of button sets on screen, a thin window over
// SaveLoadLogic (settings/button_set_list.h), shown modally over the settings window: a new window at
// every showing, centred on the screen.
#pragma once

#include "settings/button_set_list.h"
#include "settings/ports.h"
#include "ui/dialog.h"

#include <windows.h>

namespace settings::win32 {

class TSettingSaveLoadDlg : public ui::Dialog, public SaveLoadView {
public:
    TSettingSaveLoadDlg();

    // Shows the dialog modally over `owner` on this logic until "閉じる" (or Esc, or the close box).
    void ShowModal(HWND owner, SaveLoadLogic& logic);

    // --- SaveLoadView --------------------------------------------------------------------------------
    void setSets(const std::vector<std::string>& names) override;
    std::string saveName() override;
    void setSaveName(const std::string& text) override;
    void setDeleteEnabled(bool enabled) override;
    void setCurrentSet(const std::string& name) override;

protected:
    bool onInit() override;
    INT_PTR onMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    INT_PTR command(int id, int code);
    // The list's selected row; -1: none.
    int selectedSet() const;

    SaveLoadLogic* logic_ = nullptr;
};

}  // namespace settings::win32
