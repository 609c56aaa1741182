// The Desktop port: everything the program asks of the window system.
//
// Logic talks to AutoCAD, the companions and the shell only through this interface, so it runs
// unchanged against real Windows (desk/win32) and against the virtual-time fake (desk/fake).
// Texts are UTF-8; the implementation converts at the call.  Bytes that cross a process boundary
// as they are (WM_COPYDATA payloads) are passed as raw byte strings.
#pragma once

#include "base/error.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace desk {

// A window handle.  0 is the null window.
using Hwnd = std::uintptr_t;
constexpr Hwnd kNullWindow = 0;

// A global atom.  0 means no atom.
using Atom = std::uint16_t;

// Window messages the logic posts or sends by number.
constexpr unsigned kWmNull = 0x0000;
constexpr unsigned kWmClose = 0x0010;
constexpr unsigned kWmSetText = 0x000C;
constexpr unsigned kWmGetTextLength = 0x000E;
constexpr unsigned kWmCopyData = 0x004A;
constexpr unsigned kWmCommand = 0x0111;
constexpr unsigned kWmLButtonDown = 0x0201;
constexpr unsigned kWmLButtonUp = 0x0202;
constexpr unsigned kWmPaste = 0x0302;
constexpr unsigned kBmClick = 0x00F5;
// Notification code of WM_COMMAND from a button that was clicked.
constexpr unsigned kBnClicked = 0;

// How long a window of another program may go without answering a message sent to it, by default.
inline constexpr int kDefaultAnswerBoundMs = 120000;

// A window of another program that did not answer within the bound (see Desktop::setAnswerBound).
class NoAnswer : public base::Error {
public:
    explicit NoAnswer(Hwnd window) : base::Error("ウィンドウが応答しません。"), window_(window) {}
    Hwnd window() const noexcept { return window_; }

private:
    Hwnd window_;
};

// A send to a window of another program that the user's stop cut short (see Desktop::SendStop):
// the message was not given to the window, or was left to it without waiting for its answer.
class SendStopped : public base::Error {
public:
    SendStopped() : base::Error("処理を中止しました。") {}
};

// Who may cut a send short while it waits on another program.  `stopped` is asked at every round
// of the wait (at least every tenth of a second); true ends the send with SendStopped.  The
// program's own window `stopWindow` (a progress window with its stop button) and its children get
// their input and posted messages meanwhile, the only ones of the program that do, so that the stop
// can be pressed at all.
struct SendStop {
    std::function<bool()> stopped;
    Hwnd stopWindow = kNullWindow;
};

// A saved clipboard content (Desktop::saveClipboard): every format as its own copy, kept as it was;
// the logic only hands it back.
class ClipboardContent {
public:
    virtual ~ClipboardContent() = default;
    // The number of formats kept.
    virtual std::size_t formatCount() const = 0;
    // The clipboard's sequence number as the saving left it (emptied, when it emptied it).
    std::uint32_t sequenceAfter = 0;
};

// Clipboard text as read, with the sequence number of the content it was read from.
struct ClipboardText {
    std::string text;
    std::uint32_t sequence = 0;
    bool hasText = false;  // a text format is there (it may hold an empty text)
};

enum class ClipboardRestore {
    Restored,
    Changed,  // the clipboard had changed since: left as it was
    Held,     // another program held the clipboard: nothing was done
};

// Answer of WaitForInputIdle: the caller repeats a short wait as long as it timed out, and gives up
// on failure (a process without a message queue, or one that has ended).
enum class InputIdle { Idle, TimedOut, Failed };

// Messages sent to a window of another program (windowText, sendCopyData, sendMessage, pressButton,
// setWindowText) never wait without end: the window gets the answer bound to take the message, and
// a window that Windows reports as hung is not waited on beyond that bound either.  While a send
// waits, the program's own windows answer what other programs send them and are painted where the
// platform allows; their posted messages and input wait until the send is over, but for those of
// the send stop's window, whose stop ends the wait (SendStopped).
// A window that has not answered when the bound is over makes the send throw NoAnswer; a window
// that has vanished answers as it always did (empty text, 0).  Sends to the program's own windows
// are plain calls.
class Desktop {
public:
    virtual ~Desktop() = default;

    // The answer bound in milliseconds (at least 1).
    void setAnswerBound(int ms) { answerBoundMs_ = ms > 0 ? ms : 1; }
    int answerBound() const { return answerBoundMs_; }
    // The stop that sends heed from now on (see SendStop); an empty one: none.
    void setSendStop(SendStop stop) { sendStop_ = std::move(stop); }
    const SendStop& sendStop() const { return sendStop_; }

