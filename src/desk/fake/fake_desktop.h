// FakeDesktop: the Desktop port on a virtual clock, for native tests.
//
// Simulated windows stand for the program's own windows and for those of other programs (AutoCAD,
// the companions).  Nothing really sleeps and there are no threads: sleep(ms) moves the clock and,
// on the way, runs in time order what simulated programs scheduled and delivers the messages posted
// to other programs' windows.  Messages posted to the program's own windows (process kOwnProcess)
// wait, as on Windows, until the program processes its messages (processMessages()).
//
// Where the fake differs from Windows on purpose:
//  - nothing blocks: a send to a hung window of another process (windowText, sendCopyData,
//    sendMessage, pressButton, setWindowText) moves the clock on until the window recovers or the
//    answer bound is over, and then throws NoAnswer; every tenth of a second of that wait the pump
//    hooks run and the send stop's window gets its posted messages, and a stop requested ends the
//    send with SendStopped; windowTextTimeout() on a hung window fails
//    after its time-out has passed on the clock; messages posted to a hung window are held back;
//  - a message sent by a simulated program to one of the program's own windows is handled at once;
//    to deliver it when the program next processes its messages, queue it with queueInput().
#pragma once

#include "desk/desktop.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace desk {

// The process of the program under test.  Windows of other processes get the ids that
// startProcess() hands out, or any other number a test picks.
constexpr std::uint32_t kOwnProcess = 1;

struct CopyData {
    Hwnd from = kNullWindow;
    std::uintptr_t dwData = 0;
    std::string bytes;  // cbData bytes exactly as sent
};

// How a simulated window answers what reaches it.  Every member may be left empty.
// Members have empty initialisers, so that designated initialisers may name just the ones used:
// d.setBehavior(w, {.onClick = [&] { ... }}).
struct WindowBehavior {
    // First look at every message except WM_COPYDATA (sent or posted, as `posted` says).  A value
    // ends the handling with that result; nullopt lets the default handling below run.
    std::function<std::optional<std::intptr_t>(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam,
                                               bool posted)>
        onMessage{};
    // WM_COPYDATA; its result is what the sender gets back (0 when unset).
    std::function<std::intptr_t(const CopyData&)> onCopyData{};
    // WM_COMMAND (a menu command, or a child button's BN_CLICKED).
    std::function<void(std::uintptr_t wParam, std::intptr_t lParam)> onCommand{};
    // The button was clicked: BM_CLICK, or WM_LBUTTONDOWN followed by WM_LBUTTONUP.
    std::function<void()> onClick{};
    // WM_SETTEXT, after the text has changed.
    std::function<void(const std::string& text)> onSetText{};
    // The window is being destroyed.
    std::function<void()> onDestroy{};
};

// A window to create.  A child has a parent; a top-level window may have an owner.
struct WindowSpec {
    std::string className{};
    std::string text{};
    Hwnd parent = kNullWindow;
    Hwnd owner = kNullWindow;
    // WS_POPUP: GetParent of an owned pop-up (a dialog) gives its owner; of an owned overlapped
    // window, null.
    bool popup = true;
    std::uint32_t processId = kOwnProcess;
    bool visible = true;
    int controlId = 0;
    WindowBehavior behavior{};
};

// One message as it was sent or posted through the port, for tests to inspect.
struct LoggedMessage {
    std::int64_t atMs = 0;
    Hwnd to = kNullWindow;
    unsigned msg = 0;
    std::uintptr_t wParam = 0;  // for WM_COPYDATA: the sender window
    std::intptr_t lParam = 0;
    bool posted = false;
    std::uintptr_t dwData = 0;  // WM_COPYDATA only
    std::string data;           // WM_COPYDATA bytes, WM_SETTEXT text
};

// Clipboard formats by the numbers Windows gives them.
constexpr unsigned kCfText = 1;
constexpr unsigned kCfBitmap = 2;
constexpr unsigned kCfUnicodeText = 13;
constexpr unsigned kCfHdrop = 15;

// A format on the fake clipboard (see FakeDesktop::putClipboard).
struct FakeClipboardFormat {
    unsigned format = 0;
    std::string data{};
    bool handle = false;
    std::function<std::string()> render{};
    bool operator==(const FakeClipboardFormat& o) const {
        return format == o.format && data == o.data && handle == o.handle;
    }
};

struct AtomEntry {
    Atom atom = 0;
    std::string name;
    int references = 0;
};

struct ProcessStart {
    std::int64_t atMs = 0;
    std::string commandLine;
    bool hidden = false;
    bool started = false;
    std::uint32_t processId = 0;  // 0 when not started
};

struct ShellOpen {
    std::int64_t atMs = 0;
    Hwnd owner = kNullWindow;
    std::string file;
    std::string verb;
    bool accepted = false;
};

