// TScaleUnCorrectDlg: asked when the scale calculated for a drawing may come from wrong drawing
// limits.  Modal over its owner, created for each use; the choice is Fit "自動尺度印刷", Scale "尺度合わせ印刷"
// (the calculated scale), Cancel "印刷中止" or the dialog closed otherwise; the check box "他の図面も同じと
// する。" (unticked when shown) applies the choice to the run's later doubtful drawings.
#pragma once

#include "plot/ports.h"
#include "ui/dialog.h"
#include "ui/topmost.h"

#include <windows.h>

#include <string>

namespace plot::win32 {

class TScaleUnCorrectDlg : public ui::Dialog {
public:
    TScaleUnCorrectDlg(HWND owner, std::string fileName, std::string scaleAnswer);
    ~TScaleUnCorrectDlg() override;
    TScaleUnCorrectDlg(const TScaleUnCorrectDlg&) = delete;
    TScaleUnCorrectDlg& operator=(const TScaleUnCorrectDlg&) = delete;

    ScaleDialogsUi::UncorrectAnswer ShowModal();

    // Event handlers.
    void FormCreate();
    void FormDestroy();
    void FreeScaleBtnClick();
    void ScaleBtnClick();
    void PrintCancelBtnClick();

protected:
    bool onInit() override;
    INT_PTR onMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void close(ScaleChoice choice);

    HWND owner_;
    std::string fileName_;
    std::string scaleAnswer_;
    HFONT nameFont_ = nullptr;
    ui::TopmostLowering others_;
    ScaleDialogsUi::UncorrectAnswer choice_;
};

}  // namespace plot::win32