    // --- windows -------------------------------------------------------------------------
    // Top-level windows in z-order, topmost first (EnumWindows order), hidden and owned ones too.
    virtual std::vector<Hwnd> topLevelWindows() = 0;
    // All descendants of a window, depth first, in EnumChildWindows order.
    virtual std::vector<Hwnd> childWindows(Hwnd parent) = 0;
    virtual bool isWindow(Hwnd w) = 0;
    // Whole window text (WM_GETTEXTLENGTH then WM_GETTEXT); empty for a vanished window.
    virtual std::string windowText(Hwnd w) = 0;
    // Window text read into a buffer of at most maxChars characters (WM_GETTEXT with that size,
    // the terminating zero included, so at most maxChars - 1 characters come back).
    virtual std::string windowText(Hwnd w, int maxChars) = 0;
    // Window text with a time-out (SendMessageTimeout, abort if hung); nullopt when the window
    // does not answer in time.
    virtual std::optional<std::string> windowTextTimeout(Hwnd w, int maxChars, int timeoutMs) = 0;
    virtual std::string className(Hwnd w) = 0;
    // GetParent: the parent of a child window, the owner of an owned pop-up window (dialogs and
    // message boxes); null for other top-level windows.
    virtual Hwnd parent(Hwnd w) = 0;
    // FindWindow: first top-level window (hidden ones too) with this class and title, both compared
    // without regard to letter case; an empty string matches any.
    virtual Hwnd findWindow(const std::string& className, const std::string& title) = 0;
    // FindWindowEx: the next direct child of `parent` after `after` with this class and caption
    // (same matching as findWindow); a null parent searches the top-level windows.
    virtual Hwnd findChild(Hwnd parent, Hwnd after, const std::string& className,
                           const std::string& caption) = 0;
    // SetForegroundWindow: activates the window's top-level window and brings it to the top.
    virtual void setForeground(Hwnd w) = 0;
    // IsWindowVisible, IsWindowEnabled and the process of a window: no message is sent, so they
    // answer at once also for a hung window.  0 for a vanished window's process.
    virtual bool isWindowVisible(Hwnd w) = 0;
    virtual bool isWindowEnabled(Hwnd w) = 0;
    virtual std::uint32_t windowProcess(Hwnd w) = 0;

    // --- messages ------------------------------------------------------------------------
    // WM_COPYDATA sent synchronously; `data` is copied byte for byte (the caller includes any
    // terminating zero).  Returns the receiver's answer.
    virtual std::intptr_t sendCopyData(Hwnd to, Hwnd from, std::uintptr_t dwData,
                                       const std::string& data) = 0;
    virtual bool postMessage(Hwnd to, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) = 0;
    virtual std::intptr_t sendMessage(Hwnd to, unsigned msg, std::uintptr_t wParam,
                                      std::intptr_t lParam) = 0;
    // Foreground, then WM_LBUTTONDOWN and WM_LBUTTONUP with both parameters 0.
    virtual void pressButton(Hwnd button) = 0;
    // BM_CLICK posted to a button (for buttons of other processes that need no focus).  The button
    // then tells its parent with WM_COMMAND / BN_CLICKED.
    virtual void clickButton(Hwnd button) = 0;
    // WM_SETTEXT.
    virtual void setWindowText(Hwnd w, const std::string& text) = 0;
    // WM_COPYDATA of each of `data` in order, from the background, for a window of another program
    // that is to get them once it answers again; the caller does not wait.  Each gets the answer
    // bound; the first one not taken drops the rest.  A record is given to the window only once it
    // has answered again, so that cancelSendsLater can still hold it back until then.
    virtual void sendCopyDataLater(Hwnd to, std::uintptr_t dwData, std::vector<std::string> data) = 0;
    // Drops every record of sendCopyDataLater not yet given to its window: what a stop left for a
    // hung program must not reach it in the middle of later work.
    virtual void cancelSendsLater() = 0;
    // RegisterWindowMessage: the same number (0xC000 to 0xFFFF) for the same name, without regard
    // to letter case, in every process; 0 on failure.
    virtual unsigned registerMessage(const std::string& name) = 0;

    // --- global atoms --------------------------------------------------------------------
    // GlobalAddAtom: names are compared without regard to letter case and counted; adding an
    // existing name returns its atom and adds a reference.  0 on failure (empty or longer than
    // 255 characters).  "#123" is the integer atom 123.
    virtual Atom addAtom(const std::string& name) = 0;
    // GlobalGetAtomName into 256 characters.  Empty when the atom does not exist.
    virtual std::string atomName(Atom atom) = 0;
    // GlobalDeleteAtom: drops one reference; the atom goes with the last one.
    virtual void deleteAtom(Atom atom) = 0;

