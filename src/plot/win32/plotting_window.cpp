#include "plot/win32/plotting_window.h"

#include "acad/kv_control.h"
#include "desk/win32/wide.h"
#include "desk/win32/win32_desktop.h"
#include "plot/texts.h"
#include "plot/win32/plotting_window_ids.h"

#include <commctrl.h>

namespace plot::win32 {

TPlotteingForm::TPlotteingForm(HWND owner, base::WindowPositions* positions)
    : Dialog(IDD_PlotteingForm), state_(positions) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&icc);
    create(owner);
}

TPlotteingForm::~TPlotteingForm() {
    end();
    FormDestroy();
}

bool TPlotteingForm::onInit() {
    setBounds(kPlottingDesignedBounds);
    others_.lower(window_);
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}

void TPlotteingForm::Show(const std::filesystem::path& settingsFile) {
    state_.setSettingsFile(settingsFile);
    FormShow();
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
}

void TPlotteingForm::FormShow() { setBounds(state_.FormShow(bounds())); }

void TPlotteingForm::SetRange(int minimum, int maximum) {
    SendDlgItemMessageW(window_, IDC_ProgressBar1, PBM_SETRANGE32, static_cast<WPARAM>(minimum), maximum);
}

void TPlotteingForm::SetPosition(int position) {
    SendDlgItemMessageW(window_, IDC_ProgressBar1, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void TPlotteingForm::SetMissedCount(int count) {
    SetDlgItemTextW(window_, IDC_MissedLabel,
                    desk::toWide(kMissedCountLabel + std::to_string(count)).c_str());
}

void TPlotteingForm::Close() {
    FormClose();
    ShowWindow(window_, SW_HIDE);
}

void TPlotteingForm::ShowAcadHold(const std::optional<std::string>& note) {
    // The note takes the place of the first line and the bar, so the window keeps its size.
    SetDlgItemTextW(window_, IDC_AcadDialogLabel, desk::toWide(note.value_or("")).c_str());
    ShowWindow(GetDlgItem(window_, IDC_AcadDialogLabel), note ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(window_, IDC_PlotLabel1), note ? SW_HIDE : SW_SHOW);
    ShowWindow(GetDlgItem(window_, IDC_ProgressBar1), note ? SW_HIDE : SW_SHOW);
    UpdateWindow(window_);
}

void TPlotteingForm::FormClose() { state_.FormClose(bounds()); }

void TPlotteingForm::FormDestroy() { others_.restore(); }

void TPlotteingForm::StopBitBtnClick() { state_.StopBitBtnClick(); }

INT_PTR TPlotteingForm::onMessage(UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
        case WM_COMMAND:
            if (LOWORD(wParam) == IDC_StopBitBtn && HIWORD(wParam) == BN_CLICKED) {
                StopBitBtnClick();
                return TRUE;
            }
            // Esc, Enter and Alt+F4 do not close the window: only the run does.
            return LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK;
        case WM_CLOSE: return TRUE;
        default: return FALSE;
    }
}

std::unique_ptr<PlottingWindow> TPlotteingFormFactory::Create(desk::Hwnd owner) {
    return std::make_unique<TPlotteingForm>(desk::toHwnd(owner), &positions_);
}

}  // namespace plot::win32
