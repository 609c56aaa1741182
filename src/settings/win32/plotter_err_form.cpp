#include "settings/win32/plotter_err_form.h"

#include "desk/win32/wide.h"
#include "desk/win32/win32_desktop.h"
#include "settings/win32/paper_forms_ids.h"
#include "ui/controls.h"

namespace settings::win32 {

void TPlotterErrForm::ShowFailedDevices(desk::Hwnd owner, const std::vector<std::string>& devices) {
    devices_ = devices;
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_TPlotterErrForm), desk::toHwnd(owner),
                    dialogProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK TPlotterErrForm::dialogProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        auto* self = reinterpret_cast<TPlotterErrForm*>(lParam);
        ui::useDesignedScale(window, true);
        ui::centreOnScreen(window);
        HWND list = GetDlgItem(window, IDC_PlotterErrListBox1);
        for (const std::string& d : self->devices_) {
            std::wstring w = desk::toWide(d);
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w.c_str()));
        }
        SetFocus(GetDlgItem(window, IDC_PlotterErrButton1));
        return FALSE;
    }
    if (msg == WM_COMMAND) {
        const int id = LOWORD(wParam);
        if (id == IDC_PlotterErrButton1 || id == IDOK || id == IDCANCEL) {
            EndDialog(window, IDOK);
            return TRUE;
        }
    }
    return FALSE;
}

}  // namespace settings::win32
