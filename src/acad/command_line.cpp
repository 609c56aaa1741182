// KvControl: the conversation with AutoCAD's command line.
#include "acad/kv_control.h"

#include "acad/reply.h"
#include "acad/texts.h"
#include "base/cp932.h"
#include "base/lines.h"
#include "base/utf8.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

namespace acad {

using desk::Hwnd;
using desk::kNullWindow;

desk::SendStop KvControl::sendStop() {
    return {[this] { return keepGoing_ && !keepGoing_(); }, waitWindow_.stopWindow};
}

// What AutoCAD's windows do not answer, and a stop while they do not, end the work as a wait on
// AutoCAD ends.
template <class F>
auto KvControl::toAcad(F&& f) -> decltype(f()) {
    desk::SendStopScope stop(desk_, sendStop());
    try {
        return f();
    } catch (const desk::NoAnswer&) {
        throw WaitEnded(WaitEnded::Reason::NoAnswer);
    } catch (const desk::SendStopped&) {
        throw WaitEnded(WaitEnded::Reason::Stopped);
    }
}

std::string acadDialogNote(const std::string& title) { return kAcadDialogNoteStart + title; }

std::string acadQuestionNote(const std::string& prompt) { return kAcadQuestionNoteStart + prompt; }

bool showsCommandPrompt(const std::string& commandLine) {
    return base::containsText(commandLine, kCommandPromptHalf) ||
           base::containsText(commandLine, kCommandPromptFull);
}

std::string reducePromptDefault(std::string text) {
    // The characters looked for are ASCII, which never occurs inside a multibyte UTF-8 character.
    if (auto p = text.find('<'); p != std::string::npos) text.erase(0, p + 1);
    if (auto p = text.find('>'); p != std::string::npos) text.erase(p);
    if (auto p = text.find('"'); p != std::string::npos) text.erase(0, p + 1);
    if (auto p = text.find('"'); p != std::string::npos) text.erase(p);
    return text;
}

std::string commandTooLongMessage(const std::string& text, std::size_t bytes) {
    constexpr std::size_t kShownChars = 40;
    std::string shown = base::leftChars(text, kShownChars);
    if (shown.size() < text.size()) shown += "...";
    return std::string(kCommandTooLongStart) + std::to_string(bytes) + kCommandTooLongMiddle + shown;
}

void KvControl::SendCommand(const std::string& text) {
    if (!text.empty()) {
        std::string bytes = base::toCp932(text);
        if (bytes.size() > kMaxCommandBytes) throw base::Error(commandTooLongMessage(text, bytes.size()));
        bytes.push_back('\0');
        toAcad([&] { return desk_.sendCopyData(windows_.mainWindow, kNullWindow, kCopyDataTyped, bytes); });
        desk_.sleep(kSendPauseMs);
        desk_.postMessage(windows_.mainWindow, desk::kWmNull, 0, 0);
        desk_.sleep(kSendPauseMs);
    }
    desk_.processMessages();
}

std::string KvControl::ReadWindowText(Hwnd window) {
    return toAcad([&] { return desk_.windowText(window); });
}

std::string KvControl::ReadCommandLine() { return ReadWindowText(windows_.commandLine); }

bool KvControl::IsAtCommandPrompt() {
    desk_.sleep(kPromptTestPauseMs);
    bool at = showsCommandPrompt(ReadCommandLine());
    if (at) waitOver();
    return at;
}

bool KvControl::HasColonPrompt() {
    desk_.sleep(kPromptTestPauseMs);
    bool shown = ReadCommandLine().find(':') != std::string::npos;
    if (shown) waitOver();
    return shown;
}

std::string KvControl::PromptDefault() { return reducePromptDefault(ReadCommandLine()); }

std::string KvControl::QueryVariable(const std::string& name) {
    SendCommand(name + kEnter);
    std::string last;
    for (int i = 0; i < kVariablePolls; ++i) {
        desk_.sleep(kVariablePollMs);
        last = ReadCommandLine();
        if (last.find(':') != std::string::npos) break;
    }
    SendCommand(kEsc);
    return reducePromptDefault(last);
}

void KvControl::SetVariable(const std::string& name, const std::string& value) {
    SendCommand(name + kEnter);
    for (int i = 0; i < kVariablePolls; ++i) {
        desk_.sleep(kVariablePollMs);
        if (ReadCommandLine().find(':') != std::string::npos) break;
    }
    SendCommand(value + kEnter);
}

namespace {

// A question AutoCAD has taken shows its echo among the last lines of the history.
constexpr std::size_t kEchoLookBackLines = 3;

// The history line of a name typed at the command prompt: that prompt, then the name.  A name
// typed into another prompt is no question about the variable.
bool askedAtPrompt(const std::string& line, const std::string& name) {
    std::string_view l(line);
    while (!l.empty() && l.back() == ' ') l.remove_suffix(1);
    return l.ends_with(name) && showsCommandPrompt(line);
}

// A prompt for the variable's new value: it names the variable.
bool promptsFor(const std::string& line, const std::string& name) {
    return line.find(':') != std::string::npos && !showsCommandPrompt(line) &&
           base::containsNoCase(line, name);
}

}  // namespace

std::optional<VariableAnswer> KvControl::AskVariable(const std::string& name) {
    const std::int64_t until = desk_.nowMs() + kVariableAnswerWaitMs;
    // Asked at the command prompt, a prompt that names the variable can only be the answer: the
    // command line tells it, and no history is copied.  Only the command prompt coming back (the
    // variable is read-only, or AutoCAD has not yet taken the name) needs the history, and there
    // only what it gained after a question counts: the name is asked again after a copy.  A prompt
    // naming the variable that shows already is no answer: then the history decides throughout.
    const bool stale = promptsFor(ReadCommandLine(), name);
    std::optional<std::string> before;
    if (stale && !(before = ReadHistory())) return std::nullopt;
    SendCommand(name + kEnter);
    auto unanswered = [&]() -> std::optional<VariableAnswer> {
        SendCommand(kEsc);
        return std::nullopt;
    };
    bool taken = false;
    // The questions after the copy whose echo shows that AutoCAD took them all: the one asked again,
    // and the first too when the copy does not show it taken yet (it would still come).
    std::size_t pending = 1;
    std::int64_t nextCopy = 0;
    for (;;) {
        std::string line = ReadCommandLine();
        if (promptsFor(line, name) && (!stale || taken)) {
            SendCommand(kEsc);
            return VariableAnswer{true, reducePromptDefault(line)};
        }
        if (showsCommandPrompt(line) || stale) {
            if (!before) {
                if (!(before = ReadHistory())) return unanswered();
                const std::vector<std::string> old = base::splitLines(*before);
                const std::size_t from =
                    old.size() > kEchoLookBackLines ? old.size() - kEchoLookBackLines : 0;
                if (std::none_of(old.begin() + static_cast<std::ptrdiff_t>(from), old.end(),
                                 [&](const std::string& l) { return askedAtPrompt(l, name); }))
                    ++pending;
                SendCommand(name + kEnter);
                continue;
            }
            if (desk_.nowMs() >= nextCopy) {
                std::optional<std::string> now = ReadHistory();
                if (!now) return unanswered();
                std::size_t echoes = 0;
                for (const std::string& l : historyLinesAfter(*before, *now))
                    echoes += askedAtPrompt(l, name) ? 1 : 0;
                taken = echoes >= (stale ? 1 : pending);
                nextCopy = desk_.nowMs() + kHistoryRecopyMs;
                // The history first: once it holds the name, the command line shows the answer.
                if (taken && showsCommandPrompt(ReadCommandLine())) return VariableAnswer{false, ""};
                if (taken) continue;
            }
        }
        if (desk_.nowMs() >= until) return unanswered();
        desk_.sleep(kPromptTestPauseMs);
        CheckWait();
    }
}

bool KvControl::EnterIfShown(const std::string& text) {
    if (!base::containsText(ReadCommandLine(), text)) return false;
    SendCommand(kEnter);
    return true;
}

bool KvControl::YesIfShown(const std::string& text) {
    if (!base::containsText(ReadCommandLine(), text)) return false;
    SendCommand(kYes);
    return true;
}

bool KvControl::EscIfShown(const std::string& text) {
    if (!base::containsText(ReadCommandLine(), text)) return false;
    SendCommand(kEsc);
    return true;
}

bool KvControl::CopyHistoryToClipboard() {
    if (!desk_.clearClipboard()) return false;
    toAcad([&] { return desk_.sendMessage(windows_.textWindow, desk::kWmCommand, kCopyHistoryCommand, 0); });
    return true;
}

std::optional<std::string> KvControl::ReadHistory() {
    // The user's clipboard, every format, emptied in the same opening; a program that holds the
    // clipboard for a moment is waited for within the copy's pause.
    std::int64_t until = desk_.nowMs() + kHistoryCopyPauseMs;
    std::unique_ptr<desk::ClipboardContent> users = desk_.saveClipboard(true);
    while (!users && desk_.nowMs() < until) {
        desk_.sleep(kHistoryPollMs);
        users = desk_.saveClipboard(true);
    }
    if (!users) return std::nullopt;
    // The clipboard as this read last saw it: a change since is someone else's.
    std::uint32_t seen = users->sequenceAfter;
    std::optional<std::string> history;
    auto giveBack = [&] {
        // The user's content goes back only over the clipboard as this read left it.
        const std::int64_t bound = desk_.nowMs() + kHistoryCopyPauseMs;
        while (desk_.restoreClipboard(*users, seen) == desk::ClipboardRestore::Held && desk_.nowMs() < bound)
            desk_.sleep(kHistoryPollMs);
    };
    try {
        toAcad(
            [&] { return desk_.sendMessage(windows_.textWindow, desk::kWmCommand, kCopyHistoryCommand, 0); });
        // The text window puts its history on the emptied clipboard while it handles the command, as
        // a rule before the command returns: it is read as soon as it is there.  A clipboard without
        // text, or held by another program, at the end of the pause is no copy.
        until = desk_.nowMs() + kHistoryCopyPauseMs;
        for (;;) {
            if (desk_.clipboardSequence() != seen) {
                std::optional<desk::ClipboardText> read = desk_.readClipboardText();
                if (read && read->hasText) {
                    history = std::move(read->text);
                    seen = read->sequence;
                    break;
                }
            }
            if (desk_.nowMs() >= until) break;
            desk_.sleep(kHistoryPollMs);
        }
    } catch (...) {
        giveBack();
        throw;
    }
    giveBack();
    return history;
}

Hwnd KvControl::FindAcadDialog(const std::string& titleFragment) {
    // Without a main window every unowned window would have the "right" parent.
    if (windows_.mainWindow == kNullWindow) return kNullWindow;
    for (Hwnd w : desk_.topLevelWindows())
        if (desk_.parent(w) == windows_.mainWindow &&
            base::containsText(desk_.windowTextTimeout(w, kTitleBufferChars, kTitleTimeoutMs).value_or(""),
                               titleFragment))
            return w;
    return kNullWindow;
}

bool KvControl::AnswerNo(const std::string& titleFragment) {
    Hwnd dialog = FindAcadDialog(titleFragment);
    if (dialog == kNullWindow) return false;
    Hwnd button = desk_.findChild(dialog, kNullWindow, kButtonClass, kNoCaption);
    if (button == kNullWindow) button = desk_.findChild(dialog, kNullWindow, kButtonClass, kNoCaptionJa);
    desk_.sleep(kAnswerNoPauseMs);
    if (button != kNullWindow) toAcad([&] { desk_.pressButton(button); });
    return true;
}

void KvControl::QuitAcad() {
    SendCommand(std::string("quit") + kEnter);
    desk_.sleep(kQuitPauseMs);
    AnswerNo(kQuitDialogLt);
    AnswerNo(kQuitDialog);
    windows_ = AcadWindows{};
    acadProcess_ = 0;
}

void KvControl::SendCommandsLater(const std::vector<std::string>& texts) {
    std::vector<std::string> records;
    for (const std::string& text : texts) {
        std::string bytes = base::toCp932(text);
        if (text.empty() || bytes.size() > kMaxCommandBytes) continue;
        bytes.push_back('\0');
        records.push_back(std::move(bytes));
    }
    desk_.sendCopyDataLater(windows_.mainWindow, kCopyDataTyped, std::move(records));
}

bool KvControl::EscAtStop(const std::vector<std::string>& later) {
    KeepGoing before = std::exchange(keepGoing_, keepGoingFor(desk_, kStopAnswerMs));
    try {
        SendCommand(kEsc);
    } catch (const WaitEnded& e) {
        keepGoing_ = std::move(before);
        if (e.reason() != WaitEnded::Reason::Stopped) throw;
        std::vector<std::string> all{kEsc};
        all.insert(all.end(), later.begin(), later.end());
        SendCommandsLater(all);
        return false;
    }
    keepGoing_ = std::move(before);
    return true;
}

Hwnd KvControl::shownDialogWindow() {
    const Hwnd main = windows_.mainWindow;
    if (main == kNullWindow || !desk_.isWindow(main) || desk_.isWindowEnabled(main)) return kNullWindow;
    const std::uint32_t process = desk_.windowProcess(main);
    if (process == 0) return kNullWindow;
    for (Hwnd w : desk_.topLevelWindows()) {
        if (w == main || w == windows_.textWindow || desk_.windowProcess(w) != process) continue;
        if (desk_.isWindowVisible(w) && desk_.isWindowEnabled(w)) return w;
    }
    return kNullWindow;
}

std::optional<std::string> KvControl::ShownAcadDialog() {
    const Hwnd dialog = shownDialogWindow();
    if (dialog == kNullWindow) return std::nullopt;
    return titleOf(dialog);
}

namespace {

// A caption as the lists of captions hold it: without "&", blanks at the ends and a closing "(X)".
std::string bareCaption(const std::string& caption) {
    std::string c;
    for (char ch : caption)
        if (ch != '&') c += ch;
    c = base::trim(c);
    const std::size_t n = c.size();
    if (n > 3 && c[n - 1] == ')' && c[n - 3] == '(' && std::isalpha(static_cast<unsigned char>(c[n - 2])))
        c = base::trim(c.substr(0, n - 3));
    return c;
}

template <std::size_t N>
bool captionIn(const std::string& caption, const char* const (&captions)[N]) {
    const std::string bare = bareCaption(caption);
    for (const char* c : captions)
        if (base::equalsNoCase(bare, c)) return true;
    return false;
}

}  // namespace

bool isProgressTitle(const std::string& title) {
    for (const char* word : kProgressTitleWords)
        if (base::containsText(base::foldCase(title), base::foldCase(word))) return true;
    return false;
}

bool isCancelCaption(const std::string& caption) { return captionIn(caption, kCancelCaptions); }
bool isNoCaption(const std::string& caption) { return captionIn(caption, kNoCaptions); }

void KvControl::answerDialog(Hwnd dialog, bool firmly) {
    Hwnd button = kNullWindow;
    if (!firmly) {
        Hwnd no = kNullWindow;
        for (Hwnd c : desk_.childWindows(dialog)) {
            if (!base::equalsNoCase(desk_.className(c), kButtonClass) || !desk_.isWindowVisible(c) ||
                !desk_.isWindowEnabled(c))
                continue;
            const std::string caption = titleOf(c);
            if (isCancelCaption(caption)) {
                button = c;
                break;
            }
            if (no == kNullWindow && isNoCaption(caption)) no = c;
        }
        if (button == kNullWindow) button = no;
    }
    // A posted close never waits on AutoCAD; a dialog takes it as its Cancel.
    if (button != kNullWindow) toAcad([&] { desk_.pressButton(button); });
    else desk_.postMessage(dialog, desk::kWmClose, 0, 0);
}

void KvControl::watchForDialog() {
    // A dialog to be answered is looked for at every round, so that its wait counts from when it
    // came (asking whether the main window is disabled sends AutoCAD nothing); the wait window is
    // told what holds the wait up once it has lasted a few seconds, not about every passing dialog.
    const bool answering = dialogAnswerWait_ > 0;
    if (!waitWindow_.acadHold && !answering) return;
    const std::int64_t now = desk_.nowMs();
    if (waitSince_ < 0) waitSince_ = now;
    const bool telling = waitWindow_.acadHold && now - waitSince_ >= kDialogLookAfterMs;
    if (!telling && !answering) return;
    const Hwnd dialog = shownDialogWindow();
    if (dialog != dialog_) {
        dialog_ = dialog;
        dialogSince_ = now;
        dialogAnswers_ = 0;
    }
    const bool answerNow = answering && dialog != kNullWindow && now - dialogSince_ >= dialogAnswerWait_;
    const std::optional<std::string> shown =
        (telling || answerNow) && dialog != kNullWindow ? std::optional(titleOf(dialog)) : std::nullopt;
    if (telling) {
        std::optional<std::string> note;
        if (shown) {
            note = acadDialogNote(*shown);
        } else {
            // A question nobody answers: the command line asks something other than the command prompt.
            const std::string line = ReadCommandLine();
            if (line.find(':') != std::string::npos && !showsCommandPrompt(line))
                note = acadQuestionNote(line);
        }
        if (note != shownNote_) {
            shownNote_ = std::move(note);
            waitWindow_.acadHold(shownNote_);
        }
    }
    if (!answerNow) return;
    const std::string title = shown.value_or(std::string());
    if (isProgressTitle(title)) {
        dialogSince_ = now;  // looked at again after another wait
        return;
    }
    if (!answeredDialog_) answeredDialog_ = title;
    ++answeredCount_;
    answerDialog(dialog, dialogAnswers_ > 0);
    ++dialogAnswers_;
    dialogSince_ = desk_.nowMs();
}

void KvControl::waitOver() {
    waitSince_ = -1;
    if (!shownNote_) return;
    shownNote_.reset();
    if (waitWindow_.acadHold) waitWindow_.acadHold(std::nullopt);
}

void KvControl::SetStepBound(int ms) { stepUntil_ = ms > 0 ? desk_.nowMs() + ms : -1; }

std::string KvControl::WhatHoldsAcad() {
    try {
        if (std::optional<std::string> title = ShownAcadDialog()) return *title;
        return ReadCommandLine();
    } catch (const WaitEnded&) {
        return "";
    }
}

void KvControl::CheckWait() {
    desk_.processMessages();
    if (!desk_.isWindow(windows_.mainWindow) || !desk_.isWindow(windows_.textWindow))
        throw WaitEnded(WaitEnded::Reason::AcadGone);
    watchForDialog();
    if (keepGoing_ && !keepGoing_()) throw WaitEnded(WaitEnded::Reason::Stopped);
    if (stepUntil_ >= 0 && desk_.nowMs() >= stepUntil_) throw WaitEnded(WaitEnded::Reason::StepTimedOut);
}

void KvControl::WaitForCommandPrompt() {
    while (!IsAtCommandPrompt()) CheckWait();
}

}  // namespace acad
