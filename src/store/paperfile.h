// The paper definition file "plot.ini": paper definitions in section "PaperSize" and, per output
// device, the paper names AutoCAD offers.  Both lists are "PAGE" (count) and "PageSize0".."PageSize<n-1>".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/profile.h"

namespace store {

inline constexpr char kPaperFileName[] = "plot.ini";
inline constexpr char kPaperSizeSection[] = "PaperSize";
inline constexpr char kPaperCountKey[] = "PAGE";
inline constexpr char kPaperKeyPrefix[] = "PageSize";
// The size that stands for "no size".
inline constexpr char kNoPaperSize[] = "000x000";

// Program folder + "plot.ini".
std::filesystem::path paperFilePath(const std::filesystem::path& programFolder);

// One paper definition "name=size".
struct PaperDefinition {
    std::string name;
    std::string size;
    bool operator==(const PaperDefinition&) const = default;
};

// Splits at the last "=", since a size holds none: "A3=420x297" -> {A3, 420x297}; "A=3=420x297" ->
// {A=3, 420x297}; without "=" the name is empty and the whole text is the size.
PaperDefinition splitPaperDefinition(std::string_view line);

// A line of the paper definitions window as it is stored: a name, "=", and two numbers joined by "x"
// (a full-width "ｘ" or "Ｘ" and an "X" are taken as "x"; blanks around the parts are dropped).  An
// empty or blank line stays as it is.  Nothing when the line is no definition.
std::optional<std::string> paperDefinitionLine(std::string_view line);
// A definition line as paperDefinitionLine gives it whose two numbers are both above 0 (a blank
// line passes too).
bool paperDefinitionHasArea(std::string_view definition);

// The non-empty values "PageSize0".."PageSize<PAGE-1>" of a section, in order (keys beyond the count
// are not read; a missing file or section gives an empty list).
std::vector<std::string> readPaperLines(const base::ProfileDocument& doc, std::string_view section);

// The paper definitions of section "PaperSize", empty values skipped, each split at its last "=".
std::vector<PaperDefinition> readPaperDefinitions(const base::ProfileFile& file);
// A device's paper names (section named exactly as the device), empty values skipped, each losing one
// leading and one trailing double-quote character where present.
std::vector<std::string> readDevicePapers(const base::ProfileFile& file, std::string_view device);

// Writes "PAGE" and one "PageSize<n>" per line (empty lines included) in one write of the file.  Keys
// beyond the new count are left as they are.  Throws base::Error "<path> に書き込めません".
void writePaperDefinitions(const base::ProfileFile& file, const std::vector<std::string>& lines);
void writeDevicePapers(const base::ProfileFile& file, std::string_view device,
                       const std::vector<std::string>& names);

// A size "420x297" split at its first "x": first the 縦 text, then the 横 text.  Without "x" the first
// part is empty and the whole text is the second.
struct PaperSizeText {
    std::string first;
    std::string second;
};
PaperSizeText splitPaperSize(std::string_view size);
// Both numbers of a size (parseFloat each: throws "'<part>' は浮動小数点数ではありません").
struct PaperSizeNumbers {
    double first;
    double second;
};
PaperSizeNumbers paperSizeNumbers(std::string_view size);

}  // namespace store
