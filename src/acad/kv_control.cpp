// KvControl: what a worker holds, and how it finds, starts and attaches to AutoCAD.
#include "acad/kv_control.h"

#include "acad/texts.h"
#include "base/files.h"
#include "base/utf8.h"

#include <filesystem>
#include <set>
#include <system_error>

namespace acad {

using desk::Hwnd;
using desk::kNullWindow;

bool AcadWindows::allSet() const {
    return mainWindow != kNullWindow && commandLine != kNullWindow && historyBox != kNullWindow &&
           textWindow != kNullWindow;
}

KeepGoing keepGoingFor(desk::Desktop& desk, int ms) {
    std::int64_t until = desk.nowMs() + ms;
    return [&desk, until] { return desk.nowMs() < until; };
}

namespace {

const char* waitEndedText(WaitEnded::Reason reason) {
    switch (reason) {
        case WaitEnded::Reason::Stopped: return kWaitStoppedText;
        case WaitEnded::Reason::AcadGone: return kAcadGoneText;
        case WaitEnded::Reason::NoAnswer: return kAcadNoAnswerText;
        case WaitEnded::Reason::StepTimedOut: return kStepTimedOutText;
    }
    return kAcadGoneText;
}

}  // namespace

WaitEnded::WaitEnded(Reason reason) : base::Error(waitEndedText(reason)), reason_(reason) {}

// --- recognition rules -------------------------------------------------------------------------

bool isTextWindowTitle(const std::string& title) {
    return base::startsWith(title, kTextWindowStart) &&
           (base::containsText(title, kTextWindowWordHalf) || base::containsText(title, kTextWindowWordFull));
}

bool isStartingCommandLine(const std::string& text) {
    return base::startsWith(text, kCommandLineStartHalf) || base::startsWith(text, kCommandLineStartFull);
}

std::string acadCommandLine(const std::string& programPath, const std::string& args) {
    // A path with blanks must start the program, not "C:\Program".  One the user quoted stays as is.
    bool quote = programPath.find_first_of(" \t") != std::string::npos && !programPath.starts_with('"');
    std::string line = quote ? "\"" + programPath + "\"" : programPath;
    if (!args.empty()) line += " " + args;
    return line;
}

// --- the worker --------------------------------------------------------------------------------

KvControl::KvControl(desk::Desktop& desk, desk::MessageBoxUi& messageBoxes)
    : desk_(desk), messageBoxes_(messageBoxes) {}

KvControl::~KvControl() = default;

std::string KvControl::titleOf(Hwnd w) {
    return desk_.windowTextTimeout(w, kTitleBufferChars, kTitleTimeoutMs).value_or(std::string());
}

Hwnd KvControl::lastTextWindow() {
    Hwnd found = kNullWindow;
    for (Hwnd w : desk_.topLevelWindows())
        if (isTextWindowTitle(titleOf(w))) found = w;
    return found;
}

Hwnd KvControl::findHistoryBox(Hwnd mainWindow, Hwnd commandLine) {
    std::string cls = desk_.className(commandLine);
    for (Hwnd c : desk_.childWindows(mainWindow))
        if (c != commandLine && desk_.className(c) == cls) return c;
    return kNullWindow;
}

FindResult KvControl::FindOrStartAcad(int startWaitSeconds) {
    // Every window that exists now is old; AutoCAD's windows are among the ones that appear later.
    std::set<std::string> before;
    Hwnd running = kNullWindow;
    for (Hwnd w : desk_.topLevelWindows()) {
        before.insert(desk::windowKey(w));
        auto title = desk_.windowTextTimeout(w, kTitleBufferChars, kTitleTimeoutMs);
        if (title && isTextWindowTitle(*title)) running = w;
    }
    if (running != kNullWindow)
        return running == windows_.textWindow ? FindResult::Attached : FindResult::Foreign;

    RunStCel();
    windows_ = AcadWindows{};
    if (!startAcad()) return FindResult::Failed;

    AcadWindows found;
    // The start wait counts in tenths of a second; a negative one does not poll at all.
    long long polls = static_cast<long long>(startWaitSeconds) * 10;
    for (long long i = 0; polls >= 0 && i <= polls; ++i) {
        desk_.sleep(kStartPollMs);
        for (Hwnd w : desk_.topLevelWindows()) {
            if (before.contains(desk::windowKey(w))) continue;
            if (isTextWindowTitle(titleOf(w))) {
                found.textWindow = w;
                continue;
            }
            for (Hwnd c : desk_.childWindows(w)) {
                if (isStartingCommandLine(titleOf(c))) {
                    found.commandLine = c;
                    found.mainWindow = w;
                }
            }
        }
        if (found.textWindow != kNullWindow && found.mainWindow != kNullWindow) {
            found.historyBox = findHistoryBox(found.mainWindow, found.commandLine);
            break;
        }
    }
    if (!found.allSet()) return FindResult::Failed;
    windows_ = found;
    noteProcess();
    return FindResult::Attached;
}

bool KvControl::startAcad() {
    if (acadPath_.empty()) {
        auto drawing = desk_.programFolder() / kStartDrawing;
        return desk_.shellOpen(owner_, base::pathToUtf8(drawing), kShellVerbOpen);
    }
    return desk_.startProcess(acadCommandLine(acadPath_, acadArgs_), false).started;
}

bool KvControl::AttachAcad(const std::string& commandLineLabel, const std::string& textWindowLabel) {
    AcadWindows found;
    for (Hwnd w : desk_.topLevelWindows()) {
        std::string title = titleOf(w);
        if (base::containsText(title, textWindowLabel) && base::startsWith(title, kTextWindowStart)) {
            found.textWindow = w;
        } else if (base::startsWith(title, kMainWindowStart)) {
            for (Hwnd c : desk_.childWindows(w)) {
                if (base::startsWith(titleOf(c), commandLineLabel)) {
                    found.commandLine = c;
                    found.mainWindow = w;
                    break;
                }
            }
        }
        if (found.textWindow != kNullWindow && found.commandLine != kNullWindow) break;
    }
    if (found.textWindow == kNullWindow || found.commandLine == kNullWindow) return false;
    found.historyBox = findHistoryBox(found.mainWindow, found.commandLine);
    if (!found.allSet()) return false;
    windows_ = found;
    noteProcess();
    return true;
}

void KvControl::SetAcadWindows(const AcadWindows& windows) {
    windows_ = windows;
    acadProcess_ = 0;
    noteProcess();
}

void KvControl::noteProcess() {
    std::uint32_t process = desk_.windowProcess(windows_.mainWindow);
    if (process == 0) process = desk_.windowProcess(windows_.textWindow);
    if (process != 0) acadProcess_ = process;
}

bool KvControl::EndAcadProcess(int waitMs) {
    // The process as its windows tell it now; once they are gone, as they told it before.
    noteProcess();
    const std::uint32_t process = acadProcess_;
    if (process != 0) {
        desk_.terminateProcess(process);
        if (!desk_.waitProcessEnd(process, waitMs)) return false;
    }
    forgetAcad();
    return true;
}

FindResult KvControl::RestartAcad(int startWaitSeconds) {
    forgetAcad();
    return FindOrStartAcad(startWaitSeconds);
}

void KvControl::forgetAcad() {
    windows_ = AcadWindows{};
    acadProcess_ = 0;
    dialog_ = kNullWindow;
    waitSince_ = -1;
}

bool KvControl::IsAcadAlive() {
    Hwnd last = lastTextWindow();
    return last != kNullWindow && last == windows_.textWindow;
}

void KvControl::RunStCel() {
    // KvStCel is started by its own file name, quoted, never through a line assembled for the
    // command interpreter beyond the quoted path.
    std::filesystem::path folder = desk_.programFolder();
    for (const char* ext : kStCelExtensions) {
        std::filesystem::path file = folder / (std::string(kStCelName) + ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::string quoted = "\"" + base::pathToUtf8(file) + "\"";
        std::string extension = ext;
        std::string line = extension == ".bat" || extension == ".cmd"
                               ? std::string(kCommandInterpreter) + " /c \"" + quoted + "\""
                               : quoted;
        desk_.startProcess(line, true);
        desk_.sleep(kStCelWaitMs);
        return;
    }
}

std::string KvControl::TemporaryDrawingPath() {
    return base::pathToUtf8(desk_.programFolder() / kTemporaryDrawing);
}

void KvControl::pause(int commandWait) { desk_.sleep(commandWait > 0 ? commandWait : 0); }

}  // namespace acad
