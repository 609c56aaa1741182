#include "plot/win32/scale_dialogs.h"

#include "plot/win32/dwg_area_undefined_dlg.h"
#include "plot/win32/scale_uncorrect_dlg.h"

namespace plot::win32 {

ScaleChoice Win32ScaleDialogs::AskDrawingAreaUndefined(desk::Hwnd owner, const std::string& fileName) {
    TDwgAreaUndefinedDlg dialog(reinterpret_cast<HWND>(owner), fileName);
    return dialog.ShowModal();
}

ScaleDialogsUi::UncorrectAnswer Win32ScaleDialogs::AskScaleUncorrect(desk::Hwnd owner,
                                                                     const std::string& fileName,
                                                                     const std::string& scaleAnswer) {
    TScaleUnCorrectDlg dialog(reinterpret_cast<HWND>(owner), fileName, scaleAnswer);
    return dialog.ShowModal();
}

}  // namespace plot::win32
