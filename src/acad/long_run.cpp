#include "acad/long_run.h"

#include "acad/texts.h"
#include "desk/guarded.h"

#include <exception>

namespace acad {

std::unique_ptr<RunProgress> showRunProgress(RunProgressFactory* factory, LongRun run, desk::Hwnd owner,
                                             const std::filesystem::path& settingsFile, int total) {
    if (!factory) return nullptr;
    std::unique_ptr<RunProgress> window = factory->Create(run, owner);
    window->Show(settingsFile, total);
    return window;
}

std::string endTextFor(const WaitEnded& e, const char* acadGone) {
    switch (e.reason()) {
        case WaitEnded::Reason::Stopped: return "";
        case WaitEnded::Reason::AcadGone: return acadGone;
        default: return e.text();
    }
}

LongRunFrame::LongRunFrame(KvControl& worker, RunWindow* window, const LongRunSetup& setup)
    : worker_(worker), setup_(setup) {
    // What a stop of an earlier run left for a hung AutoCAD must not reach this one's work.
    worker_.CancelSendsLater();
    attach(window);
}

void LongRunFrame::attach(RunWindow* window) {
    window_ = window;
    if (window_ && setup_.stop == StopReading::InWaits)
        worker_.SetKeepGoing([w = window_] { return !w->StopRequested(); });
    else worker_.SetKeepGoing({});
    worker_.SetWaitWindow(window_ ? window_->waitWindow() : WaitWindow{});
}

LongRunFrame::~LongRunFrame() {
    try {
        close();
    } catch (...) {
        // Closing stores the window's place; a run that ended without leave() has its own error.
    }
}

desk::Hwnd LongRunFrame::owner() const { return window_ && !closed_ ? window_->Handle() : setup_.owner; }

void LongRunFrame::waitEnded(const WaitEnded& e) {
    if (e.reason() == WaitEnded::Reason::Stopped) {
        stoppedInWait_ = true;
        return;
    }
    if (!lost_ && e.reason() == WaitEnded::Reason::AcadGone) ended_ = true;
    lose(endTextFor(e, setup_.texts.acadGone));
}

void LongRunFrame::lose(const std::string& text) {
    lost_ = true;
    if (endText_.empty()) endText_ = text;
}

void LongRunFrame::reportError() {
    desk::reportCurrentError(worker_.messageBoxes(), owner(), setup_.texts.messageCaption);
}

void LongRunFrame::endAtStop(const std::vector<std::string>& later) {
    if (lost_) return;
    try {
        if (!worker_.EndAtStop(setup_.dialogs, kRunEndWaitMs, later)) lose(setup_.texts.stoppedNoAnswer);
    } catch (const WaitEnded& e) {
        lose(e.reason() == WaitEnded::Reason::Stopped ? std::string(setup_.texts.stoppedNoAnswer)
                                                      : endTextFor(e, setup_.texts.acadGone));
    }
}

void LongRunFrame::giveBack() {
    if (!lost_) worker_.RestoreDialogs(setup_.dialogs);
}

void LongRunFrame::close() {
    worker_.SetKeepGoing({});
    worker_.SetWaitWindow({});
    if (closed_) return;
    closed_ = true;
    if (window_) window_->Close();
}

std::string LongRunFrame::leave() {
    if (stoppedInWait_) endAtStop();
    worker_.SetKeepGoing({});
    try {
        giveBack();
    } catch (...) {
        reportError();
    }
    close();
    return endText_;
}

}  // namespace acad
