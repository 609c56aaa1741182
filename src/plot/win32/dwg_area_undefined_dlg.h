// TDwgAreaUndefinedDlg: asked when a drawing's limits were never set, so that no scale can be
// calculated.  Modal, created for each use; "自動尺度印刷" gives Fit, "印刷中止" or closing gives Cancel.
#pragma once

#include "plot/ports.h"
#include "ui/topmost.h"

#include <windows.h>

#include <string>

namespace plot::win32 {

class TDwgAreaUndefinedDlg {
public:
    TDwgAreaUndefinedDlg(HWND owner, std::string fileName) : owner_(owner), fileName_(std::move(fileName)) {}
    ~TDwgAreaUndefinedDlg();
    TDwgAreaUndefinedDlg(const TDwgAreaUndefinedDlg&) = delete;
    TDwgAreaUndefinedDlg& operator=(const TDwgAreaUndefinedDlg&) = delete;

    // Shows the dialog modally.
    ScaleChoice ShowModal();

    // Event handlers.
    void FormCreate(HWND window);
    void FormDestroy();
    void FreeScaleBtnClick();
    void PrintCancelBtnClick();

    HWND window() const { return window_; }

private:
    static INT_PTR CALLBACK dialogProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    INT_PTR handle(UINT msg, WPARAM wParam);
    void close(ScaleChoice result);

    HWND owner_;
    std::string fileName_;
    HWND window_ = nullptr;
    HFONT nameFont_ = nullptr;
    ui::TopmostLowering others_;
    ScaleChoice result_ = ScaleChoice::Cancel;
};

}  // namespace plot::win32
