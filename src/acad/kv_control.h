// KvControl: the base of every worker that drives AutoCAD through its windows.
//
// A worker holds four of AutoCAD's windows (main window, command line, history box, text window)
// and the AutoCAD program path and start arguments.  It finds, starts or attaches to AutoCAD, types
// command strings into it with the data-copy message, reads the command line to recognise prompts,
// and performs the shared sequences around opening and saving drawings.  Everything goes through the
// Desktop port; messages to the user through the message-box port.
//
// Waits.  The waits for AutoCAD's command prompt have no natural end (AutoCAD may be busy for
// minutes, or a prompt may need the user).  Each of them processes pending window messages on every
// round, so that the progress window's stop button is served, and ends by throwing WaitEnded when
// the worker's keep-going source answers false (Reason::Stopped) or when AutoCAD's windows are gone
// (Reason::AcadGone).  Every message sent to AutoCAD's windows is bounded by the desk's answer bound
// (desk::Desktop::setAnswerBound); a window that does not answer within it ends the work with
// WaitEnded (Reason::NoAnswer), whatever the worker was doing.  The caller catches WaitEnded,
// finishes its work (a run heads for its end) and tells the user.  WaitEnded is a base::Error carrying a Japanese text, so a caller that does not
// catch it still ends its event handler with a message instead of hanging.  The short, bounded
// waits (the 30 ms and 50 ms pauses, the command wait, the 3-second variable prompt wait) are not
// interrupted.
#pragma once

#include "acad/font_control.h"
#include "base/error.h"
#include "desk/desktop.h"
#include "desk/message_box.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace acad {

// The four windows of an attachment, in this order.  All null: detached.
struct AcadWindows {
    desk::Hwnd mainWindow = desk::kNullWindow;
    desk::Hwnd commandLine = desk::kNullWindow;
    desk::Hwnd historyBox = desk::kNullWindow;
    desk::Hwnd textWindow = desk::kNullWindow;

    bool allSet() const;
    bool operator==(const AcadWindows&) const = default;
};

// Answer of FindOrStartAcad.
enum class FindResult : int {
    Failed = 0,    // starting failed, or AutoCAD's windows were not all found in the start wait
    Foreign = 1,   // an AutoCAD runs that this worker does not hold; nothing was started
    Attached = 2,  // this worker holds the running AutoCAD, or started it and found its windows
};

enum class OpenResult {
    Opened,
    Refused,  // AutoCAD asked for the drawing's name again: it could not open it
    // A dialog of AutoCAD's own was answered while the drawing opened (SetDialogAnswerWait), and
    // AutoCAD came back to its prompt: the drawing it shows may be the one before, so it counts as
    // not opened.  TakeAnsweredDialog names the dialog.
    DialogCancelled,
};

// A font question of AutoCAD's that an open answered: the text style and the font file AutoCAD
// asked about (its default), and what was typed ("": AutoCAD's default, Enter).
struct FontQuestion {
    std::string style;
    std::string font;
    std::string answer;

    bool operator==(const FontQuestion&) const = default;
};

// AutoCAD's answer to a system variable's name typed at the command prompt (AskVariable).
struct VariableAnswer {
    // True: AutoCAD asked for a new value, and `value` is the default its prompt showed.  False: it
    // went back to the command prompt without asking (a variable it does not let be changed here).
    bool asked = false;
    std::string value;
};

// Asked at every round of a wait on AutoCAD: true while the work may go on.  The progress window's
// stop flag stands behind it during a run.  Empty: always go on.
using KeepGoing = std::function<bool()>;
// A source that lets the work go on for `ms` more milliseconds of the desk's clock: for the steps
// after a stop (ESC, the wait for the prompt, restoring AutoCAD's settings) that must not be
// ended by the stop flag itself and must not wait without end either.
KeepGoing keepGoingFor(desk::Desktop& desk, int ms);

