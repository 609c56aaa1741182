#include "companions/kv_save_ok4.h"

#include "base/files.h"
#include "companions/protocol.h"

namespace companions {

namespace {
constexpr int kTitleChars = 255;
constexpr const char* kEditClass = "Edit";
constexpr const char* kButtonClass = "Button";
constexpr const char* kSaveButton = "保存(&S)";
}  // namespace

void KvSaveOK4::start(const std::vector<std::string>& arguments) {
    message_ = desk_.registerMessage(kDravexMessage);
    if (!arguments.empty()) mainWindow_ = parseHandle(arguments.front()).value_or(desk::kNullWindow);
    window_.setLabel(Label::ParentHandle, desk::windowKey(mainWindow_));
    finish_ = false;
    std::string program = base::pathToUtf8(desk_.programFolder() / base::pathFromUtf8(kSaveOkSubName));
    confirmer_ = StartAndFindWindow(desk_, program, std::nullopt, kSaveOkSubName);
}

bool KvSaveOK4::hookMessage(unsigned msg, std::uintptr_t wParam) {
    if (message_ == 0 || msg != message_) return false;
    std::string text = ReceiveAtomText(desk_, wParam);
    if (text.empty()) return true;
    if (text == kFinishText) finish_ = true;
    currentName_ = text;
    window_.setLabel(Label::ReceiveFileName, text);
    handleRequest();
    return true;
}

void KvSaveOK4::handleRequest() {
    status(kStatusRun);
    if (finish_) {
        PostAtomMessage(desk_, confirmer_, kSubMessage, kFinishText);
        window_.close();
        return;
    }
    bool succeeded = searchLoop();
    // A "finish" handled inside the loop has ended the program: Dravex expects no reply then.
    if (finish_) return;
    const char* reply = succeeded ? kSuccessText : kFailureText;
    SendReplyText(desk_, mainWindow_, reply);
    status(reply);
}

bool KvSaveOK4::searchLoop() {
    // Success is the dialog gone after this request acted on it.  The press and the dialog's going
    // may fall into different tries: the confirmer may answer the overwrite question before the
    // next try looks, and that try then finds nothing to act on.
    bool acted = false;
    for (int n = 0; n < kTries && !finish_; ++n) {
        desk_.sleep(kTryPauseMs);
        try {
            acted = fillAttempt() || acted;
        } catch (const desk::NoAnswer&) {
            // The dialog did not answer within the desk's answer bound: this try did nothing.
        }
        status(kStatusFinding + std::to_string(n));
        desk_.sleep(kTryPauseMs);
        if (acted && findSaveDialog() == desk::kNullWindow) return true;
        desk_.processMessages();
    }
    return false;
}

bool KvSaveOK4::fillAttempt() {
    status(kStatusDialogOk);
    desk_.sleep(kAttemptPauseMs);
    desk::Hwnd dialog = findSaveDialog();
    if (dialog == desk::kNullWindow) return false;

    desk::Hwnd field = findNameField(dialog);
    if (field != desk::kNullWindow) {
        status(kStatusFindDialog);
        desk_.sleep(kStepPauseMs);
        desk_.setClipboardText(currentName_);
        desk_.sleep(kStepPauseMs);
        desk_.sendMessage(field, desk::kWmPaste, 0, 0);
        desk_.sleep(kStepPauseMs);
    }
    PostAtomMessage(desk_, confirmer_, kSubMessage, handleText(dialog));
    desk_.sleep(kStepPauseMs);

    desk::Hwnd button = desk_.findChild(dialog, desk::kNullWindow, kButtonClass, kSaveButton);
    desk_.sleep(kStepPauseMs);
    if (button != desk::kNullWindow) desk_.setForeground(button);
    desk_.sleep(kStepPauseMs);
    if (button != desk::kNullWindow) desk_.sendMessage(button, desk::kWmLButtonDown, 0, 0);
    desk_.sleep(kButtonHoldMs);
    if (button != desk::kNullWindow) desk_.sendMessage(button, desk::kWmLButtonUp, 0, 0);
    desk_.sleep(kStepPauseMs);
    return true;
}

desk::Hwnd KvSaveOK4::findSaveDialog() {
    for (desk::Hwnd w : desk_.topLevelWindows())
        if (hasSaveDialogWords(desk_.windowTextTimeout(w, kTitleChars, kTitleTimeoutMs).value_or(""))) return w;
    return desk::kNullWindow;
}

desk::Hwnd KvSaveOK4::findNameField(desk::Hwnd dialog) {
    desk::Hwnd field = desk_.findChild(dialog, desk::kNullWindow, kEditClass, "");
    if (field != desk::kNullWindow) return field;
    // An edit field inside a combo box is no direct child.
    for (desk::Hwnd c : desk_.childWindows(dialog))
        if (desk_.className(c) == kEditClass) return c;
    return desk::kNullWindow;
}

}  // namespace companions
