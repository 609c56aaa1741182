// A drawing as acadsim knows it, and its DXF form.
//
// acadsim reads DXF text whatever the file's extension (test and demo drawings are DXF text named
// .dwg or .dxf).  What is read: header $LIMMIN, $LIMMAX (10/20), $DIMSCALE (40), $TILEMODE (70);
// the BLOCK_RECORD table (to find the layout that owns *Paper_Space, the active one); the STYLE table
// (2 name, 70 flags with 1 = shape file, 3 font file, 4 big font file); LAYOUT objects (plot settings
// before "100 AcDbLayout": 2 device, 4 paper, 7 plot style table, 142/143 scale, 70 flags and
// 75 standard scale type, where flag 16 with type 0 means "fit"; after it: 1 name, 71 tab order,
// 10/20 and 11/21 limits, 330 block record); LINE, ARC, CIRCLE, LWPOLYLINE and POLYLINE/VERTEX
// entities in ENTITIES (67 paper space, 410 layout) and in *Paper_Space blocks.  Anything else is
// skipped.  The text may be UTF-8 or CP932.
//
// A missing value takes AutoCAD's default: limits 0,0 and 12,9, DIMSCALE 1, model space current,
// device and plot style table "なし".  A drawing without LAYOUT objects gets Layout1 and Layout2,
// as AutoCAD gives them.  Text that is not DXF (no SECTION at its start, a group code that is not a
// number) is refused.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "acadsim/engine/textutil.h"

namespace acadsim {

struct TextStyle {
    std::string name;
    std::string font;      // 3
    std::string bigFont;   // 4
    bool isShape = false;  // 70 & 1: the entry names a shape file (in font)
};

struct Entity {
    enum class Kind { Line, Arc, Circle, Polyline };
    Kind kind = Kind::Line;
    XY a, b;  // line ends; a is the centre of arcs and circles
    double radius = 0;
    double startDeg = 0, endDeg = 0;  // arcs, counter-clockwise
    std::vector<XY> points;           // polylines
    std::vector<double> bulges;       // one per point (0 = straight)
    bool closed = false;
    std::string layout = "Model";  // "Model" or the name of the layout that holds it
};

struct PlotSettings {
    std::string device = "なし";
    std::string paper;  // empty: none stored
    std::string styleTable = "なし";
    bool fit = false;
    double paperUnits = 1;    // 142
    double drawingUnits = 1;  // 143
};

struct Layout {
    std::string name;
    int tabOrder = 0;
    XY limMin{0, 0};
    XY limMax{12, 9};
    PlotSettings plot;
};

struct Drawing {
    std::filesystem::path path;  // where it was read from (or will be saved to)
    XY limMin{0, 0};
    XY limMax{12, 9};
    double dimScale = 1;
    bool modelCurrent = true;     // TILEMODE 1
    std::string activeLayout;     // the layout that owns *Paper_Space
    std::vector<Layout> layouts;  // "Model" first, then the layouts in tab order
    std::vector<TextStyle> styles;
    std::vector<Entity> entities;

    std::string name() const;  // file name without folder
    std::string currentLayout() const { return modelCurrent ? "Model" : activeLayout; }
    Layout* findLayout(std::string_view name);  // case-insensitive; "Model" included
    const Layout* findLayout(std::string_view name) const;
    Layout& model() { return layouts.front(); }
    const Layout& model() const { return layouts.front(); }
    // Block name of a paper-space layout: "*Paper_Space" for the active one, "*Paper_Space0",
    // "*Paper_Space1", ... for the others in tab order.
    std::string blockName(const Layout& layout) const;
};

// An empty drawing: Model, Layout1 and Layout2, nothing drawn.
Drawing emptyDrawing(const std::filesystem::path& path);

// nullopt when the text is not DXF.
std::optional<Drawing> parseDxf(std::string_view bytes);
// nullopt when the file is missing, unreadable or not DXF.
std::optional<Drawing> loadDrawing(const std::filesystem::path& path);

// DXF text (UTF-8) that parseDxf reads back to the same drawing.
std::string writeDxf(const Drawing& d);

}  // namespace acadsim
