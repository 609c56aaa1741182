// A scripted re-acquire dialog for tests: gives the queued answers in order (Cancel when none is
// left, as closing the dialog does), counts how often it was shown and keeps the owner it was given.
#pragma once

#include "acad/reacquire.h"

#include <deque>
#include <functional>

namespace acad {

class ScriptedReacquireUi : public ReacquireUi {
public:
    ReacquireChoice AskGeneration(desk::Hwnd owner) override {
        ++shown_;
        owner_ = owner;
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
    // The owner of the last showing.
    desk::Hwnd owner() const { return owner_; }

private:
    std::deque<ReacquireChoice> answers_;
    std::function<void()> onShow_;
    int shown_ = 0;
    desk::Hwnd owner_ = desk::kNullWindow;
};

}  // namespace acad
