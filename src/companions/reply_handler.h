// The main window's side of KvSaveOK4's replies: the outcome of the request in hand, set by the
// WM_COPYDATA handler.  The plot run clears it before each hand-over and waits for it
// (companion_port.h); the main window passes every WM_COPYDATA it receives to onCopyData().
//
// The handler shows nothing and returns at once.  KvSaveOK4 waits for the answer to its reply (up
// to its answer bound) and takes no further request meanwhile: anything modal there would hold it
// up, and past the bound it would drop the exchange and leave the run waiting.  Whoever waits for
// the reply tells the user, after the reply has been answered.
#pragma once

#include <cstdint>
#include <string>

namespace companions {

// Shown by the plot run when KvSaveOK4 answers "failure" (OK button).
inline constexpr const char* kNotConvertedText = "本図は変換できませんでした。";
inline constexpr const char* kNotConvertedCaption = "Nostrelメッセージ";

// What KvSaveOK4 answered to the request in hand.
enum class Reply {
    None,     // nothing yet (the done flag is clear)
    Success,  // "success": the Save dialog was filled and went
    Failure,  // "failure": no Save dialog was filled
};

class CompanionReplies {
public:
    // Body of the WM_COPYDATA handler; `bytes` are the record's cbData bytes.  "success" and
    // "failure" (exactly, with case) record the outcome, which sets the done flag; any other text
    // changes nothing.  Returns 1 at once: the window procedure returns it, which is the
    // ReplyMessage(1) that lets the sender go on.
    std::intptr_t onCopyData(const std::string& bytes);

    Reply reply() const { return reply_; }
    bool done() const { return reply_ != Reply::None; }
    void clearDone() { reply_ = Reply::None; }

private:
    Reply reply_ = Reply::None;
};

}  // namespace companions
