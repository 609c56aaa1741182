// LIMITS: the drawing limits of model space, or of the current layout, corner by corner.
#include "acadsim/engine/engine.h"

namespace acadsim {

namespace {

constexpr const char* kLimitsResetModel = "モデル空間 の図面範囲をリセット:";
constexpr const char* kLimitsResetPaper = "ペーパー空間 の図面範囲をリセット:";
constexpr const char* kLimitsLowerStart = "左下コーナーを指定 または [オン(ON)/オフ(OFF)] <";
constexpr const char* kLimitsUpperStart = "右上コーナーを指定 <";

}  // namespace

XY* Engine::limitsTarget(bool lower) {
    if (!drawing_.modelCurrent) {
        if (Layout* l = drawing_.findLayout(drawing_.activeLayout)) return lower ? &l->limMin : &l->limMax;
    }
    return lower ? &drawing_.limMin : &drawing_.limMax;
}

void Engine::startLimits() {
    addHistory(drawing_.modelCurrent ? kLimitsResetModel : kLimitsResetPaper);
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
    if (!a.empty()) {
        auto p = parsePoint(a);
        if (!p) return reject();  // the prompt is asked again
        *limitsTarget(lower) = *p;
        changed_ = true;
    }
    step_ = lower ? Step::LimitsUpper : Step::Command;
    bump();
}

}  // namespace acadsim
