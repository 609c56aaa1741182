// Window positions kept in the main settings file: one section per window ("MainWindow",
// "SettingWindow", "PlottingWindow", "ScaleCheckWindow" ...) with the keys "Top", "Left", "Width" and
// "Height".  Every window reads them on its first showing in a run and writes them on every close.
//
//   WindowPosition pos(settingsFile, "SettingWindow");
//   // FormShow:  if (auto b = pos.onShow(designedBounds)) move the window to *b;
//   // FormClose: pos.onClose(currentBounds);
#pragma once

#include "base/profile.h"

#include <filesystem>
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

// One window's position over a run of the program.
class WindowPosition {
public:
    WindowPosition(std::filesystem::path settingsFile, std::string section);

    // At every show: the stored bounds on the first show of the run, nothing on later ones (the
    // window keeps where the user put it).
    std::optional<WindowBounds> onShow(const WindowBounds& designed);
    // At every close: writes the bounds to the file in one write.  Throws base::Error
    // "<file> に書き込めません".
    void onClose(const WindowBounds& bounds) const;

    bool shown() const { return shown_; }
    const std::string& section() const { return section_; }

private:
    std::filesystem::path settingsFile_;
    std::string section_;
    bool shown_ = false;
};

}  // namespace base
