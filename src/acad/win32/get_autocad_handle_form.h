// TGetAutoCADHandleForm: the re-acquire dialog on screen.  Created once at program start and used by
// every caller; each AskGeneration shows it modally from its .rc template.
#pragma once

#include "acad/reacquire.h"

#include <windows.h>

#include <string>

namespace acad::win32 {

class TGetAutoCADHandleForm : public ReacquireUi {
public:
    // `owner`: the window disabled while the dialog shows (the main window; may be null).
    explicit TGetAutoCADHandleForm(HWND owner = nullptr) : owner_(owner) {}
    void setOwner(HWND owner) { owner_ = owner; }

    ReacquireChoice AskGeneration() override;

    // Event handlers.
    void FormCreate(HWND window);
    void GetAcad2000ButtonClick();
    void GetAcad2004ButtonClick();
    void CancelButtonClick();

    // The dialog while it is shown; null otherwise.
    HWND window() const { return window_; }

private:
    static INT_PTR CALLBACK dialogProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    INT_PTR handle(UINT msg, WPARAM wParam, LPARAM lParam);
    void close();

    HWND owner_;
    HWND window_ = nullptr;
    ReacquireAnswer answer_;
};

}  // namespace acad::win32
