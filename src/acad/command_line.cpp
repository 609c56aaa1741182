// KvControl: the conversation with AutoCAD's command line.
#include "acad/kv_control.h"

#include "acad/reply.h"
#include "acad/texts.h"
#include "base/cp932.h"
#include "base/utf8.h"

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
    return base::containsText(commandLine, kCommandPromptHalf) || base::containsText(commandLine, kCommandPromptFull);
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

// The history line of a name typed at the command prompt: that prompt, then the name.  A name
// typed into another prompt is no question about the variable.
bool askedAtPrompt(const std::string& line, const std::string& name) {
    std::string_view l(line);
    while (!l.empty() && l.back() == ' ') l.remove_suffix(1);
    return l.ends_with(name) && showsCommandPrompt(line);
}

}  // namespace

std::optional<VariableAnswer> KvControl::AskVariable(const std::string& name) {
    const std::string before = ReadHistory();
    SendCommand(name + kEnter);
    const std::int64_t until = desk_.nowMs() + kVariableAnswerWaitMs;
    for (;;) {
        // The history first: once it holds the name, the command line already shows the answer.
        // Looked at at once (the send has paused for AutoCAD already), then at every prompt test.
        bool taken = false;
        for (const std::string& line : historyLinesAfter(before, ReadHistory()))
            taken = taken || askedAtPrompt(line, name);
        std::string line = ReadCommandLine();
        if (taken && showsCommandPrompt(line)) return VariableAnswer{false, ""};
        if (taken && line.find(':') != std::string::npos) {
            SendCommand(kEsc);
            return VariableAnswer{true, reducePromptDefault(line)};
        }
        if (desk_.nowMs() >= until) {
            SendCommand(kEsc);
            return std::nullopt;
        }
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

void KvControl::CopyHistoryToClipboard() {
    if (!usersClipboard_) usersClipboard_ = desk_.clipboardText();
    desk_.clearClipboard();
    toAcad([&] { return desk_.sendMessage(windows_.textWindow, desk::kWmCommand, kCopyHistoryCommand, 0); });
}

void KvControl::GiveClipboardBack() {
    if (usersClipboard_ && !usersClipboard_->empty()) desk_.setClipboardText(*usersClipboard_);
    else desk_.clearClipboard();
    usersClipboard_.reset();
}

std::string KvControl::ReadHistory() {
    CopyHistoryToClipboard();
    // The text window puts its history on the emptied clipboard while it handles the command, as a
    // rule before the command returns: it is read as soon as it is there, and after
    // kHistoryCopyPauseMs whatever the clipboard holds by then.
    std::string text = desk_.clipboardText();
    for (int waited = 0; text.empty() && waited < kHistoryCopyPauseMs; waited += kHistoryPollMs) {
        desk_.sleep(kHistoryPollMs);
        text = desk_.clipboardText();
    }
    GiveClipboardBack();
    return text;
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

std::optional<std::string> KvControl::ShownAcadDialog() {
    const Hwnd main = windows_.mainWindow;
    if (main == kNullWindow || !desk_.isWindow(main) || desk_.isWindowEnabled(main)) return std::nullopt;
    const std::uint32_t process = desk_.windowProcess(main);
    if (process == 0) return std::nullopt;
    for (Hwnd w : desk_.topLevelWindows()) {
        if (w == main || w == windows_.textWindow || desk_.windowProcess(w) != process) continue;
        if (desk_.isWindowVisible(w) && desk_.isWindowEnabled(w)) return titleOf(w);
    }
    return std::nullopt;
}

void KvControl::watchForDialog() {
    if (!waitWindow_.acadHold) return;
    const std::int64_t now = desk_.nowMs();
    if (waitSince_ < 0) waitSince_ = now;
    if (now - waitSince_ < kDialogLookAfterMs) return;
    shownDialog_ = ShownAcadDialog();
    std::optional<std::string> note;
    if (shownDialog_) {
        note = acadDialogNote(*shownDialog_);
    } else {
        // A question nobody answers: the command line asks something other than the command prompt.
        const std::string line = ReadCommandLine();
        if (line.find(':') != std::string::npos && !showsCommandPrompt(line)) note = acadQuestionNote(line);
    }
    if (note == shownNote_) return;
    shownNote_ = std::move(note);
    waitWindow_.acadHold(shownNote_);
}

void KvControl::waitOver() {
    waitSince_ = -1;
    shownDialog_.reset();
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
