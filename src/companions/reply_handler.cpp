#include "companions/reply_handler.h"

#include "companions/protocol.h"

namespace companions {

std::intptr_t CompanionReplies::onCopyData(const std::string& bytes) {
    std::string text = replyText(bytes);
    if (text == kSuccessText) reply_ = Reply::Success;
    else if (text == kFailureText) reply_ = Reply::Failure;
    return 1;
}

}  // namespace companions