// The window that shows the user the work in progress, as the waits on AutoCAD use it.
struct WaitWindow {
    // Its stop: every message sent to AutoCAD serves this window and heeds the keep-going source
    // while it waits (desk::SendStop), so that a stop never waits for AutoCAD's answer.
    desk::Hwnd stopWindow = desk::kNullWindow;
    // What holds the work up once it has waited on AutoCAD for a few seconds: a dialog of AutoCAD's
    // own (acadDialogNote) or a question on its command line that is not the command prompt
    // (acadQuestionNote); nullopt: nothing any more.  Nothing in AutoCAD is touched for it.
    std::function<void(const std::optional<std::string>& note)> acadHold;
};

// "AutoCADがダイアログを表示しています: <title>".
std::string acadDialogNote(const std::string& title);
// "AutoCADが入力を待っています: <prompt>".
std::string acadQuestionNote(const std::string& prompt);

// A wait on AutoCAD that ended without AutoCAD's answer.  Callers handle a reason they do not know
// as AcadGone (nothing more is sent to AutoCAD) and show what() for it.
// The dialog variables a run switches off and gives back at its end (the values of the main
// settings), with the pause between its steps.
struct DialogValues {
    int commandWait = 0;  // milliseconds; a negative one counts as 0
    int fileDia = 1;
    int cmdDia = 1;
    int proxyNotice = 1;
};

class LongRunFrame;

class WaitEnded : public base::Error {
public:
    enum class Reason {
        Stopped,       // the keep-going source said stop
        AcadGone,      // AutoCAD's windows no longer exist
        NoAnswer,      // AutoCAD's windows exist but did not answer within the answer bound
        StepTimedOut,  // the step bound of a run left alone passed (KvControl::SetStepBound)
    };
    explicit WaitEnded(Reason reason);
    Reason reason() const noexcept { return reason_; }

private:
    Reason reason_;
};

class KvControl {
public:
    KvControl(desk::Desktop& desk, desk::MessageBoxUi& messageBoxes);
    virtual ~KvControl();
    KvControl(const KvControl&) = delete;
    KvControl& operator=(const KvControl&) = delete;

    // --- what the worker holds -------------------------------------------------------------------
    void SetAcadPath(const std::string& path) { acadPath_ = path; }
    const std::string& GetAcadPath() const { return acadPath_; }
    void SetAcadArgs(const std::string& args) { acadArgs_ = args; }
    // The application's window: the owner of an AutoCAD started through the shell.
    void SetOwner(desk::Hwnd owner) { owner_ = owner; }
    desk::Hwnd GetOwner() const { return owner_; }
    const std::string& GetAcadArgs() const { return acadArgs_; }
    AcadWindows GetAcadWindows() const { return windows_; }
    // Replaces the four handles without any test (hands one worker's attachment to another).
    void SetAcadWindows(const AcadWindows& windows);
    bool IsAttached() const { return windows_.allSet(); }

    // --- finding, starting and attaching -------------------------------------------------------
    // Finds the running AutoCAD by its text window, or starts AutoCAD (after KvStCel) and waits up
    // to the start wait (seconds; negative: no wait at all) for its windows.
    FindResult FindOrStartAcad(int startWaitSeconds);
    // Attaches to a running AutoCAD whose command line begins with `commandLineLabel` and whose text
    // window title contains `textWindowLabel`.  A failure leaves the held windows as they were.
    bool AttachAcad(const std::string& commandLineLabel, const std::string& textWindowLabel);
    // True when the held text window is still the (last) AutoCAD text window.
    bool IsAcadAlive();
    // Starts KvStCel of the program folder hidden, if there is one, and gives it 100 ms.
    void RunStCel();

