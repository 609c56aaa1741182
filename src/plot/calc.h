// The calculations and text rules of a plot run that need no AutoCAD: paper diagonals, the model and
// layout scale formulas, the plot file name, the output base path and the layout listing.
#pragma once

#include "store/choices.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plot {

// √(first² + second²) of a size "縦x横" split at its first "x"; throws base::Error
// "'<part>' は浮動小数点数ではありません" when a part is not a number.
double paperDiagonal(std::string_view size);

// Fractional part exactly 0 or exactly 0.5.
bool isClean(double v);

struct Point {
    double x = 0;
    double y = 0;
};
// "x,y" split at the first ","; nullopt when either part is not a number (the part that failed
// goes to `bad`).
std::optional<Point> parsePoint(std::string_view text, std::string* bad = nullptr);

struct ModelScale {
    double scale = 0;      // R(d / paper diagonal)
    bool doubtful = false;
};
// Limits 0,0 and 12,9 exactly: AutoCAD's default, never set by the user.
bool limitsUnset(const Point& min, const Point& max);
// The upper corner lies right of and above the lower one: limits with an area.
bool limitsHaveArea(const Point& min, const Point& max);
// Scale calculation 0: from the limits' diagonal d; doubtful when warning is on and none of
// R(d / paper diagonal) and R(d / A0..A4 diagonal) is clean.
ModelScale scaleFromLimits(const Point& min, const Point& max, double paperDiagonal, bool warn);
// Scale calculation 1: R(dimscale / magnification); doubtful when warning is on and it has a fraction.
ModelScale scaleFromDimscale(double dimscale, double magnification, bool warn);
// "1=" and the number text.
std::string modelScaleAnswer(double scale);

// A layout's plot-scale default with everything up to its first ":" and then up to its first "="
// removed: "1:100" -> "100", "1=50" -> "50".
std::string layoutScaleNumber(std::string_view promptDefault);
// "1:" and the number text of R(a × layout factor / paper diagonal), and a newline.
std::string layoutScaleAnswer(double a, double layoutFactor, double paperDiagonal);

// The base name of AutoCAD's plot file proposal: the part after the last "\" of the prompt text, up
// to its first "." ("ファイル名を入力 <C:\dwg\a-Model.plt>: " -> "a-Model").
std::string plotFileBaseName(std::string_view prompt);
// The folder of a path without a final separator ("\" or "/"); empty when there is none.
std::string folderOf(std::string_view path);
// The path without the extension of its file name.
std::string withoutExtension(std::string_view path);

// Layout names from the text window's history after "-Layout ?": the listing lines at the end of the
// text, each cut to the name; sorted by name without regard to case, reversed unless fileSort is
// Ascending.
std::vector<std::string> layoutNamesFromHistory(std::string_view history, store::FileSort fileSort);
// The same from what the history gained after "-Layout ?" was asked: nothing while it does not yet
// hold the answer to "?" (the line of the layout options prompt that ends with it).
std::optional<std::vector<std::string>> layoutNamesFromListing(std::string_view added,
                                                               store::FileSort fileSort);

}  // namespace plot
