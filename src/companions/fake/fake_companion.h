// FakeCompanion: a simulated KvSaveOK4 in a FakeDesktop, for native tests of plot runs.
//
//   desk::FakeDesktop desk;
//   companions::CompanionReplies replies;
//   desk::Hwnd main = companions::createReplyWindow(desk, replies);   // Dravex's main window
//   companions::FakeCompanion kv(desk);              // after any FakeAcadLauncher (see below)
//   kv.setMode(FakeCompanion::Mode::FillDialog);     // or Succeed / Fail / Silent
//   companions::DesktopCompanion port(desk, replies);
//   port.start(main); port.postName("C:\\d\\a_L1"); port.waitForReply({}); port.finish();
//   kv.names() == {"C:\\d\\a_L1", "finish"}; kv.replies() == {"success"}; !kv.running()
//
// Starting: the fake installs itself as the desk's start handler and passes every command line
// that is not KvSaveOK4's ("<program folder>/KvSaveOK4.exe" quoted, compared without regard to
// case) on to the handler that was in place before it, so construct it after a FakeAcadLauncher
// (which replaces any handler).  The destructor puts the earlier handler back and removes the
// window.  The started program shows a hidden top-level window titled "KvSaveOK4" in a process of
// its own; it is idle at once.
//
// Requests: each "KvDravex" atom message is read and its atom deleted, as KvSaveOK4 does; an empty
// text is ignored; "finish" ends the program (its window goes).  Any other text is a name, answered
// by the mode in force: after replyDelayMs the reply record reaches the main window the next time
// the program processes its messages (queueInput), as a sent message would.  FillDialog acts like
// KvSaveOK4 on the stand-in's windows: every tryIntervalMs it takes the topmost top-level window
// whose title holds "名前" and "保存"; with a file-name "Edit" it sets the name and presses
// "保存(&S)", otherwise it presses "はい(&Y)" (the overwrite question).  Once it has acted and no
// such window is left, it answers "success"; "failure" after maxTries tries without that.
#pragma once

#include "desk/fake/fake_desktop.h"

#include "companions/reply_handler.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace companions {

// A simulated main window of Dravex (own process, hidden) whose WM_COPYDATA goes to `replies`.
desk::Hwnd createReplyWindow(desk::FakeDesktop& desk, CompanionReplies& replies);

class FakeCompanion {
public:
    enum class Mode {
        Succeed,     // answer "success" without touching any window
        Fail,        // answer "failure"
        Silent,      // never answer
        FillDialog,  // fill the Save dialog as KvSaveOK4 does, then answer
    };

    explicit FakeCompanion(desk::FakeDesktop& desk);
    ~FakeCompanion();
    FakeCompanion(const FakeCompanion&) = delete;
    FakeCompanion& operator=(const FakeCompanion&) = delete;

    // The mode for every request without a queued answer (default Succeed).
    void setMode(Mode mode) { mode_ = mode; }
    // Modes for the next requests, in order, before the default mode applies again.
    void queueModes(std::vector<Mode> modes);
    // The start fails (no process) / the process runs but shows no window.
    void setStartFails(bool fails) { startFails_ = fails; }
    void setNoWindow(bool noWindow) { noWindow_ = noWindow; }
    void setReplyDelayMs(int ms) { replyDelayMs_ = ms; }
    void setTryIntervalMs(int ms) { tryIntervalMs_ = ms; }
    void setMaxTries(int tries) { maxTries_ = tries; }

    // The program ends now, as if killed: its window vanishes, pending answers are dropped.
    void kill();

    // Every start of KvSaveOK4 (also failed ones), oldest first: the argument given, if any.
    const std::vector<std::optional<std::string>>& starts() const { return starts_; }
    // The main window handle taken from the last start's argument (0 when absent or not decimal).
    desk::Hwnd mainWindow() const { return mainWindow_; }
    bool running() const { return window_ != desk::kNullWindow; }
    desk::Hwnd window() const { return window_; }
    // Every non-empty text received, "finish" included, in order.
    const std::vector<std::string>& names() const { return names_; }
    // Every reply sent, in order.
    const std::vector<std::string>& replies() const { return replies_; }

private:
    bool startProcess(const std::string& commandLine, bool hidden, std::uint32_t processId);
    std::optional<std::intptr_t> onMessage(unsigned msg, std::uintptr_t wParam);
    void request(const std::string& name);
    void fillTry(const std::string& name, int tryNumber, bool acted, std::uint64_t generation);
    bool actOnDialog(const std::string& name);
    desk::Hwnd findSaveWindow();
    void reply(const std::string& text, std::uint64_t generation);

    desk::FakeDesktop& desk_;
    desk::FakeDesktop::StartHandler previous_;
    std::string programLine_;
    unsigned message_ = 0;
    Mode mode_ = Mode::Succeed;
    std::deque<Mode> queued_;
    bool startFails_ = false;
    bool noWindow_ = false;
    int replyDelayMs_ = 0;
    int tryIntervalMs_ = 1100;
    int maxTries_ = 100;
    std::uint32_t processId_ = 0;
    desk::Hwnd window_ = desk::kNullWindow;
    desk::Hwnd mainWindow_ = desk::kNullWindow;
    // Scheduled work and queued replies may outlive this object; they look here first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Bumped when the program ends, so that scheduled work of a dead program does nothing.
    std::uint64_t generation_ = 0;
    std::vector<std::optional<std::string>> starts_;
    std::vector<std::string> names_;
    std::vector<std::string> replies_;
};

}  // namespace companions
