// Ploter: the button profile, and the model and layout scale decisions.
#include "plot/ploter.h"

#include "settings/buttonsets.h"
#include "base/numbers.h"
#include "base/utf8.h"
#include "plot/calc.h"

namespace plot {

UnreadableValue::UnreadableValue(std::string valueName, std::string value)
    : base::Error(valueName + kUnreadableValue + value + kUnreadableEnd),
      valueName_(std::move(valueName)),
      value_(std::move(value)) {}

std::string UnreadableValue::messageFor(const std::string& fileName) const {
    return fileName + kUnreadableMiddle + valueName_ + kUnreadableValue + value_ + kUnreadableEnd;
}

Ploter::Ploter(desk::Desktop& desk, desk::MessageBoxUi& messageBoxes, PlotPorts ports,
               std::filesystem::path settingsFile, std::string section)
    : AcadMacroTwo(desk, messageBoxes), ports_(ports) {
    settingsFile_ = std::move(settingsFile);
    section_ = std::move(section);
    temporaryDrawing_ = TemporaryDrawingPath();
}

Ploter::~Ploter() = default;

// --- profile -------------------------------------------------------------------------------------

void Ploter::LoadProfile(const std::string& buttonSet) {
    base::ProfileDocument doc =
        base::ProfileFile(base::buttonSetPath(desk().programFolder(), buttonSet)).load();
    profile_ = loadPlotProfile(doc, section_);
    ModelMacro() = acad::loadMacro(doc, section_, acad::kModelMacroCountKey, acad::kModelMacroLinePrefix);
    LayoutMacro() = acad::loadMacro(doc, section_, acad::kLayoutMacroCountKey, acad::kLayoutMacroLinePrefix);
}

void Ploter::SaveProfile(const std::string& buttonSet) {
    base::ProfileFile(base::buttonSetPath(desk().programFolder(), buttonSet)).update([&](base::ProfileDocument& doc) {
        storePlotProfile(doc, section_, profile_);
        acad::storeMacro(doc, section_, acad::kModelMacroCountKey, acad::kModelMacroLinePrefix, ModelMacro());
        acad::storeMacro(doc, section_, acad::kLayoutMacroCountKey, acad::kLayoutMacroLinePrefix, LayoutMacro());
    });
}

void Ploter::SetRunState(double paperDiagonal, double layoutFactor, bool scaleWarning, bool fitOffsetZero) {
    paperDiagonal_ = paperDiagonal;
    layoutFactor_ = layoutFactor;
    scaleWarning_ = scaleWarning;
    fitOffsetZero_ = fitOffsetZero;
    sameForOthers_ = false;
    rememberedChoice_ = 0;
}

// --- scale decisions -----------------------------------------------------------------------------

namespace {

std::string asciiLower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

Point pointOrThrow(const std::string& reply, const char* name) {
    std::optional<Point> p = parsePoint(reply);
    if (!p) throw UnreadableValue(name, reply);
    return *p;
}

}  // namespace

std::string Ploter::DecideModelScale(const std::string& fileName, bool modelScalePrint, int printMode,
                                     double dimMagnification, int scaleCalc, desk::Hwnd owner) {
    if (printMode == 1) return kAnswerAllLayout;

    std::string limMin = QueryVariable(kLimMin);
    WaitForCommandPrompt();
    // While a layout is current LIMMIN cannot be read: the command prompt came back instead.
    if (base::containsText(limMin, kCommandWordHalf) || base::containsText(limMin, kCommandWordFull))
        return kAnswerCurrentLayout;
    if (profile_.printDevice == kNone) return "";
    if (!modelScalePrint) return kAnswerFit;

    ModelScale scale;
    if (scaleCalc == 1) {
        std::string dimscale = QueryVariable(kDimScale);
        std::optional<double> value = base::tryParseFloat(dimscale);
        if (!value) throw UnreadableValue("DIMSCALE", dimscale);
        scale = scaleFromDimscale(*value, dimMagnification, scaleWarning_);
    } else {
        std::string limMax = QueryVariable(kLimMax);
        WaitForCommandPrompt();
        Point min = pointOrThrow(limMin, kLimMin);
        Point max = pointOrThrow(limMax, kLimMax);
        if (limitsUnset(min, max))
            return ports_.scaleDialogs->AskDrawingAreaUndefined(owner, fileName) == 1 ? kAnswerFit : kAnswerCancel;
        scale = scaleFromLimits(min, max, paperDiagonal_, scaleWarning_);
    }

    std::string answer = modelScaleAnswer(scale.scale);
    if (!scale.doubtful) return answer;
    if (!sameForOthers_) {
        ScaleDialogsUi::ScaleChoice c = ports_.scaleDialogs->AskScaleUncorrect(owner, fileName, answer);
        rememberedChoice_ = c.choice;
        sameForOthers_ = c.sameForOthers;
    }
    if (rememberedChoice_ == 1) return kAnswerFit;
    if (rememberedChoice_ == 2) return answer;
    return kAnswerCancel;
}

std::string Ploter::LayoutScaleAnswer(bool layoutPaperFit) {
    if (!layoutPaperFit || profile_.printDevice == kNone) {
        SendCommand("\n");
        return "";
    }
    std::string shown = PromptDefault();
    if (base::containsText(asciiLower(shown), kFitWord) || base::containsText(shown, kFitKatakana)) {
        layoutFitted_ = true;
        return "\n";
    }
    layoutFitted_ = false;
    std::optional<double> a = base::tryParseFloat(layoutScaleNumber(shown));
    if (!a) throw UnreadableValue(kLayoutScaleName, shown);
    return layoutScaleAnswer(*a, layoutFactor_, paperDiagonal_);
}

}  // namespace plot
