// The one base of every dialog window: creation from its template, the procedure with every
// handler inside the error dispatcher, the designed scaling, the owner, modal and modeless showing,
// and the window's bounds.  A window class derives from it, names its template and answers
// onInit and onMessage.  A template with DS_CENTER opens centred on the screen at its designed size.
//
//   class TAboutBox : public ui::Dialog {
//   public:
//       TAboutBox() : Dialog(IDD_TAboutBox) {}
//   protected:
//       bool onInit() override;                                // the controls are there
//       INT_PTR onMessage(UINT msg, WPARAM, LPARAM) override;  // every later message
//   };
//   about.showModal(mainWindow);
#pragma once

#include "base/window_position.h"
#include "desk/win32/dispatch.h"

#include <windows.h>

namespace ui {

class Dialog {
public:
    explicit Dialog(int templateId) : templateId_(templateId) {}
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Shows the dialog modally over `owner` until end; returns end's result, or -1 when the window
    // could not be made.  The caller names the owner, the window the dialog belongs to; null means
    // none (the dialog then neither stays above nor disables any window), never whichever window
    // happens to be active.
    INT_PTR showModal(HWND owner);
    // Makes the modeless window over `owner`, hidden unless its template shows it; the window.  While
    // it exists a second call gives the same window.
    HWND create(HWND owner);
    // Ends a modal showing with `result`, or destroys the modeless window.  No message reaches the
    // handlers after it.
    void end(INT_PTR result = IDOK);

    HWND window() const { return window_; }
    HWND owner() const { return owner_; }

    // The whole window in screen pixels.
    base::WindowBounds bounds() const;
    // Moves the window there; a fixed dialog (resizable_ false) keeps its size.
    void setBounds(const base::WindowBounds& b);

protected:
    // The window exists and its children stand where the design put them: the place to fill the
    // controls.  True: the dialog gives the focus to its first control; false: onInit set it.
    virtual bool onInit() = 0;
    // Every later message, already inside the error dispatcher; 0 (FALSE) when not handled.
    virtual INT_PTR onMessage(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    // WM_DESTROY, before the base forgets the window.
    virtual void onDestroy() {}

    // Runs a handler inside the error dispatcher, its error message owned by this window.
    template <class F>
    void guarded(F&& f) {
        desk::guarded(window_, std::forward<F>(f));
    }
    HWND item(int id) const { return GetDlgItem(window_, id); }

    // The window while it exists.
    HWND window_ = nullptr;

    // The designed scaling sizes the client area too (false: the template's size stays).
    bool scaleClient_ = true;
    // setBounds sizes the window too.
    bool resizable_ = true;

private:
    static INT_PTR CALLBACK procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

    int templateId_;
    HWND owner_ = nullptr;
    bool modal_ = false;
    bool ending_ = false;
};

}  // namespace ui
