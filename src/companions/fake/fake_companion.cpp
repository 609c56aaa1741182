#include "companions/fake/fake_companion.h"

#include "base/files.h"
#include "base/utf8.h"
#include "companions/protocol.h"

namespace companions {

namespace {
constexpr int kTitleChars = 255;
constexpr const char* kSaveButton = "保存(&S)";
constexpr const char* kYesButton = "はい(&Y)";
}  // namespace

desk::Hwnd createReplyWindow(desk::FakeDesktop& desk, CompanionReplies& replies) {
    desk::Hwnd w = desk.createWindow({.className = "TMain", .text = "Dravex", .popup = false, .visible = false});
    desk.setBehavior(
        w, {.onCopyData = [&replies, w](const desk::CopyData& d) { return replies.onCopyData(w, d.bytes); }});
    return w;
}

FakeCompanion::FakeCompanion(desk::FakeDesktop& desk) : desk_(desk), previous_(desk.startHandler()) {
    message_ = desk_.registerMessage(kDravexMessage);
    desk_.onStartProcess([this, alive = alive_](const std::string& line, bool hidden, std::uint32_t pid) {
        return *alive && startProcess(line, hidden, pid);
    });
}

FakeCompanion::~FakeCompanion() {
    *alive_ = false;
    desk_.onStartProcess(previous_);
    if (window_ != desk::kNullWindow) desk_.destroyWindow(window_);
}

void FakeCompanion::queueModes(std::vector<Mode> modes) {
    for (Mode m : modes) queued_.push_back(m);
}

bool FakeCompanion::startProcess(const std::string& commandLine, bool hidden, std::uint32_t processId) {
    std::string program =
        "\"" + base::pathToUtf8(desk_.programFolder() / base::pathFromUtf8(kSaveOkName)) + ".exe\"";
    if (!base::startsWithNoCase(commandLine, program) ||
        (commandLine.size() > program.size() && commandLine[program.size()] != ' '))
        return previous_ && previous_(commandLine, hidden, processId);

    std::optional<std::string> argument;
    if (commandLine.size() > program.size()) argument = commandLine.substr(program.size() + 1);
    starts_.push_back(argument);
    if (startFails_) return false;

    // One KvSaveOK4 at a time: a new start replaces the earlier one.
    kill();
    processId_ = processId;
    mainWindow_ = argument ? parseHandle(*argument).value_or(desk::kNullWindow) : desk::kNullWindow;
    if (noWindow_) return true;
    window_ = desk_.createWindow(
        {.className = "TKvSaveOK4", .text = kSaveOkName, .popup = false, .processId = processId, .visible = false});
    desk_.setBehavior(window_, {.onMessage = [this, alive = alive_](unsigned msg, std::uintptr_t wParam,
                                                                    std::intptr_t, bool) -> std::optional<std::intptr_t> {
                                    if (!*alive) return std::nullopt;
                                    return onMessage(msg, wParam);
                                }});
    return true;
}

void FakeCompanion::kill() {
    ++generation_;
    desk::Hwnd w = window_;
    window_ = desk::kNullWindow;
    if (w != desk::kNullWindow) desk_.destroyWindow(w);
}

std::optional<std::intptr_t> FakeCompanion::onMessage(unsigned msg, std::uintptr_t wParam) {
    if (msg != message_) return std::nullopt;
    request(ReceiveAtomText(desk_, wParam));
    return 0;
}

void FakeCompanion::request(const std::string& name) {
    if (name.empty()) return;
    names_.push_back(name);
    if (name == kFinishText) {
        kill();
        return;
    }
    Mode mode = mode_;
    if (!queued_.empty()) {
        mode = queued_.front();
        queued_.pop_front();
    }
    std::uint64_t generation = generation_;
    switch (mode) {
        case Mode::Succeed: reply(kSuccessText, generation); break;
        case Mode::Fail: reply(kFailureText, generation); break;
        case Mode::Silent: break;
        case Mode::FillDialog:
            desk_.scheduleAfter(tryIntervalMs_, [this, alive = alive_, name, generation] {
                if (*alive) fillTry(name, 0, false, generation);
            });
            break;
    }
}

void FakeCompanion::fillTry(const std::string& name, int tryNumber, bool acted, std::uint64_t generation) {
    if (generation != generation_) return;
    acted = actOnDialog(name) || acted;
    if (acted && findSaveWindow() == desk::kNullWindow) {
        reply(kSuccessText, generation);
    } else if (tryNumber + 1 >= maxTries_) {
        reply(kFailureText, generation);
    } else {
        desk_.scheduleAfter(tryIntervalMs_, [this, alive = alive_, name, tryNumber, acted, generation] {
            if (*alive) fillTry(name, tryNumber + 1, acted, generation);
        });
    }
}

desk::Hwnd FakeCompanion::findSaveWindow() {
    for (desk::Hwnd w : desk_.topLevelWindows())
        if (hasSaveDialogWords(desk_.windowText(w, kTitleChars))) return w;
    return desk::kNullWindow;
}

bool FakeCompanion::actOnDialog(const std::string& name) {
    desk::Hwnd dialog = findSaveWindow();
    if (dialog == desk::kNullWindow) return false;
    desk::Hwnd field = desk::kNullWindow;
    for (desk::Hwnd c : desk_.childWindows(dialog))
        if (desk_.className(c) == "Edit") {
            field = c;
            break;
        }
    desk::Hwnd button = desk::kNullWindow;
    if (field != desk::kNullWindow) {
        desk_.setWindowText(field, name);
    } else {
        button = desk_.findChild(dialog, desk::kNullWindow, "Button", kYesButton);
    }
    if (button == desk::kNullWindow) button = desk_.findChild(dialog, desk::kNullWindow, "Button", kSaveButton);
    if (button != desk::kNullWindow) {
        desk_.sendMessage(button, desk::kWmLButtonDown, 0, 0);
        desk_.sendMessage(button, desk::kWmLButtonUp, 0, 0);
    }
    return true;
}

void FakeCompanion::reply(const std::string& text, std::uint64_t generation) {
    // A sent message reaches Dravex's window when Dravex next processes its messages.
    desk_.queueInput(
        [this, alive = alive_, text, generation] {
            if (!*alive || generation != generation_) return;
            replies_.push_back(text);
            std::string record = text;
            record.push_back('\0');
            desk_.sendCopyData(mainWindow_, desk::kNullWindow, kReplyDataId, record);
        },
        desk_.nowMs() + replyDelayMs_);
}

}  // namespace companions
