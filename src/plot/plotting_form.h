// The logic of the progress window TPlotteingForm: its stop flag, and its position kept in the main
// settings file (section "PlottingWindow", read on the first showing, written on every close).
#pragma once

#include <filesystem>
#include <string_view>

namespace plot {

struct WindowBounds {
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowBounds&) const = default;
};

// Keys "Top", "Left", "Width", "Height" of `section`; each missing or malformed key keeps the value
// of `current`.
WindowBounds readWindowBounds(const std::filesystem::path& settingsFile, std::string_view section,
                              const WindowBounds& current);
// Writes the four keys in one write; throws base::Error "<file> に書き込めません".
void writeWindowBounds(const std::filesystem::path& settingsFile, std::string_view section,
                       const WindowBounds& bounds);

// The designed place and size.
inline constexpr WindowBounds kPlottingDesignedBounds{287, 378, 276, 133};

class PlottingFormState {
public:
    // FormCreate: not shown yet, stop flag set.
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
    bool stopFlag() const { return stop_; }
    bool shown() const { return firstShown_; }

private:
    std::filesystem::path settingsFile_;
    bool firstShown_ = false;
    bool stop_ = true;
};

}  // namespace plot
