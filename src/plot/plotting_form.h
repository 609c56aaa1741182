// The logic of the progress window TPlotteingForm: its go-on flag (true until the stop button), and its position kept in the main
// settings file (section "PlottingWindow", read on the first showing, written on every close).
#pragma once

#include "base/window_position.h"

#include <filesystem>

namespace plot {

using base::WindowBounds;

// The designed place and size.
inline constexpr WindowBounds kPlottingDesignedBounds{287, 378, 276, 133};

class PlottingFormState {
public:
    // FormCreate: not shown yet, the run may go on.
    PlottingFormState() = default;

    void setSettingsFile(std::filesystem::path file) { settingsFile_ = std::move(file); }
    const std::filesystem::path& settingsFile() const { return settingsFile_; }

    // FormShow: on the first showing, the stored bounds (each key defaulting to `current`); later
    // showings keep `current`.
    WindowBounds FormShow(const WindowBounds& current);
    // FormClose: stores the bounds.  Without a settings file nothing is written.
    void FormClose(const WindowBounds& current) const;
    // The stop button.
    void StopBitBtnClick() { stop_ = false; }
    bool mayGoOn() const { return stop_; }
    bool shown() const { return firstShown_; }

private:
    std::filesystem::path settingsFile_;
    bool firstShown_ = false;
    bool stop_ = true;
};

}  // namespace plot
