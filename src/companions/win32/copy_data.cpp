#include "companions/win32/copy_data.h"

#include "companions/protocol.h"

#include <algorithm>

namespace companions::win32 {

LRESULT onCompanionCopyData(CompanionReplies& replies, LPARAM lParam) noexcept {
    try {
        const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        std::string bytes;
        if (record && record->lpData) {
            // More than the text and its zero is never looked at.
            std::size_t n = std::min<std::size_t>(record->cbData, kMaxReplyText + 1);
            bytes.assign(static_cast<const char*>(record->lpData), n);
        }
        return replies.onCopyData(bytes);
    } catch (...) {
        // Out of memory for 256 bytes: the reply is lost, and the run's wait for it ends on its bound.
        return 1;
    }
}

}  // namespace companions::win32
