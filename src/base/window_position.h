// Window positions kept in the main settings file: one section per window ("MainWindow",
// "SettingWindow", "PlottingWindow", "ScaleCheckWindow" ...) with the keys "Top", "Left", "Width" and
// "Height".  Every window reads them on its first showing in a run and writes them on every close;
// a window opened again in the same run comes back where it was closed.
//
//   WindowPosition pos(settingsFile, "SettingWindow");
//   // FormShow:  move the window to pos.onShow(designedBounds);
//   // FormClose: pos.onClose(currentBounds);
#pragma once

#include "base/profile.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace base {

inline constexpr const char* kTopKey = "Top";
inline constexpr const char* kLeftKey = "Left";
inline constexpr const char* kWidthKey = "Width";
inline constexpr const char* kHeightKey = "Height";

// Position and size in pixels, in the order the keys are written.
struct WindowBounds {
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowBounds&) const = default;
};

// The four keys of `section`; a missing key or a value that is not an integer takes the value of
// `defaults` (the designed position and size).
WindowBounds readWindowBounds(const ProfileDocument& doc, std::string_view section,
                              const WindowBounds& defaults);
// Writes "Top", "Left", "Width", "Height" in this order.
void writeWindowBounds(ProfileDocument& doc, std::string_view section, const WindowBounds& bounds);

// The same on the file: a missing file reads as `defaults`; the four keys are written in one write,
// which throws base::Error "<file> に書き込めません".
WindowBounds loadWindowBounds(const std::filesystem::path& settingsFile, std::string_view section,
                              const WindowBounds& defaults);
void storeWindowBounds(const std::filesystem::path& settingsFile, std::string_view section,
                       const WindowBounds& bounds);

// One window's position over a run of the program.  It outlives the window: a dialog is a new
// window at its template's place at every opening, and goes where this says.
class WindowPosition {
public:
    WindowPosition(std::filesystem::path settingsFile, std::string section);

    // At every show, where the window goes: where it was last closed in this run; before any close,
    // the stored bounds (each missing key from `designed`).
    WindowBounds onShow(const WindowBounds& designed);
    // At every close: remembers the bounds and writes them to the file in one write.  Throws
    // base::Error "<file> に書き込めません" (the bounds are remembered all the same).
    void onClose(const WindowBounds& bounds);
    // The same into `doc`, the settings file's document that the window saves with its other values
    // in one write.
    void onClose(const WindowBounds& bounds, ProfileDocument& doc);

    const std::string& section() const { return section_; }

private:
    std::filesystem::path settingsFile_;
    std::string section_;
    std::optional<WindowBounds> last_;
};

// The positions of the windows that are made anew for every use (the progress windows), by settings
// file and section, kept over the run: each new window of a section goes where the last one closed.
class WindowPositions {
public:
    WindowPosition& at(const std::filesystem::path& settingsFile, const std::string& section);

private:
    std::map<std::pair<std::filesystem::path, std::string>, WindowPosition> positions_;
};

}  // namespace base
