// The companion port: what a plot run with PDF or DWF output asks of the Save-dialog companion
// KvSaveOK4.
//
//   CompanionReplies replies(messageBoxes);          // owned by the main window, fed by WM_COPYDATA
//   DesktopCompanion companion(desk, replies);
//   if (!companion.start(mainWindow))                // run start
//       ... tell the user kCompanionMissingText once; the run plots without the exchange ...
//   if (!CompanionPort::canCarry(basePath))          // before "#FILEPLOT" is answered
//       ... refuse the drawing's file output, tell the user nameTooLongMessage(basePath) ...
//   companion.postName(basePath);                    // right after "#FILEPLOT"
//   switch (companion.waitForReply(stopRequested)) { // after the sheet
//       case WaitEnd::Failed: ... tell the user kNotConvertedText ...
//       case WaitEnd::Gone: case WaitEnd::TimedOut: ... kCompanionGoneText once; no companion now ...
//   }
//   companion.finish();                              // after the run's closing message
//
// A KvSaveOK4 that could not be started, that has gone or that did not answer in time is no longer
// held: later sheets are handed to nobody (postName answers NoCompanion), AutoCAD's Save dialogs
// then wait for the user, and the caller records the sheets it could not see through as missed.
//
// Native tests put FakeCompanion (companions/fake) into a FakeDesktop: a simulated KvSaveOK4 that
// answers "success" or "failure" or fills the stand-in's Save dialog.
#pragma once

#include "companions/kv_save_ok4.h"
#include "companions/reply_handler.h"
#include "desk/desktop.h"

#include <functional>
#include <string>

namespace companions {

// Shown by the run (once) when KvSaveOK4 could not be started: AutoCAD's Save dialogs then wait
// for the user.
inline constexpr const char* kCompanionMissingText =
    "KvSaveOK4 を起動できませんでした。\r\nPDF/DWF の出力は行いません。";
// Shown by the run (once) when KvSaveOK4 went away during the run.
inline constexpr const char* kCompanionGoneText =
    "KvSaveOK4 が終了しました。\r\nこれから後の PDF/DWF の出力は行いません。";

// Shown by the run for an output base path that is too long to be handed over (the path follows
// on the next line): the drawing is not plotted to a file.
inline constexpr const char* kNameTooLongText =
    "出力ファイル名が長すぎます（255 文字まで）。\r\nこの図面はファイルに出力しません。";
std::string nameTooLongMessage(const std::string& basePath);

// Result of handing over one output file.
enum class HandOver {
    Posted,       // the done flag was cleared and the name posted: wait for the reply
    NoCompanion,  // no KvSaveOK4 (not started, gone, or finished): nothing to wait for
    NameTooLong,  // the name cannot travel (more than 255 characters): nothing was posted
};

// The longest wait for one reply: KvSaveOK4's longest request, with a margin of one window on the
// desktop that does not answer at each of its two looks a try (AutoCAD busy writing a plot).  A
// KvSaveOK4 silent for longer has lost the request and will not answer it.
inline constexpr int kReplyMarginMs = KvSaveOK4::kTries * 2 * KvSaveOK4::kTitleTimeoutMs;
inline constexpr int kReplyBoundMs = KvSaveOK4::kLongestRequestMs + kReplyMarginMs;

// How a wait for the reply ended.
enum class WaitEnd {
    Replied,   // "success"
    Failed,    // "failure": KvSaveOK4 filled no Save dialog; the caller tells the user
    TimedOut,  // no reply within kReplyBoundMs: KvSaveOK4 is told to finish and the port forgets it
    Stopped,   // the stop request answered true
    Gone,      // KvSaveOK4's window has gone; the port forgets it
};

class CompanionPort {
public:
    virtual ~CompanionPort() = default;

    // Run start: starts KvSaveOK4 from the program folder with the main window's handle in
    // decimal as its argument and finds its window.  False when that failed: the run goes on
    // without the exchange.
    virtual bool start(desk::Hwnd mainWindow) = 0;
    // A companion window is held (started and neither finished nor gone).
    virtual bool running() const = 0;
    // Clears the done flag and posts the output base path (drawing path without extension,
    // "_" + layout name for layouts).
    virtual HandOver postName(const std::string& basePath) = 0;
    // The companion done flag.
    virtual bool doneFlag() const = 0;
    // Until the done flag is set: 10 ms pauses, each followed by processing the pending window
    // messages (the reply arrives there); Replied or Failed by the reply, at once when it is in
    // already; Gone at once without a companion; TimedOut kReplyBoundMs after the wait began.  An
    // empty `stopRequested` never stops.
    virtual WaitEnd waitForReply(const std::function<bool()>& stopRequested) = 0;
    // End of the run: posts "finish" and forgets the window.  Nothing without a companion.
    virtual void finish() = 0;

    // True when the base path can be handed over.
    static bool canCarry(const std::string& basePath);
};

// The real companion over the Desktop port.  `replies` is the main window's reply handler whose
// done flag the port clears and waits on.  Destroying it finishes a companion still held.
class DesktopCompanion : public CompanionPort {
public:
    DesktopCompanion(desk::Desktop& desk, CompanionReplies& replies) : desk_(desk), replies_(replies) {}
    ~DesktopCompanion() override;
    DesktopCompanion(const DesktopCompanion&) = delete;
    DesktopCompanion& operator=(const DesktopCompanion&) = delete;

    bool start(desk::Hwnd mainWindow) override;
    bool running() const override { return window_ != desk::kNullWindow; }
    HandOver postName(const std::string& basePath) override;
    bool doneFlag() const override { return replies_.done(); }
    WaitEnd waitForReply(const std::function<bool()>& stopRequested) override;
    void finish() override;

    desk::Hwnd window() const { return window_; }

private:
    desk::Desktop& desk_;
    CompanionReplies& replies_;
    desk::Hwnd window_ = desk::kNullWindow;
};

}  // namespace companions
