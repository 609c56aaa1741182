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
//   companion.waitForReply(stopRequested);           // after the sheet
//   companion.finish();                              // after the run's closing message
//
// Native tests put FakeCompanion (companions/fake) into a FakeDesktop: a simulated KvSaveOK4 that
// answers "success" or "failure" or fills the stand-in's Save dialog.
#pragma once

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

// How a wait for the reply ended.
enum class WaitEnd {
    Replied,  // the done flag is set ("success", or "failure" after its message)
    Failed,   // KvSaveOK4 answered "failure"
    TimedOut, // no answer within the bound of KvSaveOK4's own worst case
    Stopped,  // the stop request answered true
    Gone,     // KvSaveOK4's window has gone; the port forgets it
};

class CompanionPort {
public:
    virtual ~CompanionPort() = default;

    // Run start: starts KvSaveOK4 from the program folder with the main window's handle in
    // decimal as its argument and finds its window.  False when that failed.
    virtual bool start(desk::Hwnd mainWindow) = 0;
    // A companion window is held (started and neither finished nor gone).
    virtual bool running() const = 0;
    // Clears the done flag and posts the output base path (drawing path without extension,
    // "_" + layout name for layouts).
    virtual HandOver postName(const std::string& basePath) = 0;
    // The companion done flag.
    virtual bool doneFlag() const = 0;
    // Until the done flag is set: 10 ms pauses, each followed by processing the pending window
    // messages (the reply arrives there).  Replied at once when the flag is already set; Gone at
    // once without a companion.  An empty `stopRequested` never stops.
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
