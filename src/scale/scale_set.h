// ScaleSet: writes drawing limits into a drawing.  It opens the drawing in AutoCAD and runs the
// drawing-limits macro, in which "#PUTLIMMIN" and "#PUTLIMMAX" stand for the two corners; the drawing
// is saved only by a "save" line of the macro.
#pragma once

#include "acad/acad_macro.h"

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
    bool SetLimits(const std::string& drawing, int commandWait, int fileDia, int cmdDia, int proxyNotice,
                   double originX, double originY, double cornerX, double cornerY, desk::Hwnd owner);
};

}  // namespace scale
