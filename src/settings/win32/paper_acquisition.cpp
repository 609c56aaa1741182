#include "settings/win32/paper_acquisition.h"

#include "desk/win32/wide.h"
#include "desk/win32/win32_desktop.h"
#include "settings/win32/paper_acquisition_ids.h"
#include "ui/controls.h"

namespace settings::win32 {

TPlotterErrForm::TPlotterErrForm() : Dialog(IDD_TPlotterErrForm) {}

void TPlotterErrForm::ShowFailedDevices(desk::Hwnd owner, const std::vector<std::string>& devices) {
    devices_ = devices;
    showModal(desk::toHwnd(owner));
}

bool TPlotterErrForm::onInit() {
    ui::centreOnScreen(window_);
    HWND list = item(IDC_PlotterErrListBox1);
    for (const std::string& d : devices_) {
        std::wstring w = desk::toWide(d);
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w.c_str()));
    }
    SetFocus(item(IDC_PlotterErrButton1));
    return false;
}

INT_PTR TPlotterErrForm::onMessage(UINT msg, WPARAM wParam, LPARAM) {
    if (msg != WM_COMMAND) return FALSE;
    const int id = LOWORD(wParam);
    if (id != IDC_PlotterErrButton1 && id != IDOK && id != IDCANCEL) return FALSE;
    end(IDOK);
    return TRUE;
}

}  // namespace settings::win32
