#include "acad/run_progress_state.h"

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
                                    const WindowBounds& current) {
    settingsFile_ = settingsFile;
    total_ = std::max(total, 0);
    done_ = 0;
    stepText_.clear();
    visible_ = true;
    if (firstShown_) return current;
    firstShown_ = true;
    if (settingsFile_.empty()) return current;
    return base::loadWindowBounds(settingsFile_, texts().section, current);
}

void RunProgressState::Step(int n, const std::string& name) {
    done_ = std::clamp(n - 1, 0, total_);
    stepText_ = runProgressStepText(n, total_, name);
}

void RunProgressState::Close(const WindowBounds& current) {
    if (!visible_) return;
    visible_ = false;
    if (!settingsFile_.empty()) base::storeWindowBounds(settingsFile_, texts().section, current);
}

}  // namespace acad
