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

// The sets in program folder + "BottonSets": every folder entry except ".", "..", the entry named exactly
// "base.ini" and entries whose name does not contain ".ini" (both case-sensitive), each under its name
// without its last extension ("old.ini.bak" -> "old.ini"), in the order the folder listing yields
// them.  The kind of entry is not looked at.  A missing folder gives an empty list.
std::vector<std::string> ListButtonSets(const std::filesystem::path& programFolder);

}  // namespace store
