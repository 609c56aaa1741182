// TPageSizeForm: the paper definitions window "用紙サイズ登録" on screen, a thin window over
// PageSizeFormLogic (settings/paper_definitions.h).  Sizeable: the memo takes the room, the labels and
// buttons keep to the right edge.
#pragma once

#include "settings/paper_definitions.h"
#include "ui/dialog.h"

#include <windows.h>

namespace settings::win32 {

class TPageSizeForm : public ui::Dialog, public PageSizeView {
public:
    TPageSizeForm();
    // Shows the window modally over `owner` on this logic until "OK", "キャンセル" or the close box.
    void ShowModal(HWND owner, PageSizeFormLogic& logic);

    std::string memoText() override;
    void setMemoText(const std::string& text) override;
    base::WindowBounds bounds() override;
    void setBounds(const base::WindowBounds& bounds) override;
    void close() override;
    void message(const std::string& text) override;

protected:
    bool onInit() override;
    INT_PTR onMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    INT_PTR command(int id, int code);
    void layout();

    PageSizeFormLogic* logic_ = nullptr;
    // The designed distances of the right-hand controls from the right and bottom edges.
    int rightPanel_ = 0;
};

}  // namespace settings::win32