    // --- clipboard -----------------------------------------------------------------------
    // The clipboard is shared with every other program, and any of them may hold it open for a
    // moment (a clipboard history tool, a remote desktop's clipboard sync): an operation that finds
    // it held fails and says so; the caller decides whether to try again.
    // False when the clipboard could not be opened.
    virtual bool clearClipboard() = 0;
    virtual void setClipboardText(const std::string& text) = 0;
    // Unicode text when present, otherwise ANSI (CP932) text converted; empty when none.
    virtual std::string clipboardText() = 0;
    // As clipboardText, with a single try to open the clipboard, and the sequence number of the
    // content it was read from: nullopt when the clipboard could not be opened.
    virtual std::optional<ClipboardText> readClipboardText() = 0;
    // GetClipboardSequenceNumber: moves on whenever the clipboard is emptied or given a format, by
    // whichever program; the same number means the same content.
    virtual std::uint32_t clipboardSequence() = 0;
    // Copies of every format the clipboard holds (formats the owner renders late are rendered
    // first), taken in one opening, which also empties the clipboard when `thenEmpty` is set; null
    // when the clipboard could not be opened or its owner does not answer (nothing is changed then).
    virtual std::unique_ptr<ClipboardContent> saveClipboard(bool thenEmpty) = 0;
    // Empties the clipboard and puts copies of what `content` holds on it (nothing, for an empty
    // content), provided that the clipboard's sequence number is still `ifSequence` once it is
    // opened: otherwise another program has put something there since, which stays.  `content`
    // stays usable.
    virtual ClipboardRestore restoreClipboard(const ClipboardContent& content, std::uint32_t ifSequence) = 0;

    // --- processes -----------------------------------------------------------------------
    struct StartResult {
        bool started = false;
        std::uint32_t processId = 0;
    };
    // CreateProcess with this command line (no inheritance, no working directory); hidden asks for
    // SW_HIDE, otherwise the default start-up information applies.
    virtual StartResult startProcess(const std::string& commandLine, bool hidden) = 0;
    // ShellExecute with a verb ("open") and `owner` as the owner of what the shell shows; true when
    // the shell accepted it.
    virtual bool shellOpen(Hwnd owner, const std::string& file, const std::string& verb) = 0;
    // WaitForInputIdle on a process started here; a negative time-out waits without limit.
    virtual InputIdle waitForInputIdle(std::uint32_t processId, int timeoutMs) = 0;
    // TerminateProcess of another program's process (this program's own, and process 0, are
    // refused): true when the end was ordered.  The process may take a moment to end.
    virtual bool terminateProcess(std::uint32_t processId) = 0;
    // Waits at most `ms` milliseconds for the process to end, serving this program's windows as a
    // send does meanwhile; true when it has ended or there is no such process.  False also when the
    // process cannot be watched (no right to).
    virtual bool waitProcessEnd(std::uint32_t processId, int ms) = 0;

    // --- time and the message loop -------------------------------------------------------
    virtual void sleep(int ms) = 0;
    // Let the application handle every pending window message (Application.ProcessMessages).
    virtual void processMessages() = 0;
    // Milliseconds on a monotonic clock.
    virtual std::int64_t nowMs() = 0;

    // --- files ---------------------------------------------------------------------------
    // The folder of the running program.
    virtual std::filesystem::path programFolder() = 0;

protected:
    bool sendStopRequested() const { return sendStop_.stopped && sendStop_.stopped(); }

private:
    int answerBoundMs_ = kDefaultAnswerBoundMs;
    SendStop sendStop_;
};

// Puts a send stop in place for its lifetime and then the one before it back.
class SendStopScope {
public:
    SendStopScope(Desktop& desk, SendStop stop) : desk_(desk), before_(desk.sendStop()) {
        desk.setSendStop(std::move(stop));
    }
    ~SendStopScope() { desk_.setSendStop(std::move(before_)); }
    SendStopScope(const SendStopScope&) = delete;
    SendStopScope& operator=(const SendStopScope&) = delete;

private:
    Desktop& desk_;
    SendStop before_;
};

// Key under which a top-level window is remembered before AutoCAD starts: a blank, then the
// handle in capital hexadecimal right-aligned in ten columns.
std::string windowKey(Hwnd w);

}  // namespace desk