    // --- the command line ----------------------------------------------------------------------
    // Types `text` (UTF-8; sent as CP932) into AutoCAD, then processes pending window messages.
    // Empty: nothing is sent.  Longer than 255 CP932 bytes: throws base::Error, nothing is sent.
    void SendCommand(const std::string& text);
    std::string ReadWindowText(desk::Hwnd window);
    std::string ReadCommandLine();
    bool IsAtCommandPrompt();
    bool HasColonPrompt();
    // The default shown in the current prompt (between "<" and ">", or in double quotes).
    std::string PromptDefault();
    std::string QueryVariable(const std::string& name);
    void SetVariable(const std::string& name, const std::string& value);
    // Types the name and reads the answer from what appeared after it: once the history shows the
    // name taken, the command line holds AutoCAD's answer to it (a prompt is then cancelled with
    // ESC).  Nothing when AutoCAD has not taken the name within kVariableAnswerWaitMs; ESC follows
    // it then.  Ends as every wait does (CheckWait).
    std::optional<VariableAnswer> AskVariable(const std::string& name);
    bool EnterIfShown(const std::string& text);
    bool YesIfShown(const std::string& text);
    bool EscIfShown(const std::string& text);
    // Empties the clipboard and has the text window put its whole history on it, keeping nothing of
    // the user's clipboard (ReadHistory saves it first and gives it back).  False when the clipboard
    // could not be emptied (another program holds it): nothing was asked.
    bool CopyHistoryToClipboard();
    // The text window's whole history, copied through the clipboard: read as soon as the text
    // window has put it there; nothing when no copy could be had within kHistoryCopyPauseMs (the
    // clipboard held by another program, or the text window did not put its history there) — no
    // reading, which answers no question.  The user's clipboard comes back whole, every format, unless
    // the user copied something meanwhile, which then stays.  An answer is what historyAfter
    // (acad/reply.h) finds added to a copy taken before the question.
    std::optional<std::string> ReadHistory();
    // A top-level window owned by AutoCAD's main window whose title contains `titleFragment`.
    desk::Hwnd FindAcadDialog(const std::string& titleFragment);
    bool AnswerNo(const std::string& titleFragment);
    // Types "quit", answers AutoCAD's save question with No, and detaches.
    void QuitAcad();
    // Command strings that AutoCAD, not answering now, is to get in this order once it answers
    // again; nothing waits for that.
    void SendCommandsLater(const std::vector<std::string>& texts);
    // Drops what SendCommandsLater left for an AutoCAD that did not answer and has not taken yet: a
    // new run begins with it, so that an earlier stop's ESC and settings never reach its work.
    void CancelSendsLater() { desk_.cancelSendsLater(); }
    // ESC at the end of stopped work.  AutoCAD that does not take it within kStopAnswerMs (hung, or
    // busy without answering) gets it, followed by `later`, once it answers again, and the answer
    // is false: the work ends without waiting for AutoCAD.
    bool EscAtStop(const std::vector<std::string>& later);
    // The end of work that a stop cut short, before the dialog variables go back: EscAtStop with
    // `later` and them, then AutoCAD's command prompt, awaited up to `endWaitMs` (past that the
    // variables go as type-ahead).  False when AutoCAD did not take the ESC: nothing more is to be
    // sent now.
    bool EndAtStop(const DialogValues& dialogs, int endWaitMs, const std::vector<std::string>& later = {});
    // The title of a dialog AutoCAD shows of its own: a visible, enabled top-level window of
    // AutoCAD's process other than its main and text windows, while its main window is disabled.
    std::optional<std::string> ShownAcadDialog();

