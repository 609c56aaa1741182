#include "ui/dialog.h"

#include "ui/controls.h"

namespace ui {

Dialog::~Dialog() {
    if (window_ && !modal_) DestroyWindow(window_);
}

INT_PTR Dialog::showModal(HWND owner) {
    owner_ = owner;
    modal_ = true;
    ending_ = false;
    INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId_), owner_,
                                     procedure, reinterpret_cast<LPARAM>(this));
    window_ = nullptr;
    return result;
}

HWND Dialog::create(HWND owner) {
    if (window_) return window_;
    owner_ = owner;
    modal_ = false;
    ending_ = false;
    CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId_), owner_, procedure,
                       reinterpret_cast<LPARAM>(this));
    return window_;
}

void Dialog::end(INT_PTR result) {
    if (!window_ || ending_) return;
    ending_ = true;
    if (modal_) EndDialog(window_, result);
    else DestroyWindow(window_);
}

base::WindowBounds Dialog::bounds() const { return windowBounds<base::WindowBounds>(window_); }

void Dialog::setBounds(const base::WindowBounds& b) {
    if (resizable_) placeWindow(window_, b);
    else SetWindowPos(window_, nullptr, b.left, b.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK Dialog::procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        auto* self = reinterpret_cast<Dialog*>(lParam);
        self->window_ = window;
        useDesignedScale(window, self->scaleClient_);
        // The dialog manager centred the template's size; the designed one is centred again.
        if (GetWindowLongW(window, GWL_STYLE) & DS_CENTER) centreOnScreen(window);
        bool defaultFocus = true;
        desk::guarded(window, [&] { defaultFocus = self->onInit(); });
        return defaultFocus ? TRUE : FALSE;
    }
    auto* self = reinterpret_cast<Dialog*>(GetWindowLongPtrW(window, DWLP_USER));
    if (!self || self->window_ != window) return FALSE;
    if (msg == WM_DESTROY) {
        desk::guarded(window, [&] { self->onDestroy(); });
        SetWindowLongPtrW(window, DWLP_USER, 0);
        self->window_ = nullptr;
        return FALSE;
    }
    if (self->ending_) return FALSE;
    return static_cast<INT_PTR>(desk::guarded(window, [&] { return self->onMessage(msg, wParam, lParam); }));
}

}  // namespace ui
