// The scale decisions of a plot run.
#include "plot/scale_decisions.h"

#include "base/numbers.h"
#include "base/utf8.h"
#include "plot/calc.h"
#include "plot/texts.h"

namespace plot {

UnreadableValue::UnreadableValue(std::string valueName, std::string value)
    : base::Error(valueName + kUnreadableValue + value + kUnreadableEnd),
      valueName_(std::move(valueName)),
      value_(std::move(value)) {}

std::string UnreadableValue::messageFor(const std::string& fileName) const {
    return fileName + kUnreadableMiddle + valueName_ + kUnreadableValue + value_ + kUnreadableEnd;
}

ScaleState startScaleState(const std::string& paperSize, const PlotRunOptions& o) {
    ScaleState state;
    state.paperDiagonal = paperDiagonal(paperSize);
    double baseDiagonal = paperDiagonal(o.layoutBasePaperSize);
    if (o.layoutAdjust == 0) throw base::Error(kDivisionByZeroText);
    state.layoutFactor = baseDiagonal / (o.layoutAdjust / 100);
    bool modelScaled = o.modelScalePrint && o.printMode != store::PrintMode::AllLayouts;
    bool fromDimscale = o.scaleCalc == store::ScaleCalc::FromDimscale;
    if (modelScaled && fromDimscale && o.dimMagnification == 0) throw base::Error(kDimMagZeroText);
    if (state.paperDiagonal == 0 && ((modelScaled && !fromDimscale) || o.layoutPaperFit))
        throw base::Error(kPaperSizeUnsetText);
    return state;
}

std::string ModelScaleDecision::scaleAnswer() const {
    switch (kind) {
        case Kind::Fit: return kAnswerFit;
        case Kind::Scaled: return modelScaleAnswer(scale);
        default: return "";
    }
}

namespace {

using Kind = ModelScaleDecision::Kind;

Point pointOrThrow(const std::string& reply, const char* name) {
    std::optional<Point> p = parsePoint(reply);
    if (!p) throw UnreadableValue(name, reply);
    return *p;
}

// The value AutoCAD's prompt showed; no prompt (no answer, or none asked) is no value.
std::string answerOrThrow(const std::optional<acad::VariableAnswer>& answer, const char* name) {
    if (!answer || !answer->asked) throw UnreadableValue(name, "");
    return answer->value;
}

}  // namespace

ModelScaleDecision ScaleDecisions::DecideModelScale(const std::string& fileName, desk::Hwnd owner) {
    if (options_.printMode == store::PrintMode::AllLayouts) return {Kind::AllLayouts};

    // Answers are read only from what AutoCAD showed after the question: an older command prompt in
    // the history of a slow AutoCAD is no answer.
    std::optional<acad::VariableAnswer> limMin = acad_.AskVariable(kLimMin);
    if (!limMin) throw UnreadableValue(kLimMin, "");
    acad_.WaitForCommandPrompt();
    // While a layout is current LIMMIN cannot be changed: the command prompt came back instead.
    if (!limMin->asked) return {Kind::CurrentLayout};
    if (deviceNone_) return {Kind::DeviceOwn};
    if (!options_.modelScalePrint) return {Kind::Fit};

    ModelScale scale;
    if (options_.scaleCalc == store::ScaleCalc::FromDimscale) {
        std::string dimscale = answerOrThrow(acad_.AskVariable(kDimScale), "DIMSCALE");
        acad_.WaitForCommandPrompt();
        std::optional<double> value = base::tryParseFloat(dimscale);
        if (!value) throw UnreadableValue("DIMSCALE", dimscale);
        scale = scaleFromDimscale(*value, options_.dimMagnification, options_.scaleWarning);
    } else {
        std::string limMax = answerOrThrow(acad_.AskVariable(kLimMax), kLimMax);
        acad_.WaitForCommandPrompt();
        Point min = pointOrThrow(limMin->value, kLimMin);
        Point max = pointOrThrow(limMax, kLimMax);
        // Limits without an area give no scale ("1=0" for a point): as limits never set.
        bool noScale = limitsUnset(min, max) || !limitsHaveArea(min, max);
        if (!noScale) {
            scale = scaleFromLimits(min, max, state_.paperDiagonal, options_.scaleWarning);
            noScale = scale.scale <= 0;
        }
        if (noScale) {
            // Left alone, the question's own way on: the paper fitted.
            if (options_.continueOnError) return {Kind::Fit, 0, kNoteLimitsUnset};
            return {dialogs_.AskDrawingAreaUndefined(owner, fileName) == ScaleChoice::Fit ? Kind::Fit
                                                                                          : Kind::Cancel};
        }
    }

    ModelScaleDecision scaled{Kind::Scaled, scale.scale};
    if (!scale.doubtful) return scaled;
    if (options_.continueOnError && !state_.sameForOthers) {
        scaled.note = kNoteScaleDoubtfulStart + scaled.scaleAnswer() + kNoteScaleDoubtfulEnd;
        return scaled;
    }
    if (!state_.sameForOthers) {
        ScaleDialogsUi::UncorrectAnswer a = dialogs_.AskScaleUncorrect(owner, fileName, scaled.scaleAnswer());
        state_.rememberedChoice = a.choice;
        state_.sameForOthers = a.sameForOthers;
    }
    switch (state_.rememberedChoice) {
        case ScaleChoice::Fit: return {Kind::Fit};
        case ScaleChoice::Scale: return scaled;
        case ScaleChoice::Cancel: break;
    }
    return {Kind::Cancel};
}

std::string ScaleDecisions::LayoutScaleAnswer() {
    if (!options_.layoutPaperFit || deviceNone_) {
        acad_.SendCommand("\n");
        return "";
    }
    std::string shown = acad_.PromptDefault();
    if (base::containsText(base::asciiLower(shown), kFitWord) || base::containsText(shown, kFitKatakana)) {
        state_.layoutFitted = true;
        return "\n";
    }
    state_.layoutFitted = false;
    std::optional<double> a = base::tryParseFloat(layoutScaleNumber(shown));
    if (!a) throw UnreadableValue(kLayoutScaleName, shown);
    return layoutScaleAnswer(*a, state_.layoutFactor, state_.paperDiagonal);
}

}  // namespace plot
