// The logic of the progress window TPlotteingForm: its go-on flag (true until the stop button), and its
// position kept in the main settings file (section "PlottingWindow") by base::WindowPosition: a
// window of a later run opens where the last one closed, the first one of a run where it was stored.
#pragma once

#include "base/window_position.h"

#include <filesystem>
#include <optional>

namespace plot {

using base::WindowBounds;

// The designed place and size.
inline constexpr WindowBounds kPlottingDesignedBounds{287, 378, 276, 133};

class PlottingFormState {
public:
    // FormCreate: not shown yet, the run may go on.  `positions`: the places kept over the run by
    // whoever makes the windows; without them the window keeps its place for its own life only.
    explicit PlottingFormState(base::WindowPositions* positions = nullptr) : positions_(positions) {}
    PlottingFormState(const PlottingFormState&) = delete;
    PlottingFormState& operator=(const PlottingFormState&) = delete;

    void setSettingsFile(std::filesystem::path file) { settingsFile_ = std::move(file); }
    const std::filesystem::path& settingsFile() const { return settingsFile_; }

    // FormShow: where the window goes (base::WindowPosition::onShow; each missing key from
    // `designed`).  Without a settings file, `designed`.
    WindowBounds FormShow(const WindowBounds& designed);
    // FormClose: remembers and stores the bounds.  Without a settings file nothing is written.
    void FormClose(const WindowBounds& current);
    // The stop button.
    void StopBitBtnClick() { mayGoOn_ = false; }
    bool mayGoOn() const { return mayGoOn_; }
    bool shown() const { return shown_; }

private:
    base::WindowPosition* position();

    base::WindowPositions* positions_;
    std::optional<base::WindowPositions> own_;
    std::filesystem::path settingsFile_;
    bool shown_ = false;
    bool mayGoOn_ = true;  // until the stop button
};

}  // namespace plot