class FakeDesktop : public Desktop {
public:
    FakeDesktop();
    ~FakeDesktop() override;

    // --- Desktop ---------------------------------------------------------------------------
    std::vector<Hwnd> topLevelWindows() override;
    std::vector<Hwnd> childWindows(Hwnd parent) override;
    bool isWindow(Hwnd w) override;
    // The whole text; a hung window of another process: see awaitAnswer.
    std::string windowText(Hwnd w) override;
    std::string windowText(Hwnd w, int maxChars) override;
    // A hung window: the clock moves on by the time-out (or until the window recovers) and the
    // answer is nullopt.  A vanished window: nullopt at once.
    std::optional<std::string> windowTextTimeout(Hwnd w, int maxChars, int timeoutMs) override;
    std::string className(Hwnd w) override;
    Hwnd parent(Hwnd w) override;
    Hwnd findWindow(const std::string& className, const std::string& title) override;
    Hwnd findChild(Hwnd parent, Hwnd after, const std::string& className, const std::string& caption) override;
    void setForeground(Hwnd w) override;
    bool isWindowVisible(Hwnd w) override { return isVisible(w); }
    bool isWindowEnabled(Hwnd w) override;
    std::uint32_t windowProcess(Hwnd w) override { return processOf(w); }

    std::intptr_t sendCopyData(Hwnd to, Hwnd from, std::uintptr_t dwData, const std::string& data) override;
    // PostMessage to the null window goes to the thread's own queue, reaches no window and
    // succeeds, as on Windows.  To a vanished window it fails.
    bool postMessage(Hwnd to, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) override;
    std::intptr_t sendMessage(Hwnd to, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) override;
    void pressButton(Hwnd button) override;
    void clickButton(Hwnd button) override;
    void setWindowText(Hwnd w, const std::string& text) override;
    // Delivered in order as the clock runs, each as soon as the window is not hung; one still hung
    // when the answer bound is over drops the rest.
    void sendCopyDataLater(Hwnd to, std::uintptr_t dwData, std::vector<std::string> data) override;
    void cancelSendsLater() override { ++laterGeneration_; }
    unsigned registerMessage(const std::string& name) override;

    Atom addAtom(const std::string& name) override;
    std::string atomName(Atom atom) override;
    void deleteAtom(Atom atom) override;

    bool clearClipboard() override;
    void setClipboardText(const std::string& text) override;
    std::string clipboardText() override;
    std::optional<ClipboardText> readClipboardText() override;
    std::uint32_t clipboardSequence() override { return clipboardSequence_; }
    std::unique_ptr<ClipboardContent> saveClipboard(bool thenEmpty) override;
    ClipboardRestore restoreClipboard(const ClipboardContent& content, std::uint32_t ifSequence) override;

    StartResult startProcess(const std::string& commandLine, bool hidden) override;
    bool shellOpen(Hwnd owner, const std::string& file, const std::string& verb) override;
    InputIdle waitForInputIdle(std::uint32_t processId, int timeoutMs) override;
    // The process ends (endProcess) at once, or after the delay set for it (setProcessEndDelay).
    // False for a process that does not exist: neither started and running nor owning a window.
    bool terminateProcess(std::uint32_t processId) override;
    // The clock runs until the process has ended or the time is over; the send stop's window is
    // served every tenth of a second meanwhile.
    bool waitProcessEnd(std::uint32_t processId, int ms) override;

    void sleep(int ms) override;
    void processMessages() override;
    std::int64_t nowMs() override { return now_; }

    std::filesystem::path programFolder() override { return programFolder_; }

    // --- simulated windows -------------------------------------------------------------------
    // A new top-level window goes on top of the z-order (above its owner); a new child goes last
    // among its siblings (EnumChildWindows yields children in creation order).
    Hwnd createWindow(const WindowSpec& form);
    // Destroys the window with its children and owned windows; their messages are dropped.
    void destroyWindow(Hwnd w);
    // Changes the text without any message.
    void setText(Hwnd w, const std::string& text);
    std::string text(Hwnd w) const;
    void setBehavior(Hwnd w, WindowBehavior behavior);
    void setHung(Hwnd w, bool hung);
    bool isHung(Hwnd w) const;
    void setVisible(Hwnd w, bool visible);
    bool isVisible(Hwnd w) const;
    // EnableWindow; windows are created enabled.
    void setEnabled(Hwnd w, bool enabled);
    std::uint32_t processOf(Hwnd w) const;
    int controlId(Hwnd w) const;
    Hwnd owner(Hwnd w) const;
    // Z-order for tests: to the top (with its owned windows above it), or right below `above`.
    void bringToTop(Hwnd w);
    void placeBelow(Hwnd w, Hwnd above);
    Hwnd foregroundWindow() const { return foreground_; }

