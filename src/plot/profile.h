// One plot button's profile as a button set keeps it in its section "Ploter1Fleld" .. "Ploter4Fleld".
// The two macros belong to the worker (AcadMacroTwo) and are read and written beside these fields.
#pragma once

#include "base/profile.h"
#include "plot/texts.h"
#include "store/paperfile.h"

#include <string>
#include <string_view>

namespace plot {

struct PlotProfile {
    std::string userName = kDefaultUserName;  // caption of the plot button
    bool available = true;                    // the plot button is shown
    std::string printDevice = kNone;          // "None": each drawing keeps its own device
    std::string printStyle = kNone;           // "None": each drawing keeps its own table
    std::string paperName = kNone;
    std::string paperSize = store::kNoPaperSize;  // "縦x横" in millimetres; "000x000": not set
    int paperDirection = 0;                   // 0 landscape (横), 1 portrait (縦)
    bool filePlot = false;                    // plot to a file next to the drawing
    bool pageStop = false;                    // pause after every sheet
    std::string offsetX = kDefaultOffset;     // sent as typed
    std::string offsetY = kDefaultOffset;
    bool centerPrint = false;
    bool pdfPrint = false;                    // file output through AutoCAD's Save dialog and KvSaveOK4

    bool operator==(const PlotProfile&) const = default;
};

// "None" however a stored file or a user spells it ("none", "NONE", "None "): the device, style or
// paper that stands for no choice.
bool isNone(std::string_view value);
// "None" for a value that isNone, otherwise the value as it is.
std::string noneAsNone(std::string value);

// Reads the section with the defaults of a plot button: empty caption, device, style, paper name and
// size take their defaults; the paper name loses one leading and one trailing double quote; a device,
// style or paper that isNone reads as "None".  A
// missing file or section gives the defaults.
PlotProfile loadPlotProfile(const base::ProfileDocument& doc, std::string_view section);
// Writes every key in the set's order, the paper name in double quotes so that blanks at its ends
// survive.
void storePlotProfile(base::ProfileDocument& doc, std::string_view section, const PlotProfile& profile);

}  // namespace plot
