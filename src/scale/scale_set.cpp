#include "scale/scale_set.h"

#include "acad/reply.h"
#include "acad/texts.h"
#include "base/utf8.h"
#include "scale/scale_data.h"
#include "scale/texts.h"

#include <memory>
#include <optional>

namespace scale {

ScaleSet::ScaleSet(desk::Desktop& desk, desk::MessageBoxUi& messageBoxes, std::filesystem::path settingsFile,
                   std::string section)
    : acad::AcadMacro(desk, messageBoxes, std::move(settingsFile), std::move(section)) {}

LimitsSetting ScaleSet::SetLimits(const std::string& drawing, const DialogValues& dialogs, double originX,
                                  double originY, double cornerX, double cornerY, desk::Hwnd owner,
                                  acad::RunProgressFactory* progress) {
    std::unique_ptr<acad::RunProgress> window =
        acad::showRunProgress(progress, acad::LongRun::LimitsSetting, owner, settingsFile(), 1);
    if (window) window->Step(1, acad::fileNameOf(drawing));
    acad::LongRunFrame frame(*this, window.get(),
                             {owner,
                              dialogs,
                              acad::StopReading::InWaits,
                              {kLimitsAcadGoneText, kStoppedNoAnswerText, kMessageCaption}});
    try {
        LimitsSetting result =
            writeLimits(drawing, frame, pointText(originX, originY), pointText(cornerX, cornerY));
        frame.giveBack();
        frame.close();
        return result;
    } catch (const acad::WaitEnded& e) {
        if (e.reason() != acad::WaitEnded::Reason::Stopped) throw;
        frame.waitEnded(e);
    }
    // Stopped: ESC and AutoCAD's prompt as at every stop, then the dialog variables.
    const std::string end = frame.leave();
    messageBoxes().show(frame.owner(), kMessageCaption, end.empty() ? kLimitsStoppedText : end,
                        desk::Buttons::Ok);
    return {};
}

LimitsSetting ScaleSet::writeLimits(const std::string& drawing, acad::LongRunFrame& frame,
                                    const std::string& minimum, const std::string& maximum) {
    const int commandWait = frame.dialogs().commandWait;
    LimitsSetting result;
    DialogsOff(commandWait);
    try {
        // The drawing open before is not saved first.
        if (TryOpenDrawing(commandWait, drawing, acad::FontControl::NoFont, "") ==
            acad::OpenResult::Refused) {
            messageBoxes().show(frame.owner(), kMessageCaption,
                                acad::fileNameOf(drawing) + kCannotOpenForLimitsEnd, desk::Buttons::Ok);
            WaitForCommandPrompt();
            return result;
        }
        result.opened = true;
        pause(commandWait);
        // Found out before anything is changed: in a layout the macro would set the layout's limits,
        // and its "save" would keep them.
        std::optional<acad::VariableAnswer> space = AskVariable(kLimMin);
        WaitForCommandPrompt();
        if (!space || !space->asked) {
            result.skipped = space ? LimitsSkip::Layout : LimitsSkip::NoAnswer;
            return result;
        }

        for (const std::string& line : MacroLines()) {
            if (line == kKwPutLimMin) SendCommand(minimum + acad::kEnter);
            else if (line == kKwPutLimMax) SendCommand(maximum + acad::kEnter);
            else if (line == kKwSave) {
                cancelOpenPrompt();
                result.saveAsked = true;
                result.saved = saveConfirmed(commandWait);
            } else if (line == kKwEnter) SendCommand(acad::kEnter);
            else if (line == kKwEsc) SendCommand(acad::kEsc);
            else acad::sendMacroLine(*this, line);
            pause(commandWait);
        }
        // A prompt the macro left open would take the questions as answers.
        cancelOpenPrompt();
        WaitForCommandPrompt();
        result.held = askLimits(*this);
    } catch (const acad::WaitEnded& e) {
        // A stop is ended by SetLimits as every stop is; AutoCAD gone takes nothing.
        if (e.reason() != acad::WaitEnded::Reason::AcadGone && e.reason() != acad::WaitEnded::Reason::Stopped)
            giveBack(frame);
        throw;
    } catch (...) {
        giveBack(frame);
        throw;
    }
    return result;
}

bool savedCleanly(const std::vector<std::string>& added) {
    bool typed = false;
    for (const std::string& line : added) {
        std::string_view l(line);
        while (!l.empty() && l.back() == ' ') l.remove_suffix(1);
        if (acad::showsCommandPrompt(line) && base::asciiLower(l).ends_with("save") && !typed) typed = true;
        else if (!(typed && base::containsNoCase(line, kSaveNamePromptEnd))) return false;
    }
    return typed;
}

bool ScaleSet::saveConfirmed(int commandWait) {
    const std::optional<std::string> before = ReadHistory();
    SaveCurrent(commandWait);
    if (!before) return false;
    const std::optional<std::string> after = ReadHistory();
    return after && savedCleanly(acad::historyLinesAfter(*before, *after));
}

void ScaleSet::cancelOpenPrompt() {
    // A prompt shows (AutoCAD is not busy) and it is not the command prompt: a corner asked again,
    // or one the macro gave no keyword for.
    std::string line = ReadCommandLine();
    if (line.find(':') != std::string::npos && !acad::showsCommandPrompt(line)) SendCommand(acad::kEsc);
}

void ScaleSet::giveBack(acad::LongRunFrame& frame) {
    SetKeepGoing(acad::keepGoingFor(desk(), kGiveBackWaitMs));
    try {
        SendCommand(acad::kEsc);
        WaitForCommandPrompt();
        frame.giveBack();
    } catch (...) {
    }
    SetKeepGoing({});
}

}  // namespace scale
