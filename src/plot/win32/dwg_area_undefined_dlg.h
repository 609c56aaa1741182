// TDwgAreaUndefinedDlg: asked when a drawing's limits were never set, so that no scale can be
// calculated.  Modal over its owner, created for each use; "自動尺度印刷" gives Fit, "印刷中止" or closing
// gives Cancel.
#pragma once

#include "plot/ports.h"
#include "ui/dialog.h"
#include "ui/topmost.h"

#include <windows.h>

#include <string>

namespace plot::win32 {

class TDwgAreaUndefinedDlg : public ui::Dialog {
public:
    TDwgAreaUndefinedDlg(HWND owner, std::string fileName);
    ~TDwgAreaUndefinedDlg() override;
    TDwgAreaUndefinedDlg(const TDwgAreaUndefinedDlg&) = delete;
    TDwgAreaUndefinedDlg& operator=(const TDwgAreaUndefinedDlg&) = delete;

    // Shows the dialog modally.
    ScaleChoice ShowModal();

    // Event handlers.
    void FormCreate();
    void FormDestroy();
    void FreeScaleBtnClick();
    void PrintCancelBtnClick();

protected:
    bool onInit() override;
    INT_PTR onMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void close(ScaleChoice result);

    HWND owner_;
    std::string fileName_;
    HFONT nameFont_ = nullptr;
    ui::TopmostLowering others_;
    ScaleChoice result_ = ScaleChoice::Cancel;
};

}  // namespace plot::win32
