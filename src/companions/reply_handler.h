// The main window's side of KvSaveOK4's replies: the companion done flag and the WM_COPYDATA
// handler that sets it.  The plot run clears the flag before each hand-over and waits for it
// (companion_port.h); the main window passes every WM_COPYDATA it receives to onCopyData().
#pragma once

#include "desk/desktop.h"
#include "desk/message_box.h"

#include <cstdint>
#include <string>

namespace companions {

// Shown when KvSaveOK4 answers "failure" (OK button, owned by the main window).
inline constexpr const char* kNotConvertedText = "本図は変換できませんでした。";
inline constexpr const char* kNotConvertedCaption = "Nostrelメッセージ";

class CompanionReplies {
public:
    explicit CompanionReplies(desk::MessageBoxUi& ui) : ui_(ui) {}

    // Body of the WM_COPYDATA handler; `bytes` are the record's cbData bytes.  "success" (exactly,
    // with case) sets the done flag; "failure" shows the message above, owned by `owner`, and
    // then sets it; any other text changes nothing.  Returns 1: the window procedure returns it,
    // which is the ReplyMessage(1) that lets the sender go on, after the message was closed.
    std::intptr_t onCopyData(desk::Hwnd owner, const std::string& bytes);

    bool done() const { return done_; }
    void clearDone() { done_ = false; }

private:
    desk::MessageBoxUi& ui_;
    bool done_ = false;
};

}  // namespace companions
