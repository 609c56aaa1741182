// The progress window of the long runs besides plotting: the scale check, the drawing limits and the
// paper acquisition.
// It says what runs, shows "n / N" with the name of the drawing or device in hand and a progress bar,
// and has a stop button.  The run creates it, shows it, reports each step, reads the stop request
// between steps (a safe point: no drawing or device half done), uses it as the owner of its
// messages, and closes it at its end.  The window layer implements it; tests use
// acad/fake/fake_run_progress.h.
#pragma once

#include "acad/kv_control.h"
#include "desk/desktop.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace acad {

enum class LongRun {
    ScaleCheck,        // "尺度チェック中", one step per drawing
    PaperAcquisition,  // "用紙取得中", one step per device
    LimitsSetting,     // "図面範囲設定中", one step: the drawing whose limits are written
};

// What the frame of a long run (acad/long_run.h) needs of the run's window.
class RunWindow {
public:
    virtual ~RunWindow() = default;
    // True once the user has pressed stop; it stays true.
    virtual bool StopRequested() const = 0;
    // The owner of the run's messages while the window is shown.
    virtual desk::Hwnd Handle() const = 0;
    // Closes the window; it stores its position.  Closing twice is harmless.
    virtual void Close() = 0;
    // What holds the run up on AutoCAD's side, as a note to show (acadDialogNote, acadQuestionNote
    // of acad/kv_control.h); nullopt: nothing any more.
    virtual void ShowAcadHold(const std::optional<std::string>& note) = 0;

    // The window as the waits on AutoCAD use it (KvControl::SetWaitWindow): served during sends,
    // and told what holds AutoCAD up.  Valid while the window object lives.
    WaitWindow waitWindow() {
        return {Handle(), [this](const std::optional<std::string>& note) { ShowAcadHold(note); }};
    }
};

class RunProgress : public RunWindow {
public:
    // Shows the window, not modal, for `total` steps.  The window keeps its position in
    // `settingsFile` (the main settings file), under a key of its own per kind of run.
    virtual void Show(const std::filesystem::path& settingsFile, int total) = 0;
    // Step `n` (from 1) of the total begins, on the drawing or device `name` (UTF-8).
    virtual void Step(int n, const std::string& name) = 0;
};

class RunProgressFactory {
public:
    virtual ~RunProgressFactory() = default;
    // A new window for `run` over `owner` (the window that started the run), not yet shown, stop
    // not requested.
    virtual std::unique_ptr<RunProgress> Create(LongRun run, desk::Hwnd owner) = 0;
};

// The window of `run` made by `factory` over `owner` and shown for `total` steps; null without a
// factory.
std::unique_ptr<RunProgress> showRunProgress(RunProgressFactory* factory, LongRun run, desk::Hwnd owner,
                                             const std::filesystem::path& settingsFile, int total);

}  // namespace acad
