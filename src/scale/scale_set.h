// ScaleSet: writes drawing limits into a drawing.  It opens the drawing in AutoCAD and runs the
// drawing-limits macro, in which "#PUTLIMMIN" and "#PUTLIMMAX" stand for the two corners; the drawing
// is saved only by a "save" line of the macro.  Afterwards it asks AutoCAD which limits it now holds.
#pragma once

#include "acad/acad_macro.h"
#include "acad/run_progress.h"
#include "scale/scale_check.h"

#include <filesystem>
#include <string>

namespace scale {

// What a limits setting came to.
struct LimitsSetting {
    bool opened = false;  // false: AutoCAD could not open the drawing (the user was told)
    bool saved = false;   // the macro has a "save" line
    LimitsAnswer held;    // the limits AutoCAD holds after the macro
};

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
    // A prompt left open is cancelled and the dialog values typed, within kGiveBackWaitMs; a failure
    // here is not told (the one that ended the setting is).
    void giveBack(acad::LongRunFrame& frame);
    // AutoCAD's dialogs off, the drawing opened and the macro sent; the dialogs stay off.
    LimitsSetting writeLimits(const std::string& drawing, acad::LongRunFrame& frame,
                              const std::string& minimum, const std::string& maximum);
};

}  // namespace scale
