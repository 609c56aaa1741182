// One batch plot run of a Ploter: start, the drawing loop with its sheets, and the end.  The run owns
// its state (RunState); the scale decisions are their own unit (scale_decisions.h) and the macro
// keywords a table of their own (keywords.cpp).  Internal to the plot engine; Ploter::RunBatch is the
// way in.
#pragma once

#include "acad/long_run.h"
#include "plot/ploter.h"
#include "plot/run_record.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace plot {

// A drawing that the run passes over: its remaining lines and sheets are skipped.
struct DrawingAbandoned {};
// The sheet in hand did not come out (AutoCAD refused a line of it, its PDF could not be made): the
// reason; the drawing's next sheet is plotted.
struct SheetMissed {
    std::string reason;
};

// The reason of a result entry from a per-drawing message: its first line, without the drawing's
// name in front and the full stop at the end.
std::string reasonOf(const std::string& message, const std::string& fileName);

class PlotRun {
public:
    // Checks the inputs (base::Error, before anything is sent to AutoCAD) and sets up the state.
    PlotRun(Ploter& ploter, const PlotRunOptions& options);
    ~PlotRun();
    PlotRun(const PlotRun&) = delete;
    PlotRun& operator=(const PlotRun&) = delete;

    void execute();
    const RunState& state() const { return state_; }

private:
    // The go-on flag was found cleared after a macro line or in a wait: the run heads for its end.
    struct StopNow {};
    using KeywordHandler = void (PlotRun::*)();

    // A: start
    void showWindow();
    bool startAcad();
    // Left alone: the waits of the step that begins end after StepWait seconds.
    void stepBound();
    // The window closed; a failure to store its place is told, and the run's end goes on.
    void closeWindow();
    // B: the drawings; true when the loop ended by itself
    bool drawings();
    // The steps of the drawing in hand: left, opened, plotted.
    void drawing(std::size_t index);
    // Left alone, an AutoCAD that ended or stopped answering is started again for the next drawing,
    // up to RestartLimit times.
    bool mayRestart(const acad::WaitEnded& e) const;
    // The drawing in hand recorded, AutoCAD ended and started again, its settings for the run set;
    // throws WaitEnded (AutoCAD lost, the rest not reached) past the limit or when it fails.
    void restartAcad(const acad::WaitEnded& e);
    // What the last run left owed to AutoCAD goes back before the run changes anything.
    void giveBackOwed();
    // The first AutoCAD of the run, and each one started again, as the run needs it: the dialogs
    // off and, when asked, the dynamic input; left alone, within the step bound.
    void setUpAcad();
    // No AutoCAD is left to take the settings back: they are kept for the next time.
    void keepOwed();
    void leaveCurrentDrawing(bool first);
    void waitSaved();
    void plotDrawing();
    // The layouts of the open drawing from its listing ("-Layout ?"); false when AutoCAD's answer
    // could not be read.
    bool readLayoutList();
    void sheet(const std::string& layoutName);
    void sendMacro();
    // After a line answered the question `question`: the same question again means refused.
    void checkTaken(const std::string& question, const std::string& line);
    std::string refusedReason(const std::string& line) const;
    // Why the sheet's PDF/DWF did not come out; empty when KvSaveOK4 saved it.
    std::string waitForCompanion();
    // The output file of the sheet exists, was written by this plot, and is not empty.
    bool outputWritten() const;
    // AutoCAD back at the command prompt after a sheet that did not come out.
    void backToPrompt();
    // A step of the drawing in hand did not come back to the command prompt within its bound.
    void stepTimedOut();
    // C: end
    void finish(bool endedByItself);
    // The last drawing is left as every other one: saved in place (modifySave), else as the temporary
    // drawing.
    void saveLastDrawing();
    // A run stopped or cut short: AutoCAD gets the ESC.
    void escAtStop();
    // AutoCAD's settings that the run changed go back: the dynamic input and the dialogs.
    void restoreSettings();
    // The progress window closes, AutoCAD quits if so chosen, and the closing message is told.
    void closeRun(bool stoppedRun);

    // the keywords (keywords.cpp): a macro line that is a keyword runs its handler, any other line
    // is typed as it stands
    static const std::map<std::string_view, KeywordHandler>& keywords();
    void expand(const std::string& line);
    void printDeviceKeyword();
    void printStyleKeyword();
    void paperNameKeyword();
    void paperDirectionKeyword();
    void scaleKeyword();
    void layoutScaleKeyword();
    void outputLayoutKeyword();
    void enterKeyword();
    void escKeyword();
    void scopeKeyword();
    void modifySaveKeyword();
    void filePlotKeyword();
    void offsetKeyword();
    void layoutOffsetKeyword();
    void layoutScopeKeyword();
    void saveFileKeyword();
    std::string offsets() const;
    [[noreturn]] void abandon(const std::string& message, const std::string& reason);

