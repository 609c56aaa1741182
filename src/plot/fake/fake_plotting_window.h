// The progress window as simulated windows in a FakeDesktop, for tests of whole runs: a top-level
// window of the program captioned "Dravexメッセージ" with a "印刷中止" button, the logic of
// TPlotteingForm behind it, and a record of what the run did with it that outlives the window.
//
//   plot::FakePlottingWindows windows(desk);
//   windows.pressStopWhen([&] { return ...; });   // the user presses "印刷中止" (through the desk's
//                                                 // messages, as a real click arrives)
//   ... run ...
//   windows.record().positions == {0, 1, 2}; windows.record().closed
#pragma once

#include "desk/fake/fake_desktop.h"
#include "plot/plotting_window.h"
#include "plot/ports.h"

#include <functional>
#include <memory>
#include <vector>

namespace plot {

struct PlottingWindowRecord {
    int created = 0;
    desk::Hwnd owner = desk::kNullWindow;  // the owner the run gave
    desk::Hwnd handle = desk::kNullWindow;
    bool shown = false;
    std::filesystem::path settingsFile;
    WindowBounds shownBounds;  // after FormShow
    int minimum = -1;
    int maximum = -1;
    std::vector<int> positions;  // every position set, the first one included
    std::vector<int> missedCounts;  // every count of drawings that did not come out
    int stopPresses = 0;
    // Every note of AutoCAD's dialogs as shown, "" where it went away.
    std::vector<std::string> acadDialogNotes;
    bool closed = false;
    bool destroyed = false;
};

class FakePlottingWindows;

class FakePlottingWindow : public PlottingWindow {
public:
    explicit FakePlottingWindow(FakePlottingWindows& owner);
    ~FakePlottingWindow() override;

    void Show(const std::filesystem::path& settingsFile) override;
    void SetRange(int minimum, int maximum) override;
    void SetPosition(int position) override;
    void SetMissedCount(int count) override;
    bool MayGoOn() const override { return state_.mayGoOn(); }
    desk::Hwnd Handle() const override { return window_; }
    void Close() override;
    void ShowAcadHold(const std::optional<std::string>& note) override;

    desk::Hwnd stopButton() const { return stopButton_; }
    // The user moves or sizes the window.
    void setBounds(const WindowBounds& b) { bounds_ = b; }
    const WindowBounds& bounds() const { return bounds_; }

private:
    FakePlottingWindows& owner_;
    PlottingFormState state_;
    WindowBounds bounds_ = kPlottingDesignedBounds;
    desk::Hwnd window_ = desk::kNullWindow;
    desk::Hwnd stopButton_ = desk::kNullWindow;
};

class FakePlottingWindows : public PlottingWindowFactory {
public:
    explicit FakePlottingWindows(desk::FakeDesktop& desk) : desk_(desk) {}
    ~FakePlottingWindows() override;

    std::unique_ptr<PlottingWindow> Create(desk::Hwnd owner) override;

    // The window of the run in progress; null before and after.
    FakePlottingWindow* current() const { return current_; }
    const PlottingWindowRecord& record() const { return record_; }
    // Clicks "印刷中止" once, when the program next processes its messages after `condition`
    // answered true while a window is shown.  Further presses: call again.
    void pressStopWhen(std::function<bool()> condition);

private:
    friend class FakePlottingWindow;
    desk::FakeDesktop& desk_;
    PlottingWindowRecord record_;
    FakePlottingWindow* current_ = nullptr;
    std::vector<desk::FakeDesktop::TaskId> hooks_;
};

}  // namespace plot
