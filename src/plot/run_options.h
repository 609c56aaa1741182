// The inputs of a batch plot run, in the order the main window collects them.
#pragma once

#include "acad/kv_control.h"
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
    int commandWait = 100;              // 5  ms between steps; a negative one counts as 0
    bool closeAcad = false;             // 6  quit AutoCAD at the end
    bool modelScalePrint = false;       // 7  model space at a calculated scale
    bool layoutPaperFit = false;        // 8  rescale layouts from the layout base paper
    std::string layoutBasePaperSize = store::kNoPaperSize;  // 9  "縦x横" the layouts were drawn for
    double layoutAdjust = 100;          // 10 percent
    bool modifySave = false;            // 11 save each plotted drawing under its own name
    double dimMagnification = 1;        // 12 divisor of DIMSCALE (store::ScaleCalc::FromDimscale)
    store::FileSort fileSort = store::FileSort::Ascending;  // 13 the layouts' order
    int fileDia = 1;                                        // 14 FILEDIA at the end
    int cmdDia = 1;                                         // 15 CMDDIA at the end
    int proxyNotice = 1;                                    // 16 PROXYNOTICE at the end
    bool psltscaleToOne = false;        // 17 PSLTSCALE 1 before each sheet
    bool scaleWarning = false;          // 18 ask about doubtful calculated scales
    bool fitOffsetZero = false;         // 19 offset 0,0 for fitted plots
    acad::FontControl fontControl = acad::FontControl::DoNothing;  // 20
    std::string replacementFont;                                   // 21 font file for FontControl::Replace
    bool dynStop = false;               // 22 DYNMODE 0 during the run
    // A drawing that cannot be opened, or whose device, style or paper is missing (or that fails
    // otherwise), is recorded for the result window without a message, and the run goes on at once.
    // Questions that need the user's decision are asked all the same.
    bool continueOnError = false;
};

}  // namespace plot
