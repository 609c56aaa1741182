// The progress window of the scale check and the paper acquisition on screen (acad::RunProgress).
// Modeless and topmost; its messages reach it whenever the run processes the application's messages.
// The stop button, or Esc, asks the run to stop; the button then stays greyed, since the run ends
// only at its next safe point.  The window cannot be closed by the user (no title-bar buttons, Alt+F4
// does nothing); the run closes it.  Esc works also in a message loop that does not hand the window's
// keys to IsDialogMessage (the program's loop serves only the main window so).
#pragma once

#include "acad/run_progress.h"
#include "acad/run_progress_window.h"
#include "ui/dialog.h"

#include <windows.h>

#include <memory>

namespace acad::win32 {

class RunProgressWindow : public ui::Dialog, public RunProgress {
public:
    // The window exists over `owner`, hidden, centred on the screen, topmost.  `positions`: the places
    // kept over the run (the factory's); without them the window keeps its place for its own life.
    RunProgressWindow(LongRun run, HWND owner, base::WindowPositions* positions = nullptr);
    ~RunProgressWindow() override;
    RunProgressWindow(const RunProgressWindow&) = delete;
    RunProgressWindow& operator=(const RunProgressWindow&) = delete;

    void Show(const std::filesystem::path& settingsFile, int total) override;
    void Step(int n, const std::string& name) override;
    bool StopRequested() const override { return state_.stopRequested(); }
    desk::Hwnd Handle() const override { return reinterpret_cast<desk::Hwnd>(window_); }
    void Close() override;
    void ShowAcadHold(const std::optional<std::string>& note) override;

    // Event handlers.
    void StopButtonClick();

protected:
    bool onInit() override;  // FormCreate
    INT_PTR onMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    static LRESULT CALLBACK stopButtonProc(HWND button, UINT msg, WPARAM wParam, LPARAM lParam);

    WNDPROC buttonProc_ = nullptr;
    RunProgressState state_;
};

// Creates a RunProgressWindow for every run, owned by the window that started the run; the windows'
// places are kept here over the program's run.
class RunProgressWindowFactory : public RunProgressFactory {
public:
    std::unique_ptr<RunProgress> Create(LongRun run, desk::Hwnd owner) override {
        return std::make_unique<RunProgressWindow>(run, reinterpret_cast<HWND>(owner), &positions_);
    }

private:
    base::WindowPositions positions_;
};

}  // namespace acad::win32