    // --- time -----------------------------------------------------------------------------------
    using TaskId = std::uint64_t;
    // Runs `task` when the clock reaches atMs (at once on the next sleep or processMessages when it
    // lies in the past).  Tasks at the same time run in the order they were scheduled.
    TaskId scheduleAt(std::int64_t atMs, std::function<void()> task);
    TaskId scheduleAfter(std::int64_t afterMs, std::function<void()> task);
    void cancel(TaskId id);
    // User input or a reply that reaches the program when it next processes its messages, at or
    // after notBeforeMs (once).
    void queueInput(std::function<void()> input, std::int64_t notBeforeMs = 0);
    // Runs on every processMessages() until removed.
    TaskId addPumpHook(std::function<void()> hook);
    void removePumpHook(TaskId id);
    int processMessagesCount() const { return pumpCount_; }

    // --- records -----------------------------------------------------------------------------
    const std::vector<LoggedMessage>& messageLog() const { return log_; }
    void clearMessageLog() { log_.clear(); }
    // The global atom table (string atoms), in atom order.
    std::vector<AtomEntry> atoms() const;
    // GlobalFindAtom: 0 when absent.
    Atom findAtom(const std::string& name) const;
    bool hasClipboardText() const;
    // Puts ANSI (CP932) bytes on the clipboard, as a program that sets CF_TEXT only.
    void setClipboardCp932(const std::string& bytes);
    int clipboardClears() const { return clipboardClears_; }
    int clipboardSets() const { return clipboardSets_; }

    // --- the clipboard as other programs use it ------------------------------------------------
    // Text formats are kept as the fake stores them: CF_UNICODETEXT as UTF-8, CF_TEXT as CP932.
    // A handle format (a bitmap) stands for a GDI object that the system deletes when the clipboard
    // is emptied: whoever keeps one must have copied it.  A format given with a renderer is put
    // there for delayed rendering: its data is made when a program first asks for it.
    // Another program empties the clipboard and puts these formats on it, in this order.
    void putClipboard(std::vector<FakeClipboardFormat> formats);
    // The formats on the clipboard in the order they were put, rendered ones with their data and
    // formats still to be rendered with empty data; handle formats with the object's bytes.
    std::vector<FakeClipboardFormat> clipboardFormats() const;
    // Another program holds the clipboard open until the clock reaches `untilMs`: every opening
    // fails meanwhile, the simulated programs' too.
    void holdClipboard(std::int64_t untilMs) { clipboardHeldUntil_ = untilMs; }
    // The same for `forMs` from the next attempt to open the clipboard on, which fails: another
    // program takes the clipboard just before the program's next copy.
    void holdClipboardAtNextOpen(int forMs) { holdAtNextOpen_ = forMs; }
    // Runs once, right after the program's next successful clipboard read (readClipboardText or
    // clipboardText): a user who copies something while the program holds its copy.
    void afterNextClipboardRead(std::function<void()> hook) { afterRead_ = std::move(hook); }
    // Live GDI objects made for clipboard handle formats (those on the clipboard and in saved
    // contents): a test sees whether anything was left behind.
    std::size_t clipboardObjects() const { return objects_.size(); }

    // --- processes and the shell -------------------------------------------------------------
    // Decides whether a start succeeds; gets the process id the start will have, so that it can
    // schedule the new program's windows.  Without a handler every start fails.
    using StartHandler = std::function<bool(const std::string& commandLine, bool hidden, std::uint32_t processId)>;
    void onStartProcess(StartHandler handler) { startHandler_ = std::move(handler); }
    // The handler in place, so that another one can pass on the starts it does not handle.
    const StartHandler& startHandler() const { return startHandler_; }
    // Without a handler the shell refuses every file.
    using ShellHandler = std::function<bool(const std::string& file, const std::string& verb)>;
    void onShellOpen(ShellHandler handler) { shellHandler_ = std::move(handler); }
    const ShellHandler& shellHandler() const { return shellHandler_; }
    const std::vector<ProcessStart>& processStarts() const { return starts_; }
    const std::vector<ShellOpen>& shellOpens() const { return shellOpens_; }
    // A started process waits for input from atMs on (by default from its start); -1: never.
    void setProcessIdleAt(std::uint32_t processId, std::int64_t atMs);
    // The process ends: its windows are destroyed.
    void endProcess(std::uint32_t processId);
    // How long the process takes to end once terminated (default 0: at once); negative: it never
    // does (a process stuck where TerminateProcess cannot reach it).
    void setProcessEndDelay(std::uint32_t processId, int ms) { endDelays_[processId] = ms; }
    // A started process that has not ended, or one that owns a window.
    bool processExists(std::uint32_t processId) const;
    // Every process terminateProcess ordered to end, in order.
    const std::vector<std::uint32_t>& terminations() const { return terminations_; }

