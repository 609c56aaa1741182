#include "desk/win32/dispatch.h"

#include "desk/win32/win32_message_box.h"

namespace desk {

namespace {
std::string& title() {
    static std::string t = "Dravex";
    return t;
}
MessageBoxUi*& injected() {
    static MessageBoxUi* ui = nullptr;
    return ui;
}
}  // namespace

void setApplicationTitle(const std::string& t) { title() = t; }
const std::string& applicationTitle() { return title(); }

void setErrorMessageBoxUi(MessageBoxUi* ui) { injected() = ui; }

MessageBoxUi& errorMessageBoxUi() {
    static Win32MessageBoxUi real;
    return injected() ? *injected() : real;
}

}  // namespace desk
