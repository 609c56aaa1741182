// The inputs of a batch plot run, in the order the main window collects them.
#pragma once

#include "acad/kv_control.h"
#include "acad/long_run.h"
#include "store/choices.h"
#include "store/paperfile.h"

#include <string>
#include <vector>

namespace plot {

struct PlotRunOptions {
    std::vector<std::string> drawings;  // 1  full paths, in plotting order
    store::PrintArea printArea = store::PrintArea::Extents;     // 2  "#SCOPE"
    store::PrintMode printMode = store::PrintMode::Mixed;       // 3
    store::ScaleCalc scaleCalc = store::ScaleCalc::FromLimits;  // 4
    // 5 the pause between steps (100 ms unless set; a negative one counts as 0), and 14-16 FILEDIA,
    // CMDDIA and PROXYNOTICE at the end
    acad::DialogValues dialogs{100, 1, 1, 1};
    bool closeAcad = false;             // 6  quit AutoCAD at the end
    bool modelScalePrint = false;       // 7  model space at a calculated scale
    bool layoutPaperFit = false;        // 8  rescale layouts from the layout base paper
    std::string layoutBasePaperSize = store::kNoPaperSize;  // 9  "縦x横" the layouts were drawn for
    double layoutAdjust = 100;          // 10 percent
    bool modifySave = false;            // 11 save each plotted drawing under its own name
    double dimMagnification = 1;        // 12 divisor of DIMSCALE (store::ScaleCalc::FromDimscale)
    store::FileSort fileSort = store::FileSort::Ascending;  // 13 the layouts' order
    bool psltscaleToOne = false;        // 17 PSLTSCALE 1 before each sheet
    bool scaleWarning = false;          // 18 ask about doubtful calculated scales
    bool fitOffsetZero = false;         // 19 offset 0,0 for fitted plots
    acad::FontControl fontControl = acad::FontControl::DoNothing;  // 20
    std::string replacementFont;                                   // 21 font file for FontControl::Replace
    bool dynStop = false;               // 22 DYNMODE 0 during the run
    // Left alone: a drawing that cannot be opened, or whose device, style or paper is missing (or that
    // fails otherwise), is recorded for the result window without a message, and the run goes on at
    // once.  Every question has its answer decided in advance (the scale questions, the missing font,
    // a dialog of AutoCAD's own after dialogAnswerWaitSeconds), noted in the result window; a step of
    // a drawing that does not come back to AutoCAD's prompt within stepWaitSeconds ends that drawing.
    bool continueOnError = false;
    int stepWaitSeconds = 600;         // "StepWait"
    int dialogAnswerWaitSeconds = 60;  // "DialogAnswerWait"
    int restartLimit = 3;              // "RestartLimit": AutoCAD started again at most this often
    int startWaitSeconds = 15;         // "StartWait": for AutoCAD started again
};

}  // namespace plot
