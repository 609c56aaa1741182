#include "acad/run_progress_window.h"

#include "acad/texts.h"

#include <algorithm>

namespace acad {

const RunProgressTexts& runProgressTexts(LongRun run) {
    static const RunProgressTexts scaleCheck{kScaleCheckProgressCaption, kScaleCheckProgressLabel,
                                             kScaleCheckProgressSection};
    static const RunProgressTexts paper{kPaperProgressCaption, kPaperProgressLabel, kPaperProgressSection};
    static const RunProgressTexts limits{kLimitsProgressCaption, kLimitsProgressLabel,
                                         kLimitsProgressSection};
    switch (run) {
        case LongRun::PaperAcquisition: return paper;
        case LongRun::LimitsSetting: return limits;
        default: return scaleCheck;
    }
}

std::string runProgressStepText(int n, int total, const std::string& name) {
    std::string text = std::to_string(n) + " / " + std::to_string(total);
    if (!name.empty()) text += "  " + name;
    return text;
}

WindowBounds RunProgressState::Show(const std::filesystem::path& settingsFile, int total,
                                    const WindowBounds& designed) {
    total_ = std::max(total, 0);
    done_ = 0;
    stepText_.clear();
    visible_ = true;
    position_ = nullptr;
    if (settingsFile.empty()) return designed;
    if (!positions_) positions_ = &own_.emplace();
    position_ = &positions_->at(settingsFile, texts().section);
    return position_->onShow(designed);
}

void RunProgressState::Step(int n, const std::string& name) {
    done_ = std::clamp(n - 1, 0, total_);
    stepText_ = runProgressStepText(n, total_, name);
}

void RunProgressState::Close(const WindowBounds& current) {
    if (!visible_) return;
    visible_ = false;
    if (position_) position_->onClose(current);
}

}  // namespace acad