    // the result: what came out and what did not (result.missed)
    void beginDrawing(std::size_t index);
    void endDrawing();
    // The drawing at hand, or its sheets from the one being plotted on, did not come out.
    void miss(const std::string& reason);
    // The sheet in hand did not come out; the drawing's next sheets are still plotted.
    void missSheet(const std::string& reason);
    // The sheet in hand came out (with the drawing's notes, if it has any).
    void sheetPlotted();
    // A run left alone decided something for the drawing in hand.
    void note(const std::string& text);
    // The run's record: started with the run (a record that cannot be written is told once), a line
    // for each sheet as it ends, and the way the run ended.
    void startRecord();
    // `sheet`: the index among the drawing's sheets, or kNoSheet for a drawing without one.
    static constexpr std::size_t kNoSheet = static_cast<std::size_t>(-1);
    void recordSheet(std::size_t sheet, SheetOutcome outcome, const std::string& reason);
    void endRecord(bool stoppedRun);
    // The run ended early: the drawing at hand and those not reached are recorded.
    void missUnfinished();
    // A per-drawing failure: its message (not with continueOnError), and the entry.
    void drawingFailed(const std::string& text, const std::string& reason);

    ScaleDecisions scaleDecisions();
    void send(const std::string& text);
    void pause();
    void message(const std::string& text);
    // Call inside a catch block.
    void reportError();
    bool mayGoOn() const;
    bool acadGone();
    // A wait on AutoCAD ended: a stop changes nothing here; any other reason means AutoCAD can no
    // longer be talked to, and the run's closing message says why.
    void waitEnded(const acad::WaitEnded& e) { frame_.waitEnded(e); }
    // AutoCAD went away or stopped answering: nothing more is sent to it.
    bool acadLost() const { return frame_.acadLost(); }
    [[noreturn]] void stopped();
    const PlotProfile& profile() const { return ploter_.Profile(); }
    bool noDevice() const { return isNone(profile().printDevice); }
    // The pause after every sheet asks whether to go on; left alone, the answer is yes in advance.
    bool pausesPerSheet() const { return profile().pageStop && !options_.continueOnError; }
    bool pdf() const;
    bool allLayouts() const { return decision_.kind == ModelScaleDecision::Kind::AllLayouts; }

    Ploter& ploter_;
    const PlotRunOptions& options_;
    RunState state_;
    std::unique_ptr<PlottingWindow> window_;
    // from the press on: the waits, the stop, the dialog variables back, the window closed
    acad::LongRunFrame frame_;
    bool companionMissing_ = false;
    // AutoCAD started again this often in the run; the next drawing begins in a new AutoCAD
    int restarts_ = 0;
    bool freshAcad_ = false;
    bool restartLimitReached_ = false;
    bool restartFailed_ = false;
    // what held a hung AutoCAD when the step bound ended its wait
    std::string heldBy_;
    // the settings go back at the next AutoCAD (none was left at the end)
    bool owed_ = false;
    // the dialogs were switched off (from then on, the run owes them back)
    bool dialogsOff_ = false;
    // a stop left the settings for a hung AutoCAD to take once it answers
    bool settingsSentLater_ = false;
    bool companionGoneShown_ = false;
    // an unexpected error ended the drawing loop (it has been shown)
    bool aborted_ = false;
    std::string dynMode_;

    // the drawing and sheet at hand
    std::string drawing_;
    std::string fileName_;
    ModelScaleDecision decision_;
    acad::Macro macro_;
    std::string layoutName_;
    std::string outputBase_;
    std::string scaleGiven_;  // the scale as the sheet's macro typed it
    bool posted_ = false;
    bool layoutArea_ = false;
    // the output files' last writes before the sheet (none: the file did not exist)
    std::vector<std::optional<std::filesystem::file_time_type>> outputBefore_;

    // the result's bookkeeping of the drawing at hand
    std::size_t drawingIndex_ = 0;
    std::size_t drawingsHandled_ = 0;
    bool sheetsKnown_ = false;
    std::vector<std::string> sheets_;
    std::size_t sheetsDone_ = 0;
    bool drawingMissed_ = false;
    std::vector<std::string> notes_;
    int missedDrawings_ = 0;
    // set when the user's stop ended the run inside a drawing
    bool stoppedInside_ = false;
    std::unique_ptr<RunRecord> record_;
};

}  // namespace plot