    void setProgramFolder(std::filesystem::path folder) { programFolder_ = std::move(folder); }

private:
    struct Window {
        Hwnd handle = kNullWindow;
        std::string className;
        std::string text;
        Hwnd parent = kNullWindow;
        Hwnd owner = kNullWindow;
        bool popup = true;
        std::uint32_t processId = kOwnProcess;
        bool visible = true;
        bool hung = false;
        bool enabled = true;
        bool buttonDown = false;
        int controlId = 0;
        std::vector<Hwnd> children;  // in z-order, first on top
        WindowBehavior behavior;
    };
    struct Posted {
        std::uint64_t seq = 0;
        Hwnd to = kNullWindow;
        unsigned msg = 0;
        std::uintptr_t wParam = 0;
        std::intptr_t lParam = 0;
    };
    struct Task {
        TaskId id = 0;
        std::function<void()> run;
    };
    struct Input {
        std::int64_t notBeforeMs = 0;
        std::function<void()> run;
    };
    struct Process {
        std::int64_t idleAtMs = 0;
        bool ended = false;
    };

    Window* find(Hwnd w);
    const Window* find(Hwnd w) const;
    // A send to a hung window of another process: the clock runs until the window answers again
    // or the answer bound is over; then NoAnswer.
    void awaitAnswer(Hwnd w);
    // One round of serving the send stop's window during a send; true when the stop is requested.
    bool serveSendStop();
    void runPumpHooks();
    // The next record of a send left to the background (sendCopyDataLater).
    void sendLater(Hwnd to, std::uintptr_t dwData, std::shared_ptr<std::vector<std::string>> data,
                   std::size_t next, std::int64_t until, std::uint64_t generation);
    Window& get(Hwnd w);
    Hwnd root(Hwnd w) const;
    void collectChildren(const Window& w, std::vector<Hwnd>& out) const;
    void collectDoomed(Hwnd w, std::vector<Hwnd>& out) const;
    bool ownedBy(Hwnd w, Hwnd owner) const;
    std::intptr_t deliver(Hwnd to, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam, bool posted);
    void click(Hwnd button);
    bool deliverable(const Posted& p) const;
    // Runs due tasks and delivers posted messages up to `limit` in time order, then sets the clock to
    // `limit`.  Messages for the program's own windows are delivered only when `pump` is set.  Stops
    // early (clock where it is) when `stop` answers true.
    void runUntil(std::int64_t limit, bool pump, const std::function<bool()>& stop = {});
    void log(Hwnd to, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam, bool posted,
             std::uintptr_t dwData = 0, std::string data = {});

    std::int64_t now_ = 0;
    std::uint64_t seq_ = 0;
    Hwnd nextHandle_;
    std::uint32_t nextProcess_ = 1000;
    std::map<Hwnd, Window> windows_;
    std::vector<Hwnd> zOrder_;  // top-level windows, topmost first
    Hwnd foreground_ = kNullWindow;
    std::deque<Posted> posted_;
    std::multimap<std::int64_t, Task> tasks_;  // by time, then by insertion
    std::deque<Input> inputs_;
    std::map<TaskId, std::function<void()>> pumpHooks_;
    int pumpCount_ = 0;
    std::vector<LoggedMessage> log_;
    std::map<Atom, AtomEntry> atoms_;
    std::map<std::string, unsigned> messages_;  // folded name -> number
    struct ClipEntry {
        unsigned format = 0;
        std::string data;
        bool handle = false;  // data is the key of an object in objects_
        std::function<std::string()> render;
    };
    // An opening of the clipboard: false while another program holds it.
    bool clipboardHeld();
    void emptyClipboard();
    void putEntry(const FakeClipboardFormat& f);
    // The data of an entry, rendered now when it was put for delayed rendering.
    std::string dataOf(ClipEntry& e);
    std::optional<std::string> textNow();
    void afterRead();

    std::vector<ClipEntry> clipboard_;
    std::map<std::string, std::string> objects_;  // GDI objects by key
    std::uint64_t nextObject_ = 1;
    std::uint32_t clipboardSequence_ = 1;
    std::int64_t clipboardHeldUntil_ = 0;
    int holdAtNextOpen_ = -1;
    std::function<void()> afterRead_;
    int clipboardClears_ = 0;
    int clipboardSets_ = 0;
    StartHandler startHandler_;
    ShellHandler shellHandler_;
    std::vector<ProcessStart> starts_;
    std::vector<ShellOpen> shellOpens_;
    std::map<std::uint32_t, Process> processes_;
    std::map<std::uint32_t, int> endDelays_;
    std::vector<std::uint32_t> terminations_;
    std::uint64_t laterGeneration_ = 0;  // sendCopyDataLater of an older generation is dropped
    std::filesystem::path programFolder_;
};

}  // namespace desk
