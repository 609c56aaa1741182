// What a plot produces: the sheet (the drawing placed on the paper at the plotted scale) and the
// output file, a small PDF for PDF devices and a text description for every other device.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "acadsim/engine/drawing.h"
#include "acadsim/engine/settings.h"

namespace acadsim {

enum class PlotArea { Display, Extents, Limits, Layout, Window };

// The answers of one plot conversation.
struct PlotChoice {
    std::string layout = "Model";
    std::string device;
    std::string paper;
    bool inches = false;
    bool portrait = false;
    bool upsideDown = false;
    PlotArea area = PlotArea::Display;
    XY windowA, windowB;
    bool fit = true;
    double scalePaper = 1;  // scalePaper paper units = scaleDrawing drawing units
    double scaleDrawing = 1;
    bool center = false;
    XY offset;  // paper units
    bool useStyles = true;
    std::string style = "なし";
    bool lineweights = true;
    bool toFile = false;
    std::filesystem::path file;
};

// Texts of the plot journal.
std::string scaleText(const PlotChoice& c);   // "fit" or "A:B" ("1:100")
std::string areaText(const PlotChoice& c);    // "display", "extents", "limits", "layout",
                                              // "window x1,y1 x2,y2"
std::string offsetText(const PlotChoice& c);  // "center" or "x,y"

struct PlotSheet {
    double widthMm = 0, heightMm = 0;
    std::vector<Entity> entities;  // in drawing units
    XY areaMin;                    // drawing point placed at shiftMm
    double mmPerUnit = 1;
    XY shiftMm;
    bool upsideDown = false;
    std::vector<std::string> labels;  // lines written on the sheet

    XY toSheet(XY p) const;  // millimetres from the lower-left corner of the paper
};

PlotSheet makeSheet(const Drawing& d, const PlotChoice& c, const Paper& paper);

// A complete PDF file (vector lines, labels in Helvetica; non-ASCII written as \uXXXX).
std::string renderPdf(const PlotSheet& sheet, const std::string& title);
// A text description (UTF-8) for devices that are not PDF.
std::string renderDescription(const PlotSheet& sheet);

}  // namespace acadsim
