#include "settings/win32/paper_definitions.h"

#include "desk/win32/dispatch.h"
#include "desk/win32/win32_desktop.h"
#include "desk/win32/win32_message_box.h"
#include "settings/texts.h"
#include "settings/win32/paper_definitions_ids.h"
#include "ui/controls.h"

namespace settings::win32 {

namespace {
constexpr int kRightIds[] = {IDC_PageSizeLabel1, IDC_PageSizeLabel2, IDC_PageSizeLabel3};
constexpr int kBottomRightIds[] = {IDC_PageSizeOKBitBtn, IDC_PageSizeCloseBitBtn};
constexpr COLORREF kBlue = RGB(0, 0, 255);
}  // namespace

TPageSizeForm::TPageSizeForm() : Dialog(IDD_TPageSizeForm) {}

void TPageSizeForm::ShowModal(HWND owner, PageSizeFormLogic& logic) {
    logic_ = &logic;
    showModal(owner);
    logic_ = nullptr;
}

bool TPageSizeForm::onInit() {
    RECT client{}, memo{};
    GetClientRect(window_, &client);
    GetWindowRect(item(IDC_PageSizeMemo1), &memo);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&memo), 2);
    rightPanel_ = client.right - memo.right;
    guarded([&] { logic_->FormShow(); });
    layout();
    SetFocus(item(IDC_PageSizeMemo1));
    return false;
}

INT_PTR TPageSizeForm::onMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND: return command(LOWORD(wParam), HIWORD(wParam));
        case WM_SIZE: layout(); return TRUE;
        case WM_CTLCOLORSTATIC:
            if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == IDC_PageSizeLabel3) {
                HDC dc = reinterpret_cast<HDC>(wParam);
                SetTextColor(dc, kBlue);
                SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
                return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
            }
            return FALSE;
        default: return FALSE;
    }
}

void TPageSizeForm::layout() {
    if (!window_ || rightPanel_ <= 0) return;
    RECT client{};
    GetClientRect(window_, &client);
    HWND memo = GetDlgItem(window_, IDC_PageSizeMemo1);
    RECT m{};
    GetWindowRect(memo, &m);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&m), 2);
    const int margin = m.left;
    const int memoRight = std::max<int>(m.left + 40, client.right - rightPanel_);
    SetWindowPos(memo, nullptr, m.left, m.top, memoRight - m.left,
                 std::max<int>(40, client.bottom - margin - m.top), SWP_NOZORDER | SWP_NOACTIVATE);
    // The labels follow the memo's right edge; the buttons keep to the bottom.
    int nextBottom = client.bottom - margin;
    for (auto it = std::rbegin(kBottomRightIds); it != std::rend(kBottomRightIds); ++it) {
        HWND b = GetDlgItem(window_, *it);
        RECT r{};
        GetWindowRect(b, &r);
        const int w = r.right - r.left, h = r.bottom - r.top;
        SetWindowPos(b, nullptr, memoRight + (rightPanel_ - w) / 2, nextBottom - h, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        nextBottom -= h + margin;
    }
    for (int id : kRightIds) {
        HWND l = GetDlgItem(window_, id);
        RECT r{};
        GetWindowRect(l, &r);
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&r), 2);
        SetWindowPos(l, nullptr, memoRight + margin, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(window_, nullptr, TRUE);
}

INT_PTR TPageSizeForm::command(int id, int code) {
    switch (id) {
        case IDC_PageSizeOKBitBtn:
            if (code == BN_CLICKED) desk::guarded(window_, [&] { logic_->OKBitBtnClick(); });
            return TRUE;
        case IDC_PageSizeCloseBitBtn:
        case IDCANCEL:  // "キャンセル", Esc, the close box
            if (code == BN_CLICKED || id == IDCANCEL)
                desk::guarded(window_, [&] { logic_->CloseBitBtnClick(); });
            return TRUE;
        default: return FALSE;
    }
}

void TPageSizeForm::close() {
    guarded([&] { logic_->FormClose(); });
    end();
}

void TPageSizeForm::message(const std::string& text) {
    desk::Win32MessageBoxUi().show(desk::fromHwnd(window_), kMessageCaption, text, desk::Buttons::Ok);
}

std::string TPageSizeForm::memoText() { return ui::itemText(window_, IDC_PageSizeMemo1); }

void TPageSizeForm::setMemoText(const std::string& text) {
    ui::setItemText(window_, IDC_PageSizeMemo1, text);
}

base::WindowBounds TPageSizeForm::bounds() { return Dialog::bounds(); }

void TPageSizeForm::setBounds(const base::WindowBounds& b) { Dialog::setBounds(b); }

}  // namespace settings::win32
