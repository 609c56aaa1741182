// TSettingSaveLoadDlg: the add/delete dialog of button sets on screen, a thin window over
// SaveLoadLogic (settings/save_load_logic.h), shown modally by the settings window: a new window at
// every showing.
#pragma once

#include "settings/ports.h"
#include "settings/save_load_logic.h"

#include <windows.h>

namespace settings::win32 {

class TSettingSaveLoadDlg : public SaveLoadView {
public:
    explicit TSettingSaveLoadDlg(HWND owner = nullptr) : owner_(owner) {}
    void setOwner(HWND owner) { owner_ = owner; }

    // Shows the dialog modally on this logic until "閉じる" (or Esc, or the close box).
    void ShowModal(SaveLoadLogic& logic);
    HWND window() const { return window_; }

    // --- SaveLoadView --------------------------------------------------------------------------------
    void setSets(const std::vector<std::string>& names) override;
    std::string saveName() override;
    void setSaveName(const std::string& text) override;
    void setDeleteEnabled(bool enabled) override;
    void setCurrentSet(const std::string& name) override;

private:
    static INT_PTR CALLBACK dialogProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    INT_PTR command(int id, int code);

    HWND owner_;
    HWND window_ = nullptr;
    SaveLoadLogic* logic_ = nullptr;
};

}  // namespace settings::win32
