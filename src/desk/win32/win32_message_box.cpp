#include "desk/win32/win32_message_box.h"

#include "desk/win32/wide.h"
#include "desk/win32/win32_desktop.h"

namespace desk {

Answer Win32MessageBoxUi::show(Hwnd owner, const std::string& caption, const std::string& text, Buttons buttons) {
    UINT type = MB_OK;
    switch (buttons) {
        case Buttons::Ok: type = MB_OK; break;
        case Buttons::OkCancel: type = MB_OKCANCEL; break;
        case Buttons::YesNo: type = MB_YESNO; break;
        case Buttons::YesNoCancel: type = MB_YESNOCANCEL; break;
    }
    int r = MessageBoxW(toHwnd(owner), toWide(text).c_str(), toWide(caption).c_str(), type);
    switch (r) {
        case IDOK: return Answer::Ok;
        case IDYES: return Answer::Yes;
        case IDNO: return Answer::No;
        case IDCANCEL: return Answer::Cancel;
        default: break;
    }
    // The box could not be shown: the answer that changes least.
    if (offers(buttons, Answer::Cancel)) return Answer::Cancel;
    if (offers(buttons, Answer::No)) return Answer::No;
    return Answer::Ok;
}

}  // namespace desk
