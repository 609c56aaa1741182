// The logic of the progress window of the long runs (acad/run_progress.h): its texts per kind of run,
// the "n / N name" line, the progress bar's range and position, the stop flag, and its place kept in
// the main settings file under a section of its own per kind of run by base::WindowPosition (a window
// opens where the last of its kind closed in this run, the first one where it was stored).  The
// window layer moves these values to and from its controls.
#pragma once

#include "acad/run_progress.h"
#include "base/window_position.h"

#include <filesystem>
#include <optional>
#include <string>

namespace acad {

using base::WindowBounds;

struct RunProgressTexts {
    const char* caption;
    const char* label;    // the line that says what runs
    const char* section;  // of the main settings file, for the window's place
};
const RunProgressTexts& runProgressTexts(LongRun run);

// "2 / 5  b.dwg": the step, the total and the name; without a name, "2 / 5".
std::string runProgressStepText(int n, int total, const std::string& name);

class RunProgressState {
public:
    // `positions`: the places kept over the run by whoever makes the windows; without them the
    // window keeps its place for its own life only.
    explicit RunProgressState(LongRun run, base::WindowPositions* positions = nullptr)
        : run_(run), positions_(positions) {}
    RunProgressState(const RunProgressState&) = delete;
    RunProgressState& operator=(const RunProgressState&) = delete;

    LongRun run() const { return run_; }
    const RunProgressTexts& texts() const { return runProgressTexts(run_); }

    // Show: `total` steps (a negative total counts as none), nothing done yet.  Returns where the
    // window goes: where the last window of its kind was closed in this run, before that the stored
    // place (each key defaulting to `designed`).  Without a settings file nothing is read: `designed`.
    WindowBounds Show(const std::filesystem::path& settingsFile, int total, const WindowBounds& designed);
    // Step `n` begins: n - 1 steps are done.
    void Step(int n, const std::string& name);
    // Close: writes `current` to the settings file, once per showing (closing twice, or before
    // showing, writes nothing).  Throws base::Error "<file> に書き込めません".
    void Close(const WindowBounds& current);

    // The stop button (or Esc).  A second press changes nothing.
    void StopClick() { stop_ = true; }
    bool stopRequested() const { return stop_; }

    bool visible() const { return visible_; }
    int total() const { return total_; }
    int done() const { return done_; }
    const std::string& stepText() const { return stepText_; }

private:
    LongRun run_;
    base::WindowPositions* positions_;
    std::optional<base::WindowPositions> own_;
    base::WindowPosition* position_ = nullptr;  // while shown with a settings file
    bool visible_ = false;
    bool stop_ = false;
    int total_ = 0;
    int done_ = 0;
    std::string stepText_;
};

}  // namespace acad
