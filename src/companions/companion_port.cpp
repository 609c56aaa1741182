#include "companions/companion_port.h"

#include "base/files.h"
#include "companions/protocol.h"

namespace companions {

namespace {
constexpr int kReplyPollMs = 10;
}

std::string nameTooLongMessage(const std::string& basePath) {
    return std::string(kNameTooLongText) + "\r\n" + basePath;
}

bool CompanionPort::canCarry(const std::string& basePath) { return fitsInAtom(basePath); }

DesktopCompanion::~DesktopCompanion() {
    try {
        finish();
    } catch (...) {
        // Nothing may leave a destructor; the companion then stays until the user ends it.
    }
}

bool DesktopCompanion::start(desk::Hwnd mainWindow) {
    std::string program = base::pathToUtf8(desk_.programFolder() / base::pathFromUtf8(kSaveOkName));
    window_ = StartAndFindWindow(desk_, program, handleText(mainWindow), kSaveOkName);
    return running();
}

HandOver DesktopCompanion::postName(const std::string& basePath) {
    if (!running()) return HandOver::NoCompanion;
    if (!canCarry(basePath)) return HandOver::NameTooLong;
    replies_.clearDone();
    if (PostAtomMessage(desk_, window_, kDravexMessage, basePath)) return HandOver::Posted;
    window_ = desk::kNullWindow;  // the post fails only when the window has gone
    return HandOver::NoCompanion;
}

WaitEnd DesktopCompanion::waitForReply(const std::function<bool()>& stopRequested) {
    const std::int64_t deadline = desk_.nowMs() + kReplyBoundMs;
    for (;;) {
        switch (replies_.reply()) {
            case Reply::Success: return WaitEnd::Replied;
            case Reply::Failure: return WaitEnd::Failed;
            case Reply::None: break;
        }
        if (stopRequested && stopRequested()) return WaitEnd::Stopped;
        if (!running() || !desk_.isWindow(window_)) {
            window_ = desk::kNullWindow;
            return WaitEnd::Gone;
        }
        if (desk_.nowMs() >= deadline) {
            // Its answer would come to a later request; "finish" also keeps it from filling a
            // Save dialog under a name it holds from before.
            finish();
            return WaitEnd::TimedOut;
        }
        desk_.sleep(kReplyPollMs);
        desk_.processMessages();
    }
}

void DesktopCompanion::finish() {
    if (!running()) return;
    desk::Hwnd w = window_;
    window_ = desk::kNullWindow;
    PostAtomMessage(desk_, w, kDravexMessage, kFinishText);
}

}  // namespace companions
