// TGetAutoCADHandleForm: the re-acquire dialog on screen.  One object serves every caller for the
// run; each AskGeneration shows it modally over its owner, a new window from its .rc template.
#pragma once

#include "acad/reacquire.h"
#include "ui/dialog.h"

#include <windows.h>

#include <string>

namespace acad::win32 {

class TGetAutoCADHandleForm : public ui::Dialog, public ReacquireUi {
public:
    TGetAutoCADHandleForm();

    ReacquireChoice AskGeneration(desk::Hwnd owner) override;

    // Event handlers.
    void FormCreate();
    void GetAcad2000ButtonClick();
    void GetAcad2004ButtonClick();
    void CancelButtonClick();

protected:
    bool onInit() override;
    INT_PTR onMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    ReacquireAnswer answer_;
};

}  // namespace acad::win32
