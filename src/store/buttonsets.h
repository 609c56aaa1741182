// Button-set files: one INI file per set in the folder "BottonSets" of the program folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace store {

inline constexpr char kButtonSetFolderName[] = "BottonSets";
// The template set; never listed, copied into every new set.
inline constexpr char kTemplateSetFileName[] = "base.ini";
// The sections of the four plot buttons, No.1 to No.4.
inline constexpr const char* kButtonSetSections[4] = {"Ploter1Fleld", "Ploter2Fleld", "Ploter3Fleld",
                                                      "Ploter4Fleld"};

// Program folder + "BottonSets".
std::filesystem::path buttonSetFolder(const std::filesystem::path& programFolder);
// Program folder + "BottonSets" + (name + ".ini").  The file is matched without regard to letter case,
// as Windows matches file names, also on other systems: with base.ini present, "Base" designates it.
std::filesystem::path buttonSetPath(const std::filesystem::path& programFolder, std::string_view name);

// The sets in program folder + "BottonSets": every file whose name ends in ".ini", except the one named
// exactly "base.ini" (both case-sensitive), each under its name without that extension, in the order
// the folder listing yields them.  "old.ini.bak" is no set: its set name would designate old.ini.ini.
// Folders are no sets either.  A missing folder gives an empty list.
std::vector<std::string> ListButtonSets(const std::filesystem::path& programFolder);

}  // namespace store
