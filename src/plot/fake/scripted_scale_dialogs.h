// The two warning dialogs of the scale decision, scripted for tests: each gives the queued answers in
// order, and what closing the dialog gives (Cancel, "印刷中止") when none is left; every showing is recorded.
#pragma once

#include "plot/ports.h"

#include <deque>
#include <string>
#include <vector>

namespace plot {

class ScriptedScaleDialogs : public ScaleDialogsUi {
public:
    enum class Dialog { AreaUndefined, ScaleUncorrect };
    struct Shown {
        Dialog dialog = Dialog::AreaUndefined;
        desk::Hwnd owner = desk::kNullWindow;
        std::string fileName;
        std::string scaleAnswer;  // TScaleUnCorrectDlg only
    };

    ScaleChoice AskDrawingAreaUndefined(desk::Hwnd owner, const std::string& fileName) override {
        shown_.push_back({Dialog::AreaUndefined, owner, fileName, ""});
        if (area_.empty()) return ScaleChoice::Cancel;
        ScaleChoice r = area_.front();
        area_.pop_front();
        return r;
    }
    UncorrectAnswer AskScaleUncorrect(desk::Hwnd owner, const std::string& fileName,
                                      const std::string& scaleAnswer) override {
        shown_.push_back({Dialog::ScaleUncorrect, owner, fileName, scaleAnswer});
        if (scale_.empty()) return {};
        UncorrectAnswer c = scale_.front();
        scale_.pop_front();
        return c;
    }

    void queueArea(ScaleChoice result) { area_.push_back(result); }
    void queueScale(ScaleChoice choice, bool sameForOthers = false) {
        scale_.push_back({choice, sameForOthers});
    }
    const std::vector<Shown>& shown() const { return shown_; }

private:
    std::deque<ScaleChoice> area_;
    std::deque<UncorrectAnswer> scale_;
    std::vector<Shown> shown_;
};

}  // namespace plot
