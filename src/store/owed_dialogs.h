// AutoCAD's dialog variables that a run owes AutoCAD: a run switches FILEDIA, CMDDIA and PROXYNOTICE
// (and, with DYN stop, DYNMODE) off, and one that ends with no AutoCAD left to take them back keeps
// them in the main settings file, section "DialogsOwed", until the next time the program reaches
// AutoCAD and gives them back:
//
//   [DialogsOwed]
//   FILEDIA=1
//   CMDDIA=1
//   PROXYNOTICE=1
//   DYNMODE=3      ; only when DYNMODE is owed too
//
// The section stands only while something is owed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace store {

inline constexpr const char* kDialogsOwedSection = "DialogsOwed";

struct OwedDialogs {
    int fileDia = 1;
    int cmdDia = 1;
    int proxyNotice = 1;
    // The value DYNMODE had before the run, as AutoCAD showed it; nothing when it is not owed.
    std::optional<std::string> dynMode;

    bool operator==(const OwedDialogs&) const = default;
};

// What is owed; nothing when the section (its FILEDIA) is missing.  The values are read as the main
// settings read FileDia (anything but 0 is 1, so that nothing but 0 or 1 is typed into AutoCAD);
// a DYNMODE that is no integer from -3 to 3 is not owed.
std::optional<OwedDialogs> readOwedDialogs(const std::filesystem::path& settingsFile);
// Replaces the section with `owed` in one write (a DYNMODE that is no integer from -3 to 3 is left
// out); throws base::Error "<file> に書き込めません", the file then as it was.
void writeOwedDialogs(const std::filesystem::path& settingsFile, const OwedDialogs& owed);
// Removes the section once the variables went back; nothing is written when it is missing.  Throws
// as writeOwedDialogs.
void clearOwedDialogs(const std::filesystem::path& settingsFile);

}  // namespace store
