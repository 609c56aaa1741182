#include "plot/fake/fake_plotting_window.h"

#include "acad/kv_control.h"
#include "plot/texts.h"

namespace plot {

namespace {
constexpr int kStopButtonId = 1;
}

FakePlottingWindow::FakePlottingWindow(FakePlottingWindows& owner) : owner_(owner) {
    desk::FakeDesktop& d = owner_.desk_;
    window_ = d.createWindow({.className = "TPlotteingForm", .text = kWindowCaption, .popup = false, .visible = false});
    stopButton_ = d.createWindow({.className = "Button",
                                  .text = kStopBitBtn,
                                  .parent = window_,
                                  .controlId = kStopButtonId,
                                  .behavior = {.onClick = [this] {
                                      ++owner_.record_.stopPresses;
                                      state_.StopBitBtnClick();
                                  }}});
    ++owner_.record_.created;
    owner_.record_.handle = window_;
    owner_.current_ = this;
}

FakePlottingWindow::~FakePlottingWindow() {
    owner_.desk_.destroyWindow(window_);
    owner_.record_.destroyed = true;
    if (owner_.current_ == this) owner_.current_ = nullptr;
}

void FakePlottingWindow::Show(const std::filesystem::path& settingsFile) {
    state_.setSettingsFile(settingsFile);
    bounds_ = state_.FormShow(bounds_);
    owner_.desk_.setVisible(window_, true);
    owner_.record_.shown = true;
    owner_.record_.settingsFile = settingsFile;
    owner_.record_.shownBounds = bounds_;
}

void FakePlottingWindow::SetRange(int minimum, int maximum) {
    owner_.record_.minimum = minimum;
    owner_.record_.maximum = maximum;
}

void FakePlottingWindow::SetPosition(int position) { owner_.record_.positions.push_back(position); }

void FakePlottingWindow::SetMissedCount(int count) { owner_.record_.missedCounts.push_back(count); }

void FakePlottingWindow::Close() {
    state_.FormClose(bounds_);
    owner_.desk_.setVisible(window_, false);
    owner_.record_.closed = true;
}

void FakePlottingWindow::ShowAcadHold(const std::optional<std::string>& note) {
    owner_.record_.acadDialogNotes.push_back(note.value_or(""));
}

FakePlottingWindows::~FakePlottingWindows() {
    for (auto id : hooks_) desk_.removePumpHook(id);
}

std::unique_ptr<PlottingWindow> FakePlottingWindows::Create(desk::Hwnd owner) {
    int created = record_.created;
    record_ = PlottingWindowRecord{};
    record_.created = created;
    record_.owner = owner;
    return std::make_unique<FakePlottingWindow>(*this);
}

void FakePlottingWindows::pressStopWhen(std::function<bool()> condition) {
    auto id = std::make_shared<desk::FakeDesktop::TaskId>(0);
    *id = desk_.addPumpHook([this, id, condition = std::move(condition)] {
        if (!current_ || !desk_.isVisible(current_->Handle()) || !condition()) return;
        desk_.clickButton(current_->stopButton());
        desk_.removePumpHook(*id);
    });
    hooks_.push_back(*id);
}

}  // namespace plot
