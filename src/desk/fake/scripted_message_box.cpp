#include "desk/fake/scripted_message_box.h"

#include <stdexcept>

namespace desk {

Answer ScriptedMessageBoxUi::show(Hwnd owner, const std::string& caption, const std::string& text,
                                  Buttons buttons) {
    ShownBox box{owner, caption, text, buttons, Answer::Ok};
    if (!answers_.empty()) {
        box.answer = answers_.front();
        answers_.pop_front();
        if (!offers(buttons, box.answer))
            throw std::logic_error("scripted answer is not a button of the message box \"" + text + "\"");
    } else if (buttons != Buttons::Ok && strict_) {
        throw std::logic_error("no scripted answer for the message box \"" + text + "\"");
    } else {
        box.answer = buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
    }
    if (onShow_) onShow_(box);
    shown_.push_back(box);
    return box.answer;
}

}  // namespace desk