    // --- a run left alone ------------------------------------------------------------------------
    // A dialog of AutoCAD's own (ShownAcadDialog) that has stayed `ms` milliseconds while the
    // worker waits on AutoCAD is answered: its Cancel button, else its No button, is pressed, and
    // one without either is closed (WM_CLOSE); a dialog still there after another `ms` is closed.
    // The wait goes on.  A progress dialog (isProgressTitle) is left alone.  0 or negative: dialogs
    // are left to the user (the default).
    void SetDialogAnswerWait(int ms) { dialogAnswerWait_ = ms; }
    int GetDialogAnswerWait() const { return dialogAnswerWait_; }
    // The title of the first dialog answered since the last call; the call clears it.
    std::optional<std::string> TakeAnsweredDialog() { return std::exchange(answeredDialog_, std::nullopt); }
    // On: a font question that the font control leaves to the user (DoNothing, None) gets AutoCAD's
    // default answer (Enter) when a drawing opens.  Off (the default): left to the user.
    void SetAnswerFontWithDefault(bool on) { answerFontWithDefault_ = on; }
    // The font questions the last open answered (however the font control answered them), in
    // order; the call clears them.
    std::vector<FontQuestion> TakeFontQuestions() { return std::exchange(fontQuestions_, {}); }
    // Ends the process of the AutoCAD this worker drives (ended or hung) and waits up to `waitMs`
    // for its end.  True when it is gone (also when it had ended before): the worker is detached.
    // False when it could not be ended in time; the worker keeps its windows.
    bool EndAcadProcess(int waitMs);
    // Forgets the held windows and starts AutoCAD again as a run does at its start (KvStCel, the
    // program path or Drawing1.dwg, the start wait), without the re-acquire dialog.  Attached: the
    // worker holds the new AutoCAD's windows; its dialogs are on as AutoCAD starts.
    FindResult RestartAcad(int startWaitSeconds);

    // --- waits ---------------------------------------------------------------------------------
    void SetKeepGoing(KeepGoing keepGoing) { keepGoing_ = std::move(keepGoing); }
    // Set as a run begins and ends: a new window knows nothing of a wait or a dialog of the run
    // before, which may have ended inside a wait.
    void SetWaitWindow(WaitWindow window) {
        waitWindow_ = std::move(window);
        waitSince_ = -1;
        shownNote_.reset();
        dialog_ = desk::kNullWindow;
    }
    // Processes pending window messages, then throws WaitEnded when the keep-going source says stop
    // or AutoCAD's main window or text window no longer exists.  Called at every round of a wait;
    // once a wait has lasted a few seconds it also tells the wait window about AutoCAD's dialogs.
    void CheckWait();
    // Repeats IsAtCommandPrompt until it answers true (see CheckWait for the ways out).
    void WaitForCommandPrompt();
    // A bound on every wait of one step of a run left alone: `ms` from now on, the waits end with
    // WaitEnded (Reason::StepTimedOut).  0 or less: no bound (as ClearStepBound).
    void SetStepBound(int ms);
    void ClearStepBound() { stepUntil_ = -1; }
    // What held AutoCAD when a step bound passed: the title of its own dialog, else its command
    // line.  Empty when AutoCAD does not answer.
    std::string WhatHoldsAcad();

    // --- opening and saving drawings -------------------------------------------------------------
    // `commandWait` is the pause between steps in milliseconds; a negative one counts as 0.
    void DialogsOff(int commandWait);
    void RestoreDialogs(const DialogValues& dialogs);
    // RestoreDialogs as command strings, for AutoCAD to take as type-ahead.
    static std::vector<std::string> RestoreDialogsCommands(const DialogValues& dialogs);
    // Saves the current drawing as `temporaryDrawing`, answering the overwrite question.
    void SaveAsTemporary(int commandWait, const std::string& temporaryDrawing);
    // Saves the current drawing under its own name.
    void SaveCurrent(int commandWait);
    // Opens `drawing`, answering shape and font prompts.  A drawing AutoCAD cannot open is refused
    // with a message box owned by `owner`, and AutoCAD gets ESC.
    OpenResult OpenDrawing(int commandWait, const std::string& drawing, FontControl fontControl,
                           const std::string& replacementFont, desk::Hwnd owner);
    // As OpenDrawing, without the message: a refused drawing gets ESC only, the caller tells the user.
    OpenResult TryOpenDrawing(int commandWait, const std::string& drawing, FontControl fontControl,
                              const std::string& replacementFont);
    // Program folder + "tmp.dwg".
    std::string TemporaryDrawingPath();

protected:
    friend class LongRunFrame;
    desk::Desktop& desk() { return desk_; }
    desk::MessageBoxUi& messageBoxes() { return messageBoxes_; }
    // A pause of the command wait.
    void pause(int commandWait);

private:
    // A title read that passes over a window that does not answer quickly (any program's window).
    std::string titleOf(desk::Hwnd w);
    desk::Hwnd findHistoryBox(desk::Hwnd mainWindow, desk::Hwnd commandLine);
    bool startAcad();
    // The last top-level window that passes as AutoCAD's text window; null when there is none.
    desk::Hwnd lastTextWindow();
    // The send stop of this worker's messages to AutoCAD: its keep-going source and wait window.
    desk::SendStop sendStop();
    // A message to AutoCAD's windows, ended as the waits on AutoCAD end.
    template <class F>
    auto toAcad(F&& f) -> decltype(f());
    // Looks for AutoCAD's own dialog once the wait in hand has lasted long enough, tells the wait
    // window and answers it when its time has come.
    void watchForDialog();
    // The window ShownAcadDialog names; null when there is none.
    desk::Hwnd shownDialogWindow();
    // Cancel, No, or WM_CLOSE (`firmly`: WM_CLOSE at once).
    void answerDialog(desk::Hwnd dialog, bool firmly);
    // The process of AutoCAD's windows, noted while they exist.
    void noteProcess();
    // The held AutoCAD, its process and what the waits knew of it, forgotten.
    void forgetAcad();
    // AutoCAD answered the wait in hand: a dialog shown for it is gone.
    void waitOver();

