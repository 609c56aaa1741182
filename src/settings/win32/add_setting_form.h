// TAddSettingForm "更に詳細設定": the paper acquisition, scale-check and drawing-limits macros side by
// side, a thin window over AddSettingLogic (settings/paper_forms.h).  A fixed dialog: its stored
// place moves it, its size stays as designed.
#pragma once

#include "settings/paper_forms.h"

#include <windows.h>

namespace settings::win32 {

class TAddSettingForm : public AddSettingView {
public:
    void setOwner(HWND owner) { owner_ = owner; }
    // Shows the window modally on this logic until "OK", "ｷｬﾝｾﾙ" or the close box.
    void ShowModal(AddSettingLogic& logic);

    AddSettingMemos memos() override;
    void setMemos(const AddSettingMemos& memos) override;
    base::WindowBounds bounds() override;
    void setBounds(const base::WindowBounds& bounds) override;
    void close() override;

private:
    static INT_PTR CALLBACK dialogProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    INT_PTR command(int id, int code);

    HWND owner_ = nullptr;
    HWND window_ = nullptr;
    AddSettingLogic* logic_ = nullptr;
    bool closing_ = false;
};

}  // namespace settings::win32
