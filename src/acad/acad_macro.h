// Macros: ordered lists of command strings that a feature types into AutoCAD line by line, and the
// two workers that own them.
//
// Stored form in a section of an INI file: a count key and one key per line (prefix + index from 0).
// Loading skips empty and missing lines, so the list keeps no empty lines; storing writes the count
// and the lines and leaves keys of higher indexes from a longer macro in the file (never read, since
// the count bounds the reading).
#pragma once

#include "acad/kv_control.h"
#include "base/profile.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace acad {

using Macro = std::vector<std::string>;

// Keys of an AcadMacro macro.
inline constexpr const char* kMacroCountKey = "MACRO_LINES";
inline constexpr const char* kMacroLinePrefix = "MACRO";
// Keys under which a plot button keeps its model and layout macros.
inline constexpr const char* kModelMacroCountKey = "MACRO1_LINES";
inline constexpr const char* kModelMacroLinePrefix = "MACRO1-";
inline constexpr const char* kLayoutMacroCountKey = "MACRO2_LINES";
inline constexpr const char* kLayoutMacroLinePrefix = "MACRO2-";

// Keywords every feature that knows them replaces the same way.  A line is a keyword only when it
// equals it exactly (no trimming, letter case counts).
inline constexpr const char* kKeywordEnter = "#ENTER";
inline constexpr const char* kKeywordEsc = "#ESC";

Macro loadMacro(const base::ProfileDocument& doc, std::string_view section, std::string_view countKey,
                std::string_view linePrefix);
void storeMacro(base::ProfileDocument& doc, std::string_view section, std::string_view countKey,
                std::string_view linePrefix, const Macro& macro);
// An ordinary macro line, typed as it stands and ended with a newline.
void sendMacroLine(KvControl& worker, const std::string& line);

// A worker with one macro that it loads from its section when created and stores there when
// destroyed.
class AcadMacro : public KvControl {
public:
    AcadMacro(desk::Desktop& desk, desk::MessageBoxUi& messageBoxes, std::filesystem::path settingsFile,
              std::string section);
    // Stores the macro.  A failed write is shown in a message box, since a destructor cannot pass
    // it on; an owner that wants to handle it calls StoreMacro() first.
    ~AcadMacro() override;

    // The macro itself; callers edit it in place.
    Macro& MacroLines() { return lines_; }
    const Macro& MacroLines() const { return lines_; }

    // Reads the macro from the section again, replacing the list.
    void LoadMacro();
    // Writes the macro into the section at once; throws base::Error "<file> に書き込めません".
    void StoreMacro();

    const std::filesystem::path& settingsFile() const { return settingsFile_; }
    const std::string& section() const { return section_; }

private:
    std::filesystem::path settingsFile_;
    std::string section_;
    Macro lines_;
};

// A worker with a model macro and a layout macro.  The subclass names the file and section and
// loads and stores the macros itself; nothing is stored on destruction.
class AcadMacroTwo : public KvControl {
public:
    AcadMacroTwo(desk::Desktop& desk, desk::MessageBoxUi& messageBoxes, std::filesystem::path settingsFile,
                 std::string section);
    ~AcadMacroTwo() override;

    Macro& ModelMacro() { return model_; }
    const Macro& ModelMacro() const { return model_; }
    Macro& LayoutMacro() { return layout_; }
    const Macro& LayoutMacro() const { return layout_; }

    const std::filesystem::path& settingsFile() const { return settingsFile_; }
    const std::string& section() const { return section_; }

private:
    std::filesystem::path settingsFile_;
    std::string section_;
    Macro model_;
    Macro layout_;
};

}  // namespace acad
