// TAddSettingForm "更に詳細設定": the paper acquisition, scale-check and drawing-limits macros side by
// side, a thin window over AddSettingLogic (settings/extra_macros.h).  A fixed dialog: its stored
// place moves it, its size stays as designed.
#pragma once

#include "settings/extra_macros.h"
#include "ui/dialog.h"

#include <windows.h>

namespace settings::win32 {

class TAddSettingForm : public ui::Dialog, public AddSettingView {
public:
    TAddSettingForm();
    // Shows the window modally over `owner` on this logic until "OK", "ｷｬﾝｾﾙ" or the close box.
    void ShowModal(HWND owner, AddSettingLogic& logic);

    AddSettingMemos memos() override;
    void setMemos(const AddSettingMemos& memos) override;
    base::WindowBounds bounds() override;
    void setBounds(const base::WindowBounds& bounds) override;
    void close() override;

protected:
    bool onInit() override;
    INT_PTR onMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    INT_PTR command(int id, int code);

    AddSettingLogic* logic_ = nullptr;
};

}  // namespace settings::win32
