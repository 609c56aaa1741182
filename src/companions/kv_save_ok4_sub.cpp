#include "companions/kv_save_ok4_sub.h"

#include "companions/protocol.h"

#include <optional>

namespace companions {

namespace {
constexpr int kTitleChars = 255;
// A window that does not answer within this time is passed over: a hung program elsewhere on the
// desktop must not stop the search.
constexpr int kTitleTimeoutMs = 1000;
constexpr const char* kButtonClass = "Button";
constexpr const char* kYesButton = "はい(&Y)";
constexpr int kBeforeFocusMs = 100;
constexpr int kBeforePressMs = 200;
constexpr int kButtonHoldMs = 500;
constexpr int kAfterPressMs = 100;
}  // namespace

void KvSaveOK4sub::start() {
    message_ = desk_.registerMessage(kSubMessage);
    finish_ = false;
}

bool KvSaveOK4sub::hookMessage(unsigned msg, std::uintptr_t wParam) {
    if (message_ == 0 || msg != message_) return false;
    std::string text = ReceiveAtomText(desk_, wParam);
    if (text.empty()) return true;
    if (text == kFinishText) {
        finish_ = true;
    } else {
        // Only KvSaveOK4 writes here, and always a handle; anything else is not acted on.
        std::optional<desk::Hwnd> dialog = parseHandle(text);
        if (!dialog) return true;
        excluded_ = *dialog;
        window_.setLabel(Label::ParentHandle, desk::windowKey(excluded_));
    }
    handleRequest();
    return true;
}

void KvSaveOK4sub::handleRequest() {
    status(kStatusRun);
    if (finish_) {
        window_.close();
        return;
    }
    for (int n = 0; n < kTries && !finish_; ++n) {
        desk_.sleep(kTryPauseMs);
        bool pressed = false;
        try {
            pressed = confirmAttempt();
        } catch (const desk::NoAnswer&) {
            // The question did not answer within the desk's answer bound: this try did nothing.
        }
        status(kStatusFinding + std::to_string(n));
        desk_.sleep(kTryPauseMs);
        if (pressed && findQuestion() == desk::kNullWindow) break;
        desk_.processMessages();
    }
}

bool KvSaveOK4sub::confirmAttempt() {
    status(kStatusDialogOk);
    desk_.sleep(kAttemptPauseMs);
    desk::Hwnd question = findQuestion();
    window_.setLabel(Label::ChildHandle, desk::windowKey(question));
    if (question == desk::kNullWindow) return false;

    desk::Hwnd yes = desk_.findChild(question, desk::kNullWindow, kButtonClass, kYesButton);
    desk_.sleep(kBeforeFocusMs);
    if (yes != desk::kNullWindow) desk_.setForeground(yes);
    desk_.sleep(kBeforePressMs);
    if (yes != desk::kNullWindow) desk_.sendMessage(yes, desk::kWmLButtonDown, 0, 0);
    desk_.sleep(kButtonHoldMs);
    if (yes != desk::kNullWindow) desk_.sendMessage(yes, desk::kWmLButtonUp, 0, 0);
    desk_.sleep(kAfterPressMs);
    return true;
}

desk::Hwnd KvSaveOK4sub::findQuestion() {
    for (desk::Hwnd w : desk_.topLevelWindows()) {
        if (w == excluded_) continue;
        if (hasSaveDialogWords(desk_.windowTextTimeout(w, kTitleChars, kTitleTimeoutMs).value_or(""))) return w;
    }
    return desk::kNullWindow;
}

}  // namespace companions
