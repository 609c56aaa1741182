// A scripted message-box port for tests: records every box and gives the answers queued by the
// test, in order.
#pragma once

#include "desk/message_box.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace desk {

struct ShownBox {
    Hwnd owner = kNullWindow;
    std::string caption;
    std::string text;
    Buttons buttons = Buttons::Ok;
    Answer answer = Answer::Ok;
};

class ScriptedMessageBoxUi : public MessageBoxUi {
public:
    // Without a queued answer a box answers with its first button (OK, or Yes); in strict mode a box
    // that asks a question (more than an OK button) without a queued answer throws std::logic_error.
    // A queued answer that the box does not offer throws std::logic_error too.
    explicit ScriptedMessageBoxUi(bool strict = false) : strict_(strict) {}

    Answer show(Hwnd owner, const std::string& caption, const std::string& text, Buttons buttons) override;

    void queue(Answer answer) { answers_.push_back(answer); }
    // Runs while a box is shown, before it is answered (a modal box keeps the program's messages
    // flowing, so a test can let things happen meanwhile).
    void onShow(std::function<void(const ShownBox&)> hook) { onShow_ = std::move(hook); }

    const std::vector<ShownBox>& shown() const { return shown_; }
    std::size_t pending() const { return answers_.size(); }
    void clear() { shown_.clear(); }

private:
    bool strict_;
    std::deque<Answer> answers_;
    std::vector<ShownBox> shown_;
    std::function<void(const ShownBox&)> onShow_;
};

}  // namespace desk
