// One drawing's scale check result, the scales computed from the limits' diagonal, and the rows of
// the scale table.
#pragma once

#include <string>
#include <vector>

namespace scale {

struct ScaleStruct {
    std::string FileName;  // full path; empty until the drawing's "#SCALECHECK" line has run
    std::string ScaleA0;   // "1/<n>", or the first part of a marker
    std::string ScaleA1;
    std::string ScaleA2;
    std::string ScaleA3;
    std::string ScaleA4;
    std::string LimMin;  // as AutoCAD showed it, or as the limits panel wrote it
    std::string LimMax;
    std::string DimScale;
    bool ScaleOk = false;  // false: the table paints the row fuchsia
};
using ScaleArr = std::vector<ScaleStruct>;

// The five scale members and ScaleOk from the limits' diagonal: on each A sheet the scale
// d / diagonal, rounded to hundredths (half to even), written "1/" + the shortest number form.
// ScaleOk when at least one of them is whole or a half.
void fillScales(ScaleStruct& s, double diagonal);
// A marker over the A0, A1 and A2 members; A3 and A4 empty.
void fillMarker(ScaleStruct& s, const char* const (&marker)[3]);
// "x,y" in the shortest number form.
std::string pointText(double x, double y);

// The table as shown: the header row, then one row per result, nine cells each.
std::vector<std::string> headerRow();
std::vector<std::string> tableRow(const ScaleStruct& s);
std::vector<std::vector<std::string>> tableCells(const ScaleArr& results);

}  // namespace scale
