#include "plot/win32/plotteing_form.h"

#include "acad/kv_control.h"
#include "desk/win32/dispatch.h"
#include "desk/win32/wide.h"
#include "plot/texts.h"
#include "plot/win32/plotteing_form_ids.h"

#include <commctrl.h>

namespace plot::win32 {

TPlotteingForm::TPlotteingForm(HWND owner) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&icc);
    CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_PlotteingForm), owner, dialogProc,
                       reinterpret_cast<LPARAM>(this));
}

TPlotteingForm::~TPlotteingForm() {
    if (window_) DestroyWindow(window_);
    FormDestroy();
}

void TPlotteingForm::FormCreate(HWND window) {
    window_ = window;
    place(kPlottingDesignedBounds);
    others_.lower(window);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TPlotteingForm::Show(const std::filesystem::path& settingsFile) {
    state_.setSettingsFile(settingsFile);
    FormShow();
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
}

void TPlotteingForm::FormShow() { place(state_.FormShow(bounds())); }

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

void TPlotteingForm::ShowAcadDialog(const std::optional<std::string>& title) {
    // The note takes the place of the first line and the bar, so the window keeps its size.
    SetDlgItemTextW(window_, IDC_AcadDialogLabel,
                    desk::toWide(title ? acad::acadDialogNote(*title) : "").c_str());
    ShowWindow(GetDlgItem(window_, IDC_AcadDialogLabel), title ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(window_, IDC_PlotLabel1), title ? SW_HIDE : SW_SHOW);
    ShowWindow(GetDlgItem(window_, IDC_ProgressBar1), title ? SW_HIDE : SW_SHOW);
    UpdateWindow(window_);
}

void TPlotteingForm::FormClose() { state_.FormClose(bounds()); }

void TPlotteingForm::FormDestroy() { others_.restore(); }

void TPlotteingForm::StopBitBtnClick() { state_.StopBitBtnClick(); }

WindowBounds TPlotteingForm::bounds() const {
    RECT r{};
    GetWindowRect(window_, &r);
    return {r.top, r.left, r.right - r.left, r.bottom - r.top};
}

void TPlotteingForm::place(const WindowBounds& b) {
    SetWindowPos(window_, nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK TPlotteingForm::dialogProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) SetWindowLongPtrW(window, DWLP_USER, lParam);
    auto* self = reinterpret_cast<TPlotteingForm*>(GetWindowLongPtrW(window, DWLP_USER));
    if (!self) return FALSE;
    if (msg == WM_INITDIALOG) {
        desk::guarded(window, [&] { self->FormCreate(window); });
        return TRUE;
    }
    return self->handle(msg, wParam);
}

INT_PTR TPlotteingForm::handle(UINT msg, WPARAM wParam) {
    switch (msg) {
        case WM_COMMAND:
            if (LOWORD(wParam) == IDC_StopBitBtn && HIWORD(wParam) == BN_CLICKED) {
                desk::guarded(window_, [&] { StopBitBtnClick(); });
                return TRUE;
            }
            // Esc, Enter and Alt+F4 do not close the window: only the run does.
            return LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK;
        case WM_CLOSE:
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace plot::win32