    desk::Desktop& desk_;
    desk::MessageBoxUi& messageBoxes_;
    AcadWindows windows_;
    std::string acadPath_;
    std::string acadArgs_;
    desk::Hwnd owner_ = desk::kNullWindow;
    KeepGoing keepGoing_;
    WaitWindow waitWindow_;
    std::int64_t waitSince_ = -1;           // the first round of the wait in hand; -1: no wait
    std::optional<std::string> shownNote_;  // what the wait window was told holds the wait up
    std::int64_t stepUntil_ = -1;           // the step bound; -1: none
    std::uint32_t acadProcess_ = 0;         // of the held windows; 0: not known
    int dialogAnswerWait_ = 0;
    desk::Hwnd dialog_ = desk::kNullWindow;  // AutoCAD's dialog seen in the waits
    std::int64_t dialogSince_ = 0;           // ... since then, or since it was last answered
    int dialogAnswers_ = 0;                  // ... answered this often
    int answeredCount_ = 0;                  // dialogs answered by this worker
    std::optional<std::string> answeredDialog_;
    bool answerFontWithDefault_ = false;
    std::vector<FontQuestion> fontQuestions_;
};

// --- the recognition rules, for tests and other workers ----------------------------------------
bool isTextWindowTitle(const std::string& title);
// The command line's text while AutoCAD starts.
bool isStartingCommandLine(const std::string& text);
bool showsCommandPrompt(const std::string& commandLine);
// The four reduction steps of PromptDefault applied to a text.
std::string reducePromptDefault(std::string text);
// The command line of a process start: the program path, quoted when it holds a blank, and the
// arguments after one blank when there are any.
std::string acadCommandLine(const std::string& programPath, const std::string& args);
// The font question in a command line (the text style word, the style, " のフォント", the default
// font in angle brackets); nullopt when the line holds none.  A style without the middle text is
// the word after the style word.
std::optional<FontQuestion> fontQuestionOf(const std::string& commandLine);
// Whether a button caption means Cancel or No, without regard to "&", a closing mnemonic "(X)" and
// the letter case of ASCII ("キャンセル", "ｷｬﾝｾﾙ", "Cancel", "いいえ(&N)", "NO").
bool isCancelCaption(const std::string& caption);
bool isNoCaption(const std::string& caption);
// A dialog title that shows work under way ("印刷の進行状況"): such a dialog is never answered.
bool isProgressTitle(const std::string& title);
// The file name of a drawing path, without its folder ("\" or "/").
std::string fileNameOf(const std::string& path);
// "<text> ... 255 バイトまでです" for a command string of `bytes` CP932 bytes.
std::string commandTooLongMessage(const std::string& text, std::size_t bytes);

}  // namespace acad
