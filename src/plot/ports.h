// What a plot run asks of the windows around it.  The window layer implements these (plot/win32),
// tests script them (plot/fake).  The hand-over to the Save-dialog companion is the companions'
// port (companions/companion_port.h).
#pragma once

#include "acad/run_progress.h"
#include "desk/desktop.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace plot {

// The buttons of the two scale warning dialogs (TDwgAreaUndefinedDlg has no Scale).
enum class ScaleChoice : int {
    Cancel = 0,  // "印刷中止", or the dialog closed otherwise
    Fit = 1,     // "自動尺度印刷"
    Scale = 2,   // "尺度合わせ印刷": the calculated scale
};

// The two warning dialogs of the model scale decision (TDwgAreaUndefinedDlg, TScaleUnCorrectDlg).
// Both are modal and stay above the progress window that owns them.
class ScaleDialogsUi {
public:
    virtual ~ScaleDialogsUi() = default;

    // Drawing limits not set: Fit or Cancel.
    virtual ScaleChoice AskDrawingAreaUndefined(desk::Hwnd owner, const std::string& fileName) = 0;

    struct UncorrectAnswer {
        ScaleChoice choice = ScaleChoice::Cancel;
        bool sameForOthers = false;  // "他の図面も同じとする。" ticked
    };
    // Calculated scale doubtful; `scaleAnswer` is "1=" and the number text.
    virtual UncorrectAnswer AskScaleUncorrect(desk::Hwnd owner, const std::string& fileName,
                                              const std::string& scaleAnswer) = 0;
};

// The progress window (TPlotteingForm) while a run lasts.  The run creates it, shows it, reads its
// go-on flag between steps, uses it as the owner of its messages, and closes it at its end.
class PlottingWindow : public acad::RunWindow {
public:
    ~PlottingWindow() override = default;  // FormDestroy
    // Takes the main settings file (the window keeps its position there) and shows the window, not
    // modal.
    virtual void Show(const std::filesystem::path& settingsFile) = 0;
    virtual void SetRange(int minimum, int maximum) = 0;
    virtual void SetPosition(int position) = 0;
    // The number of drawings that did not come out so far.
    virtual void SetMissedCount(int count) = 0;
    // True while the run may go on; the stop button clears it for good.
    virtual bool MayGoOn() const = 0;
    bool StopRequested() const override { return !MayGoOn(); }
    // Handle(): the owner of the run's message boxes and dialogs; Close() stores its position;
    // ShowAcadHold as acad::RunWindow.
};

class PlottingWindowFactory {
public:
    virtual ~PlottingWindowFactory() = default;
    // FormCreate: a new window whose run may go on, not yet shown, owned by `owner` (the window that
    // started the run; kNullWindow: none).
    virtual std::unique_ptr<PlottingWindow> Create(desk::Hwnd owner) = 0;
};

}  // namespace plot
