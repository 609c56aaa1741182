// ScaleCheck: the scale check run.  Every drawing of the list is opened in AutoCAD, the scale-check
// macro runs on it, and at its "#SCALECHECK" line DIMSCALE and the drawing limits are read; the
// results go to the scale table window.
//
//   ScaleCheck check(desk, boxes, settingsFile, "ScaleCheckFleld", &tableUi, &scaleSet);
//   ... attach it to AutoCAD ...
//   check.CheckDrawings(drawings, dialogValues, progressFactory);
//
// The run ends early at a safe point between drawings when the progress window's stop is pressed,
// and at once when AutoCAD goes away; either way the table shows the rows read so far (the others
// hold only their names).  AutoCAD's dialog variables are given back whenever AutoCAD is still there.
// A drawing AutoCAD cannot open, and one whose limits cannot be read, keep their names and a note
// or an empty row, and the run goes on.
#pragma once

#include "acad/acad_macro.h"
#include "acad/long_run.h"
#include "acad/run_progress.h"
#include "base/error.h"
#include "scale/scale_data.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace scale {

class ScaleCheck;
class ScaleSet;

// The values of the main settings that a batch gives AutoCAD back at its end.
using acad::DialogValues;

// What the scale table window works on while it is shown.
struct ScaleTableRequest {
    std::filesystem::path settingsFile;  // the main settings file
    ScaleArr& results;                   // shared: a limits setting changes rows in place
    ScaleCheck& checker;                 // its AutoCAD: alive, handed on, quit by "閉じる"
    ScaleSet* limits;                    // writes drawing limits; null: the panel cannot set them
    DialogValues values;
    acad::RunProgressFactory* progress = nullptr;  // the progress window of a limits setting
    desk::Hwnd owner = desk::kNullWindow;          // the window that started the check
};

// Shows the scale table window modally over the request's owner and returns when it has been closed.
class ScaleTableUi {
public:
    virtual ~ScaleTableUi() = default;
    virtual void ShowScaleTable(ScaleTableRequest& request) = 0;
};

// A LIMMIN or LIMMAX text that is no point "x,y", or a variable AutoCAD did not answer.
class UnreadableLimits : public base::Error {
public:
    UnreadableLimits(std::string variable, std::string value);
    static UnreadableLimits noAnswer(std::string variable);
    // The message for the drawing `fileName`.
    std::string messageFor(const std::string& fileName) const;

    // The row of the drawing: its name, a note across the scale columns and the text as read.
    ScaleStruct note(const std::string& drawing) const;

private:
    UnreadableLimits(std::string variable, std::string value, bool answered);
    std::string variable_;
    std::string value_;
    bool answered_ = true;
};

// Splits "x,y" at its first comma and reads both numbers; nothing when that fails.
std::optional<std::pair<double, double>> parsePoint(const std::string& text);
// Limits whose upper right corner lies above and right of the lower left one.
bool hasArea(double x0, double y0, double x1, double y1);
// The five scales and ScaleOk of limits read from AutoCAD: the limits-not-set marker for the limits
// of a drawing whose limits were never set; limits without an area are marked.
void fillFromLimits(ScaleStruct& s, double x0, double y0, double x1, double y1);

// The open drawing's limits as AutoCAD answers them (AskVariable): both texts; a layout current
// (LIMMIN answered by the command prompt); or a variable left unanswered.
struct LimitsAnswer {
    enum class Kind { Values, Layout, NoAnswer };
    Kind kind = Kind::NoAnswer;
    std::string min, max;
    std::string unanswered;  // the variable, for NoAnswer
};
LimitsAnswer askLimits(acad::KvControl& worker);

class ScaleCheck : public acad::AcadMacro {
public:
    ScaleCheck(desk::Desktop& desk, desk::MessageBoxUi& messageBoxes, std::filesystem::path settingsFile,
               std::string section, ScaleTableUi* table = nullptr, ScaleSet* limits = nullptr);

    void setTableUi(ScaleTableUi* table) { table_ = table; }
    void setLimitsWorker(ScaleSet* limits) { limits_ = limits; }

    // The run over `drawings`, then the scale table window (when there is one).  `progress` may be
    // null: no progress window, no stop.
    void CheckDrawings(const std::vector<std::string>& drawings, const DialogValues& dialogs,
                       acad::RunProgressFactory* progress);
    // Reads the open drawing's DIMSCALE and limits: every member but FileName.  Throws
    // UnreadableLimits.
    ScaleStruct ReadScaleData();

    const ScaleArr& results() const { return results_; }

private:
    // Opens the drawing, answering shape and font prompts; false when AutoCAD refused it.
    bool openDrawing(int commandWait, const std::string& drawing);
    void checkDrawing(std::size_t index, const std::string& drawing, int commandWait, desk::Hwnd owner);
    void message(desk::Hwnd owner, const std::string& text);

    ScaleArr results_;
    std::string temporaryDrawing_;
    ScaleTableUi* table_;
    ScaleSet* limits_;
};

}  // namespace scale
