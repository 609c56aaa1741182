#include "scale/scale_data.h"

#include "acad/kv_control.h"
#include "base/numbers.h"
#include "scale/texts.h"

#include <cmath>

namespace scale {

void fillScales(ScaleStruct& s, double diagonal) {
    std::string* members[5] = {&s.ScaleA0, &s.ScaleA1, &s.ScaleA2, &s.ScaleA3, &s.ScaleA4};
    bool ok = false;
    for (int k = 0; k < 5; ++k) {
        double sk = base::roundTo2(diagonal / kADiagonals[k]);
        *members[k] = "1/" + base::formatNumber(sk);
        double fraction = sk - std::trunc(sk);
        ok = ok || fraction == 0 || fraction == 0.5;
    }
    s.ScaleOk = ok;
}

void fillMarker(ScaleStruct& s, const char* const (&marker)[3]) {
    s.ScaleA0 = marker[0];
    s.ScaleA1 = marker[1];
    s.ScaleA2 = marker[2];
    s.ScaleA3.clear();
    s.ScaleA4.clear();
}

std::string pointText(double x, double y) { return base::formatNumber(x) + "," + base::formatNumber(y); }

std::vector<std::string> headerRow() { return {std::begin(kHeaders), std::end(kHeaders)}; }

std::vector<std::string> tableRow(const ScaleStruct& s) {
    return {acad::fileNameOf(s.FileName),
            s.ScaleA0,
            s.ScaleA1,
            s.ScaleA2,
            s.ScaleA3,
            s.ScaleA4,
            s.DimScale,
            s.LimMin,
            s.LimMax};
}

std::vector<std::vector<std::string>> tableCells(const ScaleArr& results) {
    std::vector<std::vector<std::string>> cells{headerRow()};
    for (const ScaleStruct& s : results) cells.push_back(tableRow(s));
    return cells;
}

}  // namespace scale
