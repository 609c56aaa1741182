#include "companions/reply_handler.h"

#include "companions/protocol.h"

namespace companions {

std::intptr_t CompanionReplies::onCopyData(desk::Hwnd owner, const std::string& bytes) {
    std::string text = replyText(bytes);
    if (text == kSuccessText) {
        done_ = true;
    } else if (text == kFailureText) {
        ui_.show(owner, kNotConvertedCaption, kNotConvertedText, desk::Buttons::Ok);
        done_ = true;
    }
    return 1;
}

}  // namespace companions
