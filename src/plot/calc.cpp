#include "plot/calc.h"

#include "base/lines.h"
#include "base/numbers.h"
#include "base/utf8.h"
#include "plot/texts.h"
#include "store/paperfile.h"

#include <algorithm>
#include <cmath>

namespace plot {

double paperDiagonal(std::string_view size) {
    store::PaperSizeNumbers n = store::paperSizeNumbers(size);
    return std::sqrt(n.first * n.first + n.second * n.second);
}

bool isClean(double v) {
    double fraction = v - std::floor(v);
    return fraction == 0 || fraction == 0.5;
}

std::optional<Point> parsePoint(std::string_view text, std::string* bad) {
    std::size_t comma = text.find(',');
    std::string_view xText = comma == std::string_view::npos ? text : text.substr(0, comma);
    std::string_view yText = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    auto x = base::tryParseFloat(xText);
    auto y = base::tryParseFloat(yText);
    if (x && y) return Point{*x, *y};
    if (bad) *bad = std::string(x ? yText : xText);
    return std::nullopt;
}

bool limitsUnset(const Point& min, const Point& max) {
    return min.x == 0 && min.y == 0 && max.x == kUnsetLimitsMaxX && max.y == kUnsetLimitsMaxY;
}

bool limitsHaveArea(const Point& min, const Point& max) { return max.x > min.x && max.y > min.y; }

ModelScale scaleFromLimits(const Point& min, const Point& max, double paperDiagonal, bool warn) {
    double dx = max.x - min.x, dy = max.y - min.y;
    double d = std::sqrt(dx * dx + dy * dy);
    ModelScale m;
    m.scale = base::roundTo2(d / paperDiagonal);
    // Limits drawn for the button's paper or for any A size give a clean ratio to it.
    bool clean = isClean(m.scale);
    for (double a : kASizeDiagonals) clean = clean || isClean(base::roundTo2(d / a));
    m.doubtful = warn && !clean;
    return m;
}

ModelScale scaleFromDimscale(double dimscale, double magnification, bool warn) {
    ModelScale m;
    m.scale = base::roundTo2(dimscale / magnification);
    m.doubtful = warn && m.scale != std::floor(m.scale);
    return m;
}

std::string modelScaleAnswer(double scale) { return kScalePrefix + base::formatNumber(scale); }

std::string layoutScaleNumber(std::string_view promptDefault) {
    std::string d(promptDefault);
    if (auto p = d.find(':'); p != std::string::npos) d.erase(0, p + 1);
    if (auto p = d.find('='); p != std::string::npos) d.erase(0, p + 1);
    return d;
}

std::string layoutScaleAnswer(double a, double layoutFactor, double paperDiagonal) {
    return kLayoutScalePrefix + base::formatNumber(base::roundTo2(a * layoutFactor / paperDiagonal)) + "\n";
}

std::string plotFileBaseName(std::string_view prompt) {
    // The name proper follows the last "\"; a "." in a folder name above it does not cut the name.
    std::string name(prompt);
    if (auto p = name.rfind('\\'); p != std::string::npos) name.erase(0, p + 1);
    if (auto p = name.find('.'); p != std::string::npos) name.erase(p);
    return name;
}

std::string folderOf(std::string_view path) {
    auto p = path.find_last_of("\\/");
    return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p));
}

std::string withoutExtension(std::string_view path) {
    auto slash = path.find_last_of("\\/");
    auto dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::string(path);
    return std::string(path.substr(0, dot));
}

namespace {

// Cuts the text from its end until `word` is no longer in it, then `extra` more characters.
std::string cutBlockName(const std::string& text, std::string_view word, std::size_t extra) {
    std::size_t last = std::string::npos;
    for (std::size_t p = base::findText(text, word); p != std::string::npos; p = base::findText(text, word, p + 1))
        last = p;
    std::size_t keep = base::charCount(std::string_view(text).substr(0, last)) + base::charCount(word) - 1;
    return base::leftChars(text, keep > extra ? keep - extra : 0);
}

std::string layoutNameOf(const std::string& line) {
    std::string name = base::substrChars(line, kListingLeadChars);
    if (base::containsText(name, kBlockNameHalf))
        name = cutBlockName(name, kBlockNameHalf, kBlockWordHalfChars);
    else if (base::containsText(name, kBlockNameFull))
        name = cutBlockName(name, kBlockNameFull, kBlockWordFullChars);
    return base::trim(name);
}

}  // namespace

std::vector<std::string> layoutNamesFromHistory(std::string_view history, store::FileSort fileSort) {
    std::vector<std::string> lines = base::splitLines(history);
    std::vector<std::string> names;
    // The listing is the run of lines with "名" at the end; the first line of the text never counts.
    for (std::size_t i = lines.size(); i-- > 1;) {
        if (!base::containsText(lines[i], kListingNameWord)) break;
        names.insert(names.begin(), layoutNameOf(lines[i]));
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return base::compareNoCase(a, b) < 0; });
    if (fileSort != store::FileSort::Ascending) std::reverse(names.begin(), names.end());
    return names;
}

std::optional<std::vector<std::string>> layoutNamesFromListing(std::string_view added,
                                                               store::FileSort fileSort) {
    std::vector<std::string> lines = base::splitLines(added);
    for (std::size_t i = lines.size(); i-- > 0;) {
        const std::string l = base::trim(lines[i]);
        if (!l.ends_with('?') || l.find(':') == std::string::npos) continue;
        std::string listing = lines[i];
        for (std::size_t k = i + 1; k < lines.size(); ++k) listing += "\r\n" + lines[k];
        return layoutNamesFromHistory(listing, fileSort);
    }
    return std::nullopt;
}

}  // namespace plot
