// The scale check run: the drawings in turn, the macro with "#SCALECHECK", and the end.
#include "scale/scale_check.h"

#include "acad/texts.h"
#include "base/numbers.h"
#include "base/utf8.h"
#include "scale/scale_set.h"
#include "scale/texts.h"

#include <cmath>
#include <memory>

namespace scale {

UnreadableLimits::UnreadableLimits(std::string variable, std::string value)
    : UnreadableLimits(std::move(variable), std::move(value), true) {}

UnreadableLimits::UnreadableLimits(std::string variable, std::string value, bool answered)
    : base::Error(variable +
                  (answered ? kUnreadableValue + value + kUnreadableEnd : std::string(kNoAnswerEnd))),
      variable_(std::move(variable)),
      value_(std::move(value)),
      answered_(answered) {}

UnreadableLimits UnreadableLimits::noAnswer(std::string variable) {
    return UnreadableLimits(std::move(variable), "", false);
}

std::string UnreadableLimits::messageFor(const std::string& fileName) const {
    if (!answered_) return fileName + kUnreadableMiddle + variable_ + kNoAnswerEnd;
    return fileName + kUnreadableMiddle + variable_ + kUnreadableValue + value_ + kUnreadableEnd;
}

bool hasArea(double x0, double y0, double x1, double y1) { return x1 > x0 && y1 > y0; }

void fillFromLimits(ScaleStruct& s, double x0, double y0, double x1, double y1) {
    if (x0 == 0 && y0 == 0 && x1 == kUnsetLimMaxX && y1 == kUnsetLimMaxY) {
        fillMarker(s, kUnsetMarker);
        s.ScaleOk = false;
        return;
    }
    fillScales(s, std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0)));
    // Limits without an area give no scale to trust, whatever the diagonal says.
    if (!hasArea(x0, y0, x1, y1)) s.ScaleOk = false;
}

LimitsAnswer askLimits(acad::KvControl& worker) {
    LimitsAnswer a;
    std::optional<acad::VariableAnswer> min = worker.AskVariable(kLimMin);
    if (!min) {
        a.unanswered = kLimMin;
        return a;
    }
    worker.WaitForCommandPrompt();
    // The command prompt came back instead of a value: LIMMIN is read-only while a layout is current.
    if (!min->asked) {
        a.kind = LimitsAnswer::Kind::Layout;
        return a;
    }
    std::optional<acad::VariableAnswer> max = worker.AskVariable(kLimMax);
    if (!max || !max->asked) {
        a.unanswered = kLimMax;
        return a;
    }
    worker.WaitForCommandPrompt();
    a.kind = LimitsAnswer::Kind::Values;
    a.min = min->value;
    a.max = max->value;
    return a;
}

