// ScaleSet: writes drawing limits into a drawing.  It opens the drawing in AutoCAD and runs the
// drawing-limits macro, in which "#PUTLIMMIN" and "#PUTLIMMAX" stand for the two corners; the drawing
// is saved only by a "save" line of the macro.
#pragma once

#include "acad/acad_macro.h"
#include "acad/run_progress.h"

#include <filesystem>
#include <string>

namespace scale {

class ScaleSet : public acad::AcadMacro {
public:
    ScaleSet(desk::Desktop& desk, desk::MessageBoxUi& messageBoxes, std::filesystem::path settingsFile,
             std::string section);

    // AutoCAD's dialogs off, the drawing opened, the macro sent line by line with a pause of the
    // command wait after each, the dialogs given back.  False when AutoCAD could not open the
    // drawing: the user was told in a box owned by `owner`, and no macro line was sent.
    // With a progress window its stop ends every wait on AutoCAD: AutoCAD gets ESC and its dialog
    // variables back, the user is told, and the answer is false.
    bool SetLimits(const std::string& drawing, int commandWait, int fileDia, int cmdDia, int proxyNotice,
                   double originX, double originY, double cornerX, double cornerY, desk::Hwnd owner);
    // The progress window of the next settings; null: none, and no stop.
    void SetProgress(acad::RunProgressFactory* progress) { progress_ = progress; }

private:
    bool writeLimits(const std::string& drawing, int commandWait, int fileDia, int cmdDia, int proxyNotice,
                     const std::string& minimum, const std::string& maximum, desk::Hwnd owner);

    acad::RunProgressFactory* progress_ = nullptr;
};

}  // namespace scale
