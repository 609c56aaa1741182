// Macros: loading and storing the stored form, and the two workers that own macros.
#include "acad/acad_macro.h"

#include "acad/texts.h"
#include "desk/guarded.h"

namespace acad {

namespace {
std::string lineKey(std::string_view prefix, std::size_t index) {
    return std::string(prefix) + std::to_string(index);
}
}  // namespace

Macro loadMacro(const base::ProfileDocument& doc, std::string_view section, std::string_view countKey,
                std::string_view linePrefix) {
    return doc.readCountedList(section, countKey, linePrefix);
}

void storeMacro(base::ProfileDocument& doc, std::string_view section, std::string_view countKey,
                std::string_view linePrefix, const Macro& macro) {
    doc.writeInteger(section, countKey, static_cast<int>(macro.size()));
    for (std::size_t i = 0; i < macro.size(); ++i) doc.writeString(section, lineKey(linePrefix, i), macro[i]);
}

void sendMacroLine(KvControl& worker, const std::string& line) { worker.SendCommand(line + kEnter); }

// --- AcadMacro ---------------------------------------------------------------------------------

AcadMacro::AcadMacro(desk::Desktop& desk, desk::MessageBoxUi& messageBoxes, std::filesystem::path settingsFile,
                     std::string section)
    : KvControl(desk, messageBoxes), settingsFile_(std::move(settingsFile)), section_(std::move(section)) {
    LoadMacro();
}

AcadMacro::~AcadMacro() {
    try {
        StoreMacro();
    } catch (...) {
        desk::reportCurrentError(messageBoxes(), desk::kNullWindow, kErrorCaption);
    }
}

void AcadMacro::LoadMacro() {
    lines_ = loadMacro(base::ProfileFile(settingsFile_).load(), section_, kMacroCountKey, kMacroLinePrefix);
}

void AcadMacro::StoreMacro() {
    base::ProfileFile(settingsFile_).update([&](base::ProfileDocument& doc) {
        storeMacro(doc, section_, kMacroCountKey, kMacroLinePrefix, lines_);
    });
}

// --- AcadMacroTwo ------------------------------------------------------------------------------

AcadMacroTwo::AcadMacroTwo(desk::Desktop& desk, desk::MessageBoxUi& messageBoxes,
                           std::filesystem::path settingsFile, std::string section)
    : KvControl(desk, messageBoxes), settingsFile_(std::move(settingsFile)), section_(std::move(section)) {}

AcadMacroTwo::~AcadMacroTwo() = default;

}  // namespace acad
