// TPageSizeForm: the paper definitions window "用紙サイズ登録" on screen, a thin window over
// PageSizeFormLogic (settings/paper_forms.h).  Sizeable: the memo takes the room, the labels and
// buttons keep to the right edge.
#pragma once

#include "settings/paper_forms.h"

#include <windows.h>

namespace settings::win32 {

class TPageSizeForm : public PageSizeView {
public:
    void setOwner(HWND owner) { owner_ = owner; }
    // Shows the window modally on this logic until "OK", "キャンセル" or the close box.
    void ShowModal(PageSizeFormLogic& logic);

    std::string memoText() override;
    void setMemoText(const std::string& text) override;
    base::WindowBounds bounds() override;
    void setBounds(const base::WindowBounds& bounds) override;
    void close() override;
    void message(const std::string& text) override;

private:
    static INT_PTR CALLBACK dialogProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    INT_PTR command(int id, int code);
    void layout();

    HWND owner_ = nullptr;
    HWND window_ = nullptr;
    PageSizeFormLogic* logic_ = nullptr;
    bool closing_ = false;
    // The designed distances of the right-hand controls from the right and bottom edges.
    int rightPanel_ = 0;
};

}  // namespace settings::win32
