// LIMITS: the drawing limits of model space, or of the current layout, corner by corner.
#include "acadsim/engine/engine.h"

namespace acadsim {

namespace {

constexpr const char* kLimitsResetModel = "モデル空間 の図面範囲をリセット:";
constexpr const char* kLimitsResetPaper = "ペーパー空間 の図面範囲をリセット:";
constexpr const char* kLimitsLowerStart = "左下コーナーを指定 または [オン(ON)/オフ(OFF)] <";
constexpr const char* kLimitsUpperStart = "右上コーナーを指定 <";
constexpr const char* kLimitsInvalid = "**無効な図面範囲です。**";

}  // namespace

XY* Engine::limitsTarget(bool lower) {
    if (!drawing_.modelCurrent) {
        if (Layout* l = drawing_.findLayout(drawing_.activeLayout)) return lower ? &l->limMin : &l->limMax;
    }
    return lower ? &drawing_.limMin : &drawing_.limMax;
}

void Engine::startLimits() {
    addHistory(drawing_.modelCurrent ? kLimitsResetModel : kLimitsResetPaper);
    limitsLower_.reset();
    step_ = Step::LimitsLower;
}

std::string Engine::limitsPrompt() const {
    const bool lower = step_ == Step::LimitsLower;
    XY p = lower ? drawing_.limMin : drawing_.limMax;
    if (!drawing_.modelCurrent) {
        if (const Layout* l = drawing_.findLayout(drawing_.activeLayout)) p = lower ? l->limMin : l->limMax;
    }
    return std::string(lower ? kLimitsLowerStart : kLimitsUpperStart) + formatPoint(p, 4) + ">: ";
}

void Engine::limitsAnswer(const std::string& a) {
    const bool lower = step_ == Step::LimitsLower;
    if (lower && (equalsNoCase(a, "ON") || equalsNoCase(a, "OFF"))) {
        variables_["LIMCHECK"] = equalsNoCase(a, "ON") ? "1" : "0";
        step_ = Step::Command;
        return;
    }
    XY p = *limitsTarget(lower);
    if (!a.empty()) {
        auto typed = parsePoint(a);
        if (!typed) return reject();  // the prompt is asked again
        p = *typed;
    }
    bump();
    if (lower) {
        limitsLower_ = p;
        step_ = Step::LimitsUpper;
        return;
    }
    step_ = Step::Command;
    XY low = limitsLower_.value_or(*limitsTarget(true));
    limitsLower_.reset();
    // Both corners change together, and only into limits with an area.
    if (settings_.faults.refuseLimits || !(p.x > low.x && p.y > low.y)) {
        addHistory(kLimitsInvalid);
        return;
    }
    *limitsTarget(true) = low;
    *limitsTarget(false) = p;
    changed_ = true;
}

}  // namespace acadsim
