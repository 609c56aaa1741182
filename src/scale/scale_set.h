// ScaleSet: writes drawing limits into a drawing.  It opens the drawing in AutoCAD and runs the
// drawing-limits macro, in which "#PUTLIMMIN" and "#PUTLIMMAX" stand for the two corners; the drawing
// is saved only by a "save" line of the macro.  Afterwards it asks AutoCAD which limits it now holds.
// A drawing that opens in a layout is left alone: the macro would set the layout's limits.
#pragma once

#include "acad/acad_macro.h"
#include "acad/run_progress.h"
#include "scale/scale_check.h"

#include <filesystem>
#include <string>
#include <vector>

namespace scale {

// Why the macro was not sent to an opened drawing.
enum class LimitsSkip {
    None,
    Layout,    // the drawing opened in a layout: its model space limits cannot be set
    NoAnswer,  // AutoCAD's answer to LIMMIN could not be read: where the drawing opened is not known
};

// What a limits setting came to.
struct LimitsSetting {
    bool opened = false;  // false: AutoCAD could not open the drawing (the user was told)
    LimitsSkip skipped = LimitsSkip::None;  // not None: nothing was sent, nothing saved
    bool saveAsked = false;                 // the macro has a "save" line
    // AutoCAD's save came back to the command prompt without a question or an error in between.
    bool saved = false;
    LimitsAnswer held;  // the limits AutoCAD holds after the macro
};

// The history a "save" added is that of a save that went through: the command typed at the command
// prompt, and the drawing name prompt that the save answers, nothing else.
bool savedCleanly(const std::vector<std::string>& added);

class ScaleSet : public acad::AcadMacro {
public:
    ScaleSet(desk::Desktop& desk, desk::MessageBoxUi& messageBoxes, std::filesystem::path settingsFile,
             std::string section);

    // AutoCAD's dialogs off, the drawing opened, the macro sent line by line with a pause of the
    // command wait after each, the limits read back, the dialogs given back.  A drawing AutoCAD could
    // not open is told in a box owned by `owner`, and no macro line is sent.  Whatever ends the
    // setting (an error, a wait that ends), AutoCAD gets its dialog values back while it is there,
    // and the error goes on to the caller.
    // `progress` (may be null: no progress window, no stop) makes the setting's window over `owner`.
    // With a progress window its stop ends every wait on AutoCAD: AutoCAD gets ESC and its dialog
    // variables back, the user is told, and nothing counts as opened.
    LimitsSetting SetLimits(const std::string& drawing, const DialogValues& dialogs, double originX,
                            double originY, double cornerX, double cornerY, desk::Hwnd owner,
                            acad::RunProgressFactory* progress);

private:
    // "save" or a question typed into a prompt the macro left open would be taken as its answer.
    void cancelOpenPrompt();
    // The "save" line: saves and tells whether the save went through (savedCleanly); false also
    // when AutoCAD's history could not be read.
    bool saveConfirmed(int commandWait);
    // A prompt left open is cancelled and the dialog values typed, within kGiveBackWaitMs; a failure
    // here is not told (the one that ended the setting is).
    void giveBack(acad::LongRunFrame& frame);
    // AutoCAD's dialogs off, the drawing opened and the macro sent; the dialogs stay off.
    LimitsSetting writeLimits(const std::string& drawing, acad::LongRunFrame& frame,
                              const std::string& minimum, const std::string& maximum);
};

}  // namespace scale
