// The scale decisions of a plot run: what a drawing's sheets are and the model scale they get, and
// the answer to a layout's plot-scale prompt.  They ask AutoCAD through the worker, may show the two
// scale warning dialogs, and keep what a run remembers from drawing to drawing in a ScaleState.
//
//   ScaleState state = startScaleState(profile.paperSize, options);   // at the start of a run
//   ScaleDecisions decisions(worker, dialogs, options, deviceNone, state);
//   ModelScaleDecision d = decisions.DecideModelScale(fileName, progressWindow);
#pragma once

#include "acad/kv_control.h"
#include "base/error.h"
#include "plot/ports.h"
#include "plot/run_options.h"

#include <string>

namespace plot {

// A reply of AutoCAD that should have been a number ("LIMMIN", "LIMMAX", "DIMSCALE", the layout scale).
class UnreadableValue : public base::Error {
public:
    UnreadableValue(std::string valueName, std::string value);
    const std::string& valueName() const { return valueName_; }
    const std::string& value() const { return value_; }
    // The message naming the drawing.
    std::string messageFor(const std::string& fileName) const;

private:
    std::string valueName_;
    std::string value_;
};

// What the scale decisions of one run know and remember; every run starts with a fresh one.
struct ScaleState {
    double paperDiagonal = 0;  // of the button's paper size
    double layoutFactor = 0;   // the layout base paper's diagonal / (layout adjust / 100)
    // "他の図面も同じとする。" was ticked: the remembered choice answers later doubtful scales.
    bool sameForOthers = false;
    ScaleChoice rememberedChoice = ScaleChoice::Cancel;  // TScaleUnCorrectDlg's last answer
    bool layoutFitted = false;                           // the last layout's scale default was its fit
};

// The state a run starts with.  Inputs that make no sense throw base::Error before anything is sent
// to AutoCAD, in this order: a paper size that is not a number, layout adjust 0, a DIMSCALE
// magnification 0 that a scale needs, the button's paper size unset ("000x000") where a scale needs it.
ScaleState startScaleState(const std::string& paperSize, const PlotRunOptions& options);

// The decision for one drawing.
struct ModelScaleDecision {
    enum class Kind {
        AllLayouts,     // print mode "all layouts": AutoCAD is not asked
        CurrentLayout,  // a layout is current in the drawing: that layout
        DeviceOwn,      // device "None": model space, the scale prompt answered with Enter
        Fit,            // model space fitted to the paper
        Scaled,         // model space at the calculated scale
        Cancel,         // the drawing is not plotted
    };
    ModelScaleDecision() = default;
    ModelScaleDecision(Kind k, double s = 0, std::string n = {}) : kind(k), scale(s), note(std::move(n)) {}

    Kind kind = Kind::Cancel;
    double scale = 0;  // Scaled: the calculated scale
    // A run left alone decided a scale question itself: what it decided, for the result window.
    std::string note;

    bool isLayout() const { return kind == Kind::AllLayouts || kind == Kind::CurrentLayout; }
    // What "#SCALE" types before its newline: "F", "1=" and the scale's number text, or nothing.
    std::string scaleAnswer() const;
};

class ScaleDecisions {
public:
    // `acad`: the worker attached to AutoCAD; `deviceNone`: the button's print device is "None".
    // All must outlive the object.
    ScaleDecisions(acad::KvControl& acad, ScaleDialogsUi& dialogs, const PlotRunOptions& options,
                   bool deviceNone, ScaleState& state)
        : acad_(acad), dialogs_(dialogs), options_(options), deviceNone_(deviceNone), state_(state) {}

    // The decision for the drawing open now.  May ask AutoCAD and show a warning dialog owned by
    // `owner`.  Throws UnreadableValue when LIMMIN, LIMMAX or DIMSCALE is not a number.
    ModelScaleDecision DecideModelScale(const std::string& fileName, desk::Hwnd owner = desk::kNullWindow);
    // Answers the layout plot-scale prompt showing now.  Without layout paper fit (or with device
    // "None") it sends "\n" itself and answers empty; otherwise "\n" for a fitted layout or "1:" and
    // the rescaled number and "\n".  Sets or clears the layout-fitted flag.  Throws UnreadableValue
    // when the default is not a number.
    std::string LayoutScaleAnswer();

private:
    acad::KvControl& acad_;
    ScaleDialogsUi& dialogs_;
    const PlotRunOptions& options_;
    bool deviceNone_;
    ScaleState& state_;
};

}  // namespace plot
