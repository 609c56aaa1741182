#include "acad/win32/run_progress_window.h"

#include "acad/kv_control.h"
#include "acad/win32/run_progress_window_ids.h"
#include "desk/win32/dispatch.h"
#include "ui/controls.h"

#include <commctrl.h>

namespace acad::win32 {

RunProgressWindow::RunProgressWindow(LongRun run, HWND owner, base::WindowPositions* positions)
    : Dialog(IDD_RunProgressWindow), state_(run, positions) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&icc);
    create(owner);
}

RunProgressWindow::~RunProgressWindow() { end(); }

bool RunProgressWindow::onInit() {
    const RunProgressTexts& texts = state_.texts();
    ui::setText(window_, texts.caption);
    ui::setItemText(window_, IDC_RunLabel, texts.label);
    ui::centreOnScreen(window_);
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The button has the focus; it hears Esc itself when no IsDialogMessage turns the key into IDCANCEL.
    HWND button = item(IDC_RunStopButton);
    SetWindowLongPtrW(button, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    buttonProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(stopButtonProc)));
    return true;
}

void RunProgressWindow::Show(const std::filesystem::path& settingsFile, int total) {
    if (!window_) return;
    setBounds(state_.Show(settingsFile, total, bounds()));
    SendDlgItemMessageW(window_, IDC_RunProgressBar, PBM_SETRANGE32, 0, state_.total());
    SendDlgItemMessageW(window_, IDC_RunProgressBar, PBM_SETPOS, 0, 0);
    ui::setItemText(window_, IDC_StepLabel, state_.stepText());
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
}

void RunProgressWindow::Step(int n, const std::string& name) {
    state_.Step(n, name);
    if (!window_) return;
    ui::setItemText(window_, IDC_StepLabel, state_.stepText());
    SendDlgItemMessageW(window_, IDC_RunProgressBar, PBM_SETPOS, static_cast<WPARAM>(state_.done()), 0);
    // Painted now: the run may wait on AutoCAD before it next processes messages.
    UpdateWindow(window_);
}

void RunProgressWindow::Close() {
    if (!window_) return;
    WindowBounds b = bounds();
    ShowWindow(window_, SW_HIDE);
    state_.Close(b);
}

void RunProgressWindow::ShowAcadHold(const std::optional<std::string>& note) {
    if (!window_) return;
    // The note takes the place of the lines and the bar, so the window keeps its size.
    ui::setItemText(window_, IDC_RunAcadDialogLabel, note.value_or(""));
    ui::show(window_, IDC_RunAcadDialogLabel, note.has_value());
    for (int id : {IDC_RunLabel, IDC_StepLabel, IDC_RunProgressBar}) ui::show(window_, id, !note);
    UpdateWindow(window_);
}

void RunProgressWindow::StopButtonClick() {
    if (state_.stopRequested()) return;
    state_.StopClick();
    // Pressed: the run stops at its next safe point, which may take a drawing's time.
    ui::enable(window_, IDC_RunStopButton, false);
}

LRESULT CALLBACK RunProgressWindow::stopButtonProc(HWND button, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<RunProgressWindow*>(GetWindowLongPtrW(button, GWLP_USERDATA));
    if (!self) return DefWindowProcW(button, msg, wParam, lParam);
    if (msg == WM_KEYDOWN && wParam == VK_ESCAPE && self->window_) {
        desk::guarded(self->window_, [&] { self->StopButtonClick(); });
        return 0;
    }
    return CallWindowProcW(self->buttonProc_, button, msg, wParam, lParam);
}

INT_PTR RunProgressWindow::onMessage(UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
        case WM_COMMAND:
            // The button, or Esc through IsDialogMessage.
            if ((LOWORD(wParam) == IDC_RunStopButton && HIWORD(wParam) == BN_CLICKED) ||
                LOWORD(wParam) == IDCANCEL) {
                StopButtonClick();
                return TRUE;
            }
            return LOWORD(wParam) == IDOK;  // Enter alone does not stop
        case WM_KEYDOWN:
            if (wParam != VK_ESCAPE) return FALSE;
            StopButtonClick();
            return TRUE;
        case WM_CLOSE: return TRUE;  // Alt+F4: only the run closes the window
        default: return FALSE;
    }
}

}  // namespace acad::win32
