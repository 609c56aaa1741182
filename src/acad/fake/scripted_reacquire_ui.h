// A scripted re-acquire dialog for tests: gives the queued answers in order (Cancel when none is
// left, as closing the dialog does) and counts how often it was shown.
#pragma once

#include "acad/reacquire.h"

#include <deque>
#include <functional>

namespace acad {

class ScriptedReacquireUi : public ReacquireUi {
public:
    ReacquireChoice AskGeneration() override {
        ++shown_;
        if (onShow_) onShow_();
        if (answers_.empty()) return ReacquireChoice::Cancel;
        ReacquireChoice a = answers_.front();
        answers_.pop_front();
        return a;
    }
    void queue(ReacquireChoice answer) { answers_.push_back(answer); }
    // Runs while the dialog is shown (the user may start AutoCAD meanwhile).
    void onShow(std::function<void()> hook) { onShow_ = std::move(hook); }
    int shown() const { return shown_; }

private:
    std::deque<ReacquireChoice> answers_;
    std::function<void()> onShow_;
    int shown_ = 0;
};

}  // namespace acad
