// The progress window of the scale check and the paper acquisition on screen (acad::RunProgress).
// Modeless and topmost; its messages reach it whenever the run processes the application's messages.
// The stop button, or Esc, asks the run to stop; the button then stays greyed, since the run ends
// only at its next safe point.  The window cannot be closed by the user (no title-bar buttons, Alt+F4
// does nothing); the run closes it.  Esc works also in a message loop that does not hand the window's
// keys to IsDialogMessage (the program's loop serves only the main window so).
#pragma once

#include "acad/run_progress.h"
#include "acad/run_progress_state.h"

#include <windows.h>

#include <memory>

namespace acad::win32 {

class RunProgressWindow : public RunProgress {
public:
    // The window exists, hidden, centred on the screen, topmost; `owner` may be null.
    RunProgressWindow(LongRun run, HWND owner);
    ~RunProgressWindow() override;
    RunProgressWindow(const RunProgressWindow&) = delete;
    RunProgressWindow& operator=(const RunProgressWindow&) = delete;

    void Show(const std::filesystem::path& settingsFile, int total) override;
    void Step(int n, const std::string& name) override;
    bool StopRequested() const override { return state_.stopRequested(); }
    desk::Hwnd Handle() const override { return reinterpret_cast<desk::Hwnd>(window_); }
    void Close() override;

    // Event handlers.
    void FormCreate(HWND window);
    void StopButtonClick();

    HWND window() const { return window_; }

private:
    static INT_PTR CALLBACK dialogProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK stopButtonProc(HWND button, UINT msg, WPARAM wParam, LPARAM lParam);
    INT_PTR handle(UINT msg, WPARAM wParam);
    WindowBounds bounds() const;

    HWND window_ = nullptr;
    WNDPROC buttonProc_ = nullptr;
    RunProgressState state_;
};

// Creates a RunProgressWindow for every run, owned by the main window.
class RunProgressWindowFactory : public RunProgressFactory {
public:
    explicit RunProgressWindowFactory(HWND owner = nullptr) : owner_(owner) {}
    void setOwner(HWND owner) { owner_ = owner; }
    std::unique_ptr<RunProgress> Create(LongRun run) override {
        return std::make_unique<RunProgressWindow>(run, owner_);
    }

private:
    HWND owner_;
};

}  // namespace acad::win32
