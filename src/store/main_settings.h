// The main settings file "dravex20.ini", section "MainWindow": every key with its default, read once
// at the main window's first show and written once when it closes.
//
// The settings fall in three groups: the values of the main window's own controls (MainControls,
// which the window layer reads from and writes to its controls), the settings that the settings
// window edits (EnvironmentSettings), and the rest (bounds, options panel, current set, fixed
// extraction folder).
#pragma once

#include "acad/font_control.h"
#include "base/profile.h"
#include "base/window_position.h"
#include "desk/desktop.h"
#include "store/choices.h"

#include <filesystem>
#include <string>

namespace store {

// The designed position and size of the main window (left 194, top 114, 505 x 618).
inline constexpr base::WindowBounds kMainWindowDesignedBounds{114, 194, 505, 618};

// The values of the main window's controls.  A radio group holds its choice (None: no button
// checked), a combo box the index of its entry, -1 for none.
struct MainControls {
    PrintMode printMode = PrintMode::AllLayouts;    // PrintModeRadioGroup  "PrintMode"
    PrintArea printArea = PrintArea::Extents;       // PrintScopeRadioGroup "PrintArea"
    ScaleCalc scaleCalc = ScaleCalc::FromDimscale;  // ScaleCalcRadioGroup  "ScaleCalc"
    int layoutSizeIndex = 0;                        // LayoutSizeComboBox        "LayoutSizeIndex"
    std::string layoutAdjust = "100";               // LayoutAdjustEdit          "LayoutAdjust"
    std::string dimMag = "1";                       // DimMagEdit                "DimMag"
    bool modelScalePrint = false;                   // ModelScalePrintCheckBox   "ModelScalePrint"
    bool layoutScalePrint = false;                  // LayoutScalePrintCheckBox  "LayoutScalePrint"
    FileSort fileSort = FileSort::Ascending;        // FileSortRadioGroup "FileSort"
    bool modifySave = false;                        // ModifySaveCheckBox        "ModifySave"
    bool getChildFolder = false;                    // GetChildFolderCheckBox    "GetChildFolder"
    bool dwgChoose = true;                          // DwgCheckBox               "DwgChoose"
    bool dxfChoose = true;                          // DxfCheckBox               "DxfChoose"
    bool lzh = true;                                // LzhCheckBox               "LZH"
    bool zip = false;                               // ZipCheckBox               "ZIP"
    bool unLzhFolder = false;                       // UnLzhFolderCheckBox       "UNLZHFOLDER"
    bool unLzhFolderFix = false;                    // UnLzhFolderFixCheckBox    "UNLZHFOLDERFIX"
    bool unLzhAddFolder = false;                    // UnLzhAddFolderCheckBox    "UNLZHADDFOLDER"
    acad::FontControl fontControl = acad::FontControl::DoNothing;  // FontControlRadioGroup "FONTCONTROL"
    std::string replaceFont = "bigfont.shx";                       // FontEdit                  "REPLASEFONT"

