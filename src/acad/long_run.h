// The frame of the long runs on AutoCAD: the plot run, the scale check, the drawing limits and the
// paper acquisition.  Each run does its own work inside it; the frame does what all of them do around
// that work.
//
//   LongRunFrame frame(worker, window.get(), {owner, dialogs, StopReading::InWaits, texts});
//   try {
//       worker.DialogsOff(dialogs.commandWait);
//       ... the run's steps, reading frame.stopRequested() between them ...
//   } catch (const acad::WaitEnded& e) {
//       frame.waitEnded(e);
//   } catch (...) {
//       frame.reportError();
//   }
//   std::string end = frame.leave();  // why AutoCAD could not be talked to at the end; "" if it could
//
// Entering it, what an earlier run's stop left for a hung AutoCAD to take later is dropped; the worker's waits serve the window and are told of AutoCAD's dialogs, and heed the
// window's stop (StopReading::InWaits) or only AutoCAD's end and their bounds (BetweenSteps).  Leaving
// it, whatever way: at a stop that ended a wait, ESC and AutoCAD's command prompt; the dialog
// variables back (giveBack, the one place a run gives them back); the worker's keep-going source and
// wait window cleared; the window closed.  A run that has steps of its own between these uses them
// one by one.
#pragma once

#include "acad/kv_control.h"
#include "acad/run_progress.h"

#include <string>
#include <vector>

namespace acad {

// How a run reads its window's stop.
enum class StopReading {
    InWaits,       // the stop ends every wait on AutoCAD
    BetweenSteps,  // only between steps: the waits end on AutoCAD's end and on their bounds
};

// The run's own words for its end.
struct LongRunTexts {
    const char* acadGone;         // AutoCAD's windows are gone
    const char* stoppedNoAnswer;  // AutoCAD did not take the ESC of a stop
    const char* messageCaption;   // of the message that shows an unexpected error
};

struct LongRunSetup {
    desk::Hwnd owner = desk::kNullWindow;  // the window that started the run
    DialogValues dialogs;
    StopReading stop = StopReading::InWaits;
    LongRunTexts texts;
};

// The text that ends a run for the way a wait on AutoCAD ended: `acadGone` for AutoCAD's end, the
// wait's own text for any other reason.  Nothing for a stop.
std::string endTextFor(const WaitEnded& e, const char* acadGone);

class LongRunFrame {
public:
    // `window` (may be null: no window, no stop) is shown already and outlives the frame.
    LongRunFrame(KvControl& worker, RunWindow* window, const LongRunSetup& setup);
    // The run's window once it is shown (a run that waits on AutoCAD before it shows its window).
    void attach(RunWindow* window);
    // Closes what leave() did not: the worker's waits no longer heed or serve the window.
    ~LongRunFrame();
    LongRunFrame(const LongRunFrame&) = delete;
    LongRunFrame& operator=(const LongRunFrame&) = delete;

    // The owner of the run's messages: the window while it is open, else the window that started it.
    desk::Hwnd owner() const;
    desk::Hwnd startedBy() const { return setup_.owner; }
    const DialogValues& dialogs() const { return setup_.dialogs; }
    bool stopRequested() const { return window_ && window_->StopRequested(); }

    // --- how the work ended ----------------------------------------------------------------------
    // A wait on AutoCAD ended: a stop is noted for leave(); any other reason means AutoCAD is lost.
    void waitEnded(const WaitEnded& e);
    // AutoCAD can no longer be talked to, for this reason (the first one given is kept).
    void lose(const std::string& text);
    // Call inside a catch block: the error is shown over the run's window; AutoCAD still answers.
    void reportError();
    bool stoppedInWait() const { return stoppedInWait_; }
    bool acadLost() const { return lost_; }
    // AutoCAD was lost because its windows were gone (not because it stopped answering).
    bool acadEnded() const { return ended_; }
    // Why AutoCAD was lost; empty while it answers.
    const std::string& endText() const { return endText_; }

    // --- the end, step by step -------------------------------------------------------------------
    // A stop ended a wait: ESC, and AutoCAD's command prompt awaited up to the end wait.  AutoCAD that
    // does not take the ESC gets it, then `later` and the dialog variables, once it answers again, and
    // is lost ("stoppedNoAnswer").  Nothing when AutoCAD is lost already.
    void endAtStop(const std::vector<std::string>& later = {});
    // The dialog variables back as they were before the run, unless AutoCAD is lost.  Errors (also a
    // wait that ends) go to the caller.
    void giveBack();
    // The worker's keep-going source and wait window cleared, the window closed (once).  The window's
    // error in storing its place goes to the caller, after everything else was done.
    void close();

    // endAtStop after a stop in a wait, giveBack with the stop no longer heeded (an error is shown),
    // and close.  Returns endText().
    std::string leave();

private:
    KvControl& worker_;
    RunWindow* window_ = nullptr;
    LongRunSetup setup_;
    bool stoppedInWait_ = false;
    bool lost_ = false;
    bool ended_ = false;
    bool closed_ = false;
    std::string endText_;
};

}  // namespace acad
