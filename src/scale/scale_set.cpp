#include "scale/scale_set.h"

#include "acad/texts.h"
#include "scale/scale_data.h"
#include "scale/texts.h"

namespace scale {

ScaleSet::ScaleSet(desk::Desktop& desk, desk::MessageBoxUi& messageBoxes, std::filesystem::path settingsFile,
                   std::string section)
    : acad::AcadMacro(desk, messageBoxes, std::move(settingsFile), std::move(section)) {}

bool ScaleSet::SetLimits(const std::string& drawing, int commandWait, int fileDia, int cmdDia,
                         int proxyNotice, double originX, double originY, double cornerX, double cornerY,
                         desk::Hwnd owner) {
    const std::string minimum = pointText(originX, originY);
    const std::string maximum = pointText(cornerX, cornerY);
    SetKeepGoing({});
    DialogsOff(commandWait);

    // The drawing open before is not saved first.
    if (TryOpenDrawing(commandWait, drawing, acad::FontControl::NoFont, "") == acad::OpenResult::Refused) {
        messageBoxes().show(owner, kMessageCaption, acad::fileNameOf(drawing) + kCannotOpenForLimitsEnd,
                            desk::Buttons::Ok);
        WaitForCommandPrompt();
        RestoreDialogs(commandWait, fileDia, cmdDia, proxyNotice);
        return false;
    }
    pause(commandWait);

    for (const std::string& line : MacroLines()) {
        if (line == kKwPutLimMin) SendCommand(minimum + acad::kEnter);
        else if (line == kKwPutLimMax) SendCommand(maximum + acad::kEnter);
        else if (line == kKwSave) SaveCurrent(commandWait);
        else if (line == kKwEnter) SendCommand(acad::kEnter);
        else if (line == kKwEsc) SendCommand(acad::kEsc);
        else acad::sendMacroLine(*this, line);
        pause(commandWait);
    }
    RestoreDialogs(commandWait, fileDia, cmdDia, proxyNotice);
    return true;
}

}  // namespace scale