    bool operator==(const MainControls&) const = default;
};

// The settings edited in the settings window.
inline constexpr int kMaxAcadAnswerWait = 3600;
// The bounds of a run left alone ("ContinueOnError"), in seconds and times; a stored value outside
// its range, or no integer, reads as the default.
inline constexpr int kMaxStepWait = 86400;         // "StepWait" 1 .. a day
inline constexpr int kMaxDialogAnswerWait = 3600;  // "DialogAnswerWait" 1 .. an hour
inline constexpr int kMaxRestartLimit = 1000;      // "RestartLimit" 0 .. 1000

struct EnvironmentSettings {
    std::string acadExePath = "None";    // "AcadExePath"; empty: open Drawing1.dwg with the shell
    std::string acadArg;                 // "AcadArg"
    std::string acadPrtDvDir = "None";   // "AcadPrtDvDir"
    std::string acadPrtStlDir = "None";  // "AcadPrtStlDir"
    int acadCommandWait = 100;           // "AcadCommandWait", milliseconds
    int fileDia = 1;                     // "FileDia"
    int cmdDia = 1;                      // "CmdDia"
    int proxynotice = 1;                 // "Proxynotice"
    bool acadClose = true;               // "AcadClose"
    bool psltscale = false;              // "Psltscale"
    int startWait = 15;                  // "StartWait", seconds
    bool scaleWarning = true;            // "ScaleWarning"
    bool fitOffset00 = true;             // "FITOFFSET00"
    bool onlyPc3 = true;                 // "ONLYPC3"
    bool dynStop = false;                // "DYNSTOP"
    // Per-drawing errors of a plot run are recorded for the result window, not shown one by one.
    bool continueOnError = false;  // "ContinueOnError"
    // How long AutoCAD's windows may go without answering before the work is given up (seconds;
    // read only, 1 to kMaxAcadAnswerWait, anything else reads as the default).
    int acadAnswerWait = desk::kDefaultAnswerBoundMs / 1000;  // "AcadAnswerWait"
    // A run left alone: a step of one drawing that does not bring AutoCAD back to its prompt within
    // this many seconds ends that drawing (edited in the settings window).
    int stepWait = 600;  // "StepWait"
    // ... a dialog of AutoCAD's own that stays this many seconds is cancelled (the file only).
    int dialogAnswerWait = 60;  // "DialogAnswerWait"
    // ... AutoCAD that ended or hung is started again at most this many times a run (the file only).
    int restartLimit = 3;  // "RestartLimit"

    bool operator==(const EnvironmentSettings&) const = default;
};

struct MainSettings {
    base::WindowBounds bounds = kMainWindowDesignedBounds;  // "Top", "Left", "Width", "Height"
    EnvironmentSettings env;
    MainControls controls;
    bool modeVisible = true;                       // "ModeVisible": options panel shown
    std::string currentBtnSet = "Base";            // "CurrentBtnSet"
    std::string fixArchiveOpenDir = "ﾏｲ ｺﾝﾋﾟｭｰﾀ";  // "FIXARCHIVEOPENDIR"

    bool operator==(const MainSettings&) const = default;
};

// Reads every key of "MainWindow" (a missing key, or an integer key whose value is not an integer,
// gives the default).  Values are taken as stored, the radio groups' numbers as choiceFromNumber
// reads them.
MainSettings loadMainSettings(const base::ProfileDocument& doc);
// Writes every key of "MainWindow" in the file's order, "FIXARCHIVEOPENDIR" last.  "AcadExePath" is
// written empty while it holds "None".  "StepWait", "DialogAnswerWait" and "RestartLimit" are written
// only when they differ from what the document reads as (a missing key stays missing, a value out of
// range stays as the user wrote it); "AcadAnswerWait" is never written.
void storeMainSettings(base::ProfileDocument& doc, const MainSettings& settings);

// The file: all defaults when it is missing or unreadable.
MainSettings readMainSettings(const std::filesystem::path& file);
// One write of the file (created when missing); throws base::Error "<file> に書き込めません".
void writeMainSettings(const std::filesystem::path& file, const MainSettings& settings);

// A stored radio-group index: negative gives no choice (-1), beyond the last choice the last one.
int clampChoice(int stored, int choices);
// A stored combo index: -1 unless it names one of `count` entries.
int comboIndex(int stored, int count);

// The number of choices of each radio group.
constexpr int choiceCount(PrintMode) { return 2; }  // "モデル,レイアウト混在", "レイアウトのみすべて"
constexpr int choiceCount(PrintArea) { return 3; }  // "オブジェクト範囲", "図面範囲", "窓"
constexpr int choiceCount(ScaleCalc) { return 2; }  // "図面範囲から計算", "DIMSCALE 倍率"
constexpr int choiceCount(FileSort) { return 3; }   // "昇順", "降順", "選択順"
constexpr int choiceCount(acad::FontControl) { return 3; }  // "何もしない", "なし", "置換"

// A radio group's choice from the number stored for it or the index of its checked button, as the
// window shows it: clampChoice's rule, with None for no choice.
template <class Choice>
Choice choiceFromNumber(int number) {
    return static_cast<Choice>(clampChoice(number, choiceCount(Choice{})));
}
// The number a choice is stored under, which is also the index of its button (-1: None).
template <class Choice>
int numberOf(Choice choice) {
    return static_cast<int>(choice);
}

}  // namespace store
