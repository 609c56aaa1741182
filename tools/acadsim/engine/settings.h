// What acadsim.ini can set.  Every setting has a default that gives a quick, well-behaved
// AutoCAD LT 2004.
//
// acadsim.ini (in acadsim's own folder) is read by the profile-file reader (base/profile.h): ";"
// comments, names without regard to letter case, the first of repeated keys counts.  The file may
// be UTF-8 (simplest; a BOM is allowed) or CP932: a file that is valid UTF-8 is taken as UTF-8.
// Lists are separated by "|".  tools/acadsim/acadsim.example.ini shows every key with its default.
//
//   [acadsim]
//   Generation=2004          ; 2004 (full-width texts) or 2000 (half-width katakana)
//   Product=AutoCAD LT       ; or AutoCAD
//   JournalDir=              ; folder of acadsim-input.log and acadsim-plots.jsonl;
//                            ; empty: acadsim's folder; relative: below acadsim's folder
//   SaveDialogCombo=0        ; file-name field of the Save dialog: 0 a plain Edit, 1 an Edit inside
//                            ; a ComboBox, 2 alternating (1st dialog plain, 2nd in a combo box, ...)
//   [Delays]                 ; milliseconds
//   Startup=0  Open=0  Save=0  Plot=0
//   Variable=0               ; a system variable's name typed at the command prompt is taken this
//                            ; much later; meanwhile the command line still shows the command prompt
//   [Faults]
//   StartWithoutWindows=0    ; 1: the program runs but never shows a window
//   NoHistoryBox=0           ; 1: the command-line pane has no history box
//   HungMainWindow=0         ; 1: the main window does not answer messages
//   ExitInCommand=0          ; N > 0: the program ends when its Nth command is entered
//   HangAtCommand=0          ; N > 0: the main window stops answering once its Nth command is entered
//   HangFor=0                ; milliseconds that hang lasts; 0: for good
//   RefuseDrawings=          ; file names (no folder) that fileopen refuses as if missing
//   DialogOnOpen=            ; file names (no folder) whose opening shows a modal dialog first
//   ExitOnOpen=              ; file names (no folder) whose opening ends the program
//   HangOnOpen=              ; file names (no folder) whose opening hangs the main window for good
//   PlotFails=               ; device names whose plots fail ("印刷に失敗しました。", no record)
//   RefuseLimits=0           ; 1: LIMITS refuses every upper right corner (limits unchanged)
//   [Support]
//   Fonts=txt.shx|...        ; font files that exist
//   Shapes=ltypeshp.shx      ; shape files that exist
//   PlotStyles=acad.ctb|...  ; plot style tables that exist
//   [Device1]                ; [Device1], [Device2], ... replace the default device list
//   Name=DWG To PDF.pc3
//   Paper1=ISO full bleed A3 (420.00 x 297.00 mm)
//   Size1=420x297            ; optional, millimetres; else read from the name, else A4
//   ListHeading=1            ; 0: the papers listed by "?" come without their heading line
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "acadsim/engine/texts.h"

namespace acadsim {

// Files in acadsim's own folder.
inline constexpr const char* kSettingsFileName = "acadsim.ini";
inline constexpr const char* kStartDrawingName = "Drawing1.dwg";

struct Paper {
    std::string name;
    double widthMm = 210;  // as the name gives them; the plot orientation turns the sheet
    double heightMm = 297;
};

struct Device {
    std::string name;
    std::vector<Paper> papers;
    bool listHeading = true;  // false: its "?" listing comes without "使用可能な用紙サイズ:"
};

enum class ComboMode { Never, Always, Alternate };

struct Delays {
    int startupMs = 0;
    int openMs = 0;
    int saveMs = 0;
    int plotMs = 0;
    int variableMs = 0;
};

struct Faults {
    bool startWithoutWindows = false;
    bool noHistoryBox = false;
    bool hungMainWindow = false;
    int exitInCommand = 0;
    int hangAtCommand = 0;
    int hangForMs = 0;  // 0: the hang lasts for good
    std::vector<std::string> refusedDrawings;
    std::vector<std::string> dialogDrawings;
    std::vector<std::string> exitDrawings;    // ExitOnOpen
    std::vector<std::string> hangDrawings;    // HangOnOpen
    std::vector<std::string> failingDevices;  // PlotFails
    bool refuseLimits = false;
};

struct Settings {
    Generation generation = Generation::Acad2004;
    bool fullProduct = false;  // "AutoCAD" instead of "AutoCAD LT"
    std::string journalDir;
    ComboMode saveDialogCombo = ComboMode::Never;
    Delays delays;
    Faults faults;
    std::vector<std::string> fonts;
    std::vector<std::string> shapes;
    std::vector<std::string> plotStyles;
    std::vector<Device> devices;

    Settings();  // the defaults
    std::string productName() const { return fullProduct ? "AutoCAD" : "AutoCAD LT"; }
};

// Paper size from a name such as "ISO A3 (420.00 x 297.00 mm)" or "A4"; A4 when nothing fits.
Paper paperFromName(std::string name);

Settings parseSettings(std::string_view iniBytes);
// A missing or unreadable file gives the defaults.
Settings loadSettings(const std::filesystem::path& iniFile);

}  // namespace acadsim