std::optional<std::pair<double, double>> parsePoint(const std::string& text) {
    std::size_t comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    auto x = base::tryParseFloat(std::string_view(text).substr(0, comma));
    auto y = base::tryParseFloat(std::string_view(text).substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return std::pair{*x, *y};
}

ScaleStruct UnreadableLimits::note(const std::string& drawing) const {
    ScaleStruct s;
    s.FileName = drawing;
    const char* const marker[3] = {variable_.c_str(), kUnreadableMarker[0], kUnreadableMarker[1]};
    fillMarker(s, marker);
    if (variable_ == kLimMin) s.LimMin = value_;
    if (variable_ == kLimMax) s.LimMax = value_;
    s.ScaleOk = false;
    return s;
}

ScaleCheck::ScaleCheck(desk::Desktop& desk, desk::MessageBoxUi& messageBoxes,
                       std::filesystem::path settingsFile, std::string section, ScaleTableUi* table,
                       ScaleSet* limits)
    : acad::AcadMacro(desk, messageBoxes, std::move(settingsFile), std::move(section)),
      temporaryDrawing_(TemporaryDrawingPath()),
      table_(table),
      limits_(limits) {}

void ScaleCheck::message(desk::Hwnd owner, const std::string& text) {
    messageBoxes().show(owner, kMessageCaption, text, desk::Buttons::Ok);
}

void ScaleCheck::CheckDrawings(const std::vector<std::string>& drawings, const DialogValues& dialogs,
                               acad::RunProgressFactory* progress) {
    results_.assign(drawings.size(), ScaleStruct{});
    std::unique_ptr<acad::RunProgress> window = acad::showRunProgress(
        progress, acad::LongRun::ScaleCheck, GetOwner(), settingsFile(), static_cast<int>(drawings.size()));
    // The stop ends every wait on AutoCAD, as in a plot run.
    acad::LongRunFrame frame(*this, window.get(),
                             {GetOwner(),
                              dialogs,
                              acad::StopReading::InWaits,
                              {kAcadGoneText, kStoppedNoAnswerText, kMessageCaption}});
    std::size_t reached = 0;  // drawings begun
    try {
        DialogsOff(dialogs.commandWait);
        SaveAsTemporary(dialogs.commandWait, temporaryDrawing_);
        for (; reached < drawings.size() && !frame.stopRequested(); ++reached) {
            if (window) window->Step(static_cast<int>(reached + 1), acad::fileNameOf(drawings[reached]));
            checkDrawing(reached, drawings[reached], dialogs.commandWait, frame.owner());
            SaveAsTemporary(dialogs.commandWait, temporaryDrawing_);
        }
    } catch (acad::WaitEnded& e) {
        frame.waitEnded(e);
    } catch (...) {
        frame.reportError();
    }
    // The drawings not reached, and the one in hand when the run ended, are named in the table.
    for (std::size_t i = reached; i < drawings.size(); ++i)
        if (results_[i].FileName.empty()) results_[i].FileName = drawings[i];

    const std::string endText = frame.leave();
    if (!endText.empty()) message(GetOwner(), endText);

    if (!table_) return;
    ScaleTableRequest request{settingsFile(), results_, *this, limits_, dialogs};
    request.progress = progress;
    request.owner = GetOwner();
    table_->ShowScaleTable(request);
}

void ScaleCheck::checkDrawing(std::size_t index, const std::string& drawing, int commandWait,
                              desk::Hwnd owner) {
    try {
        if (!openDrawing(commandWait, drawing)) {
            ScaleStruct note;
            note.FileName = drawing;
            fillMarker(note, kNotOpenedMarker);
            results_[index] = note;
            return;
        }
        // No pause between the lines: the macro answers AutoCAD's prompts in the order they come.
        for (const std::string& line : MacroLines()) {
            if (line == kKwScaleCheck) {
                results_[index] = ReadScaleData();
                results_[index].FileName = drawing;
            } else {
                acad::sendMacroLine(*this, line);
            }
        }
    } catch (acad::WaitEnded&) {
        throw;
    } catch (UnreadableLimits& e) {
        // Noted in the drawing's row, not in a message: an unattended check of a batch goes on.
        results_[index] = e.note(drawing);
    } catch (base::Error& e) {
        // A command this drawing needs cannot be typed (a path too long for the command line).
        results_[index] = ScaleStruct{};
        results_[index].FileName = drawing;
        message(owner, e.text());
        SendCommand(acad::kEsc);
    }
}

bool ScaleCheck::openDrawing(int commandWait, const std::string& drawing) {
    if (TryOpenDrawing(commandWait, drawing, acad::FontControl::NoFont, "") == acad::OpenResult::Opened)
        return true;
    WaitForCommandPrompt();
    return false;
}

ScaleStruct ScaleCheck::ReadScaleData() {
    ScaleStruct s;
    std::optional<acad::VariableAnswer> dimScale = AskVariable(kDimScale);
    if (!dimScale || !dimScale->asked) throw UnreadableLimits::noAnswer(kDimScale);
    s.DimScale = dimScale->value;
    LimitsAnswer limits = askLimits(*this);
    if (limits.kind == LimitsAnswer::Kind::NoAnswer) throw UnreadableLimits::noAnswer(limits.unanswered);
    if (limits.kind == LimitsAnswer::Kind::Layout) {
        fillMarker(s, kLayoutMarker);
        s.ScaleOk = true;
        return s;
    }
    const std::string& minText = limits.min;
    const std::string& maxText = limits.max;
    auto lower = parsePoint(minText);
    if (!lower) throw UnreadableLimits(kLimMin, minText);
    auto upper = parsePoint(maxText);
    if (!upper) throw UnreadableLimits(kLimMax, maxText);
    auto [x0, y0] = *lower;
    auto [x1, y1] = *upper;
    fillFromLimits(s, x0, y0, x1, y1);
    s.LimMin = minText;
    s.LimMax = maxText;
    return s;
}

}  // namespace scale
