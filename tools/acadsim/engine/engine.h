// The acadsim engine: AutoCAD's command line, drawings, dialogs and journals, without any window.
//
// Two shells put it on screen: acadsim.exe (real Win32 windows) and the FakeDesktop adapter
// (simulated windows on a virtual clock).  The engine never reads a clock: every call that can
// change state takes the shell's current time in milliseconds, and nextEventMs() says when the
// engine will change by itself (end of the start-up delay, end of an open, save or plot), so the
// shell calls tick() then.  changeCount() grows with every change a shell may have to show.
//
// Input.  input() takes the bytes of one WM_COPYDATA with dwData 1 (CP932, zero-terminated; bytes
// after the first zero are ignored).  It is journaled, then taken as typed: "\n" (or "\r", or
// "\r\n") is Enter, ESC (27) cancels the current command ("*キャンセル*"), BS (8) deletes the last
// typed character, other control characters are dropped.  A blank is an ordinary character (not
// Enter).  While acadsim is busy (an open, save or plot delay, or a dialog on screen) input is
// journaled at once and carried out, in order, when it is free again.  Before the windows exist
// input is journaled and dropped.
//
// Command line.  commandLine() is the prompt followed by the pending input; it is empty while
// acadsim is busy, before the windows exist and after the end.  history() holds completed lines
// only (prompt + answer, and messages); historyText() is what menu command 32781 puts on the
// clipboard: the lines joined by CR LF, without a final line end.  An Enter on an empty command
// prompt only adds the prompt line.  Command names may carry AutoCAD's "_" and "." prefixes.  A
// name made of ASCII letters, digits, "_" and "$" that is no command is a system variable (created
// with value 0 on first use); anything else is an unknown command.
//
// Drawings.  The engine opens at start the drawing given to the constructor, or else (and also
// when that one cannot be read) "Drawing1.dwg" of the program folder; an empty drawing of that
// name when the file is missing or unreadable.
// Opening replaces the current drawing (a single-document AutoCAD).  Saving writes DXF text.
// Typed paths may use "\" on every platform; relative paths are taken from the current drawing's
// folder; a drawing name without extension gets ".dwg".
//
// Faults (from Settings::faults):
// - startWithoutWindows: windowsExist() stays false for good; the engine otherwise runs.
// - noHistoryBox: hasHistoryBox() is false; shells leave the history box out of the command pane.
// - hungMainWindow: mainWindowHung() is true from the start; shells make the main window stop
//   answering messages.  The engine itself keeps working.
// - exitInCommand N: commands are counted as they are entered at the command prompt (every
//   non-empty line there: commands, variable names, unknown words).  When the Nth is entered its
//   line goes to the history and the program ends at once (ended() and endedByFault() true): the
//   command is not carried out, pending type-ahead is dropped, nothing is saved or plotted.
// - hangAtCommand N, hangForMs M: when the Nth command (counted as for exitInCommand) is entered,
//   it is carried out and then takeHang() answers M (0: for good) once; the shell makes the main
//   window (and, as one thread holds both, the text window) stop answering for that long.  The
//   engine itself keeps working.
// - refuseLimits: LIMITS refuses every upper right corner as it refuses one that is not above and
//   right of the lower left corner: "**無効な図面範囲です。**", the command ends, the limits unchanged.
// Delays.variableMs: a system variable's name entered at the command prompt is taken that much
// later; meanwhile the command line shows the command prompt alone and the history has no line of it.
// - refusedDrawings: fileopen of a drawing with one of these file names (no folder, any letter
//   case) answers "指定された図面ファイルが見つかりません。" and asks again, as for a missing file.
//   A file that is not DXF is refused the same way.
// - dialogDrawings: fileopen of a drawing with one of these file names first shows a modal dialog
//   owned by the main window ("図面ファイルは使用中です", "NAME は他のユーザーが使用中です。読み取り
//   専用で開きますか?", "はい(&Y)" and "いいえ(&N)"); meanwhile acadsim is busy (input waits).  Yes
//   opens the drawing, No leaves the current one and returns to the command prompt.
// - exitDrawings: fileopen of a drawing with one of these file names (one that would open) starts
//   the open as usual (the line in the history, busy for the open delay); when the open would
//   finish the program ends instead (ended() and endedByFault() true), the drawing not opened.
// - hangDrawings: the same, but when the open would finish takeHang() answers 0 (for good) once and
//   the engine stays busy for good (the command line empty, input journaled and kept as type-ahead,
//   no next event): the open never finishes.  A shell makes the main window stop answering as for
//   hangAtCommand.
// - failingDevices: a plot to one of these devices fails.  "y" to the last question skips the Save
//   dialog of PDF and DWF devices; after the plot delay the history gets "印刷に失敗しました。" and
//   the command prompt returns: no output file, no plot record, nothing in the plot journal.
// The journals are appended to, so a stand-in started again in the same folder (or with the same
// JournalDir) goes on with the records of the ones before it.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "acadsim/engine/drawing.h"
#include "acadsim/engine/journal.h"
#include "acadsim/engine/plotfile.h"
#include "acadsim/engine/settings.h"
#include "acadsim/engine/texts.h"

namespace acadsim {

enum class DialogKind {
    QuitQuestion,      // "Drawing1.dwg への変更を保存しますか?", owned by the main window
    FileDialogNotice,  // fileopen with FILEDIA 1: a message box owned by the main window
    SaveAs,            // PDF/DWF output: top-level "名前を付けて保存" with a file-name field
    OverwriteQuestion,  // top-level "名前を付けて保存": "FILE は既に存在します。上書きしますか?"
    DrawingInUse,  // the DialogOnOpen fault: modal, owned by the main window, Yes opens
};

struct Dialog {
    int id = 0;
    DialogKind kind = DialogKind::QuitQuestion;
    std::string title;
    std::string message;               // static text; empty for the Save dialog
    std::vector<std::string> buttons;  // captions ("Button" class), in tab order
    bool ownedByMain = false;          // owner: the main window; otherwise no owner
    bool modal = false;                // the main window is disabled while it is shown
    bool hasFileName = false;          // an "Edit" file-name field
    bool fileNameInCombo = false;      // ... inside a ComboBox
    std::string fileName;              // the field's text
};

class Engine {
public:
    static constexpr std::size_t kHistoryLimit = 5000;  // oldest lines are dropped beyond this
    static constexpr std::size_t kHistoryBoxLines = 3;

    // drawingToOpen: the drawing the program was started with (shell "open" of a .dwg);
    // none: programFolder/Drawing1.dwg.
    Engine(Settings settings, std::filesystem::path programFolder, std::int64_t nowMs,
           std::optional<std::filesystem::path> drawingToOpen = std::nullopt);

    // --- time --------------------------------------------------------------------------------
    void tick(std::int64_t nowMs);
    std::optional<std::int64_t> nextEventMs() const;

    // --- actions -----------------------------------------------------------------------------
    void input(std::string_view cp932, std::int64_t nowMs);
    // Presses a button of an open dialog by its caption; false when there is no such dialog or
    // button, or the dialog is not the one in front (a dialog under the overwrite question).
    bool pressButton(int dialogId, std::string_view caption, std::int64_t nowMs);
    // Sets the text of a dialog's file-name field; false when it has none.
    bool setFileName(int dialogId, std::string_view text);

    // --- what the shells show ----------------------------------------------------------------
    bool windowsExist() const { return windows_ && !ended_; }
    bool hasHistoryBox() const { return !settings_.faults.noHistoryBox; }
    bool mainWindowHung() const { return settings_.faults.hungMainWindow; }
    // The hang due after the command just entered: its length in milliseconds (0: for good), once.
    std::optional<int> takeHang() {
        std::optional<int> h = hangDue_;
        hangDue_.reset();
        return h;
    }
    bool ended() const { return ended_; }
    bool endedByFault() const { return endedByFault_; }
    bool busy() const { return work_ != Work::None || !dialogs_.empty(); }
    std::string mainWindowTitle() const;
    std::string textWindowTitle() const;
    std::string commandLine() const;
    const std::deque<std::string>& history() const { return history_; }
    std::string historyText() const;     // menu command 32781
    std::string historyBoxText() const;  // the last kHistoryBoxLines lines, CR LF between
    const std::vector<Dialog>& dialogs() const { return dialogs_; }
    std::uint64_t changeCount() const { return changes_; }

    // --- for tests and shells ----------------------------------------------------------------
    const Settings& settings() const { return settings_; }
    // A delay changed while the program runs (a save that does not come back from one drawing on).
    void setDelays(const Delays& delays) { settings_.delays = delays; }
    const Drawing& drawing() const { return drawing_; }
    bool drawingChanged() const { return changed_; }
    std::string variable(std::string_view name) const;  // as the variable prompt shows it
    const std::vector<PlotRecord>& plots() const { return plots_; }
    const Journal& journal() const { return journal_; }

private:
    // One line per command (clang-format would put each step on a line of its own).
    // clang-format off
    enum class Step {
        Command, Variable,
        OpenName, OpenShape, OpenFont,
        SaveName, SaveAsFormat, SaveAsName, SaveOverwrite,
        LayoutOption, LayoutSet,
        LimitsLower, LimitsUpper,
        PlotDetailed, PlotLayout, PlotDevice, PlotPaper, PlotUnits, PlotOrientation, PlotUpsideDown,
        PlotArea, PlotWindowLower, PlotWindowUpper, PlotScale, PlotOffset, PlotUseStyles, PlotStyle,
        PlotLineweights, PlotHide, PlotScaleLineweights, PlotPaperFirst, PlotHidePaper, PlotToFile,
        PlotFileName, PlotFileOverwrite, PlotSaveSettings, PlotProceed,
    };
    // clang-format on
    // Stuck: an open that never finishes (the hangDrawings fault); busy for good.
    enum class Work { None, Open, Save, Plot, Variable, Stuck };
    struct MissingFont {
        std::string style, file;
    };

    // input
    void feed(std::string_view utf8);
    void enter();
    void cancel();
    void answer(const std::string& a);
    std::string prompt() const;
    void addHistory(std::string line);
    void reject() { addHistory(kInvalidInput); }
    void bump() { ++changes_; }
    void endProgram(bool byFault);

    // work that takes time
    void startWork(Work w, int delayMs);
    void finishWork();

    // commands
    void command(const std::string& a);
    void variableAnswer(const std::string& a);
    void openAnswer(const std::string& a);
    void openFinished();
    void nextOpenPrompt();
    void saveAnswer(const std::string& a, bool saveAs);
    void saveTo(const std::filesystem::path& target);
    void saved();
    void layoutOptionAnswer(const std::string& a);
    // limits (engine_limits.cpp)
    void startLimits();
    std::string limitsPrompt() const;
    void limitsAnswer(const std::string& a);
    XY* limitsTarget(bool lower);
    std::optional<XY> limitsLower_;  // the lower corner given, set together with the upper one
    void listLayouts();
    bool makeCurrent(std::string_view layoutName);
    void plotAnswer(const std::string& a);
    void plotTargetAnswer(const std::string& a);
    void plotPaperAnswer(const std::string& a, const Layout& layout);
    void plotSheetAnswer(const std::string& a);
    void plotAreaAnswer(const std::string& a);
    void plotScaleAnswer(const std::string& a);
    void plotOffsetAnswer(const std::string& a);
    void plotStyleAnswer(const std::string& a);
    void plotStyleTableAnswer(const std::string& a);
    void plotOutputAnswer(const std::string& a);
    void keepPlotSettings();
    // A yes/no answer (empty: `fallback`) goes to `out` and leads to `next`; anything else is refused.
    void yesNoStep(const std::string& a, bool fallback, bool& out, Step next);
    // "?" at a name prompt: the heading, then each name in quotes.
    void listChoices(const char* heading, const std::vector<std::string>& names);
    void plotProceed();
    void plotted();
    void dialogButton(Dialog d, std::string_view caption);

    // helpers
    const GenerationTexts& texts() const { return textsFor(settings_.generation); }
    std::filesystem::path resolve(const std::string& typed) const;
    std::filesystem::path defaultSavePath() const;
    const Device* findDevice(std::string_view name) const;
    const Paper* findPaper(std::string_view name) const;
    bool fontAvailable(const std::string& file) const;
    bool shapeAvailable(const std::string& file) const;
    bool styleAvailable(std::string_view name) const;
    bool deviceFails() const;  // the plot device is one of the failingDevices fault
    Layout& plotLayout();
    std::string plotFileDefault() const;
    std::string outputExtension() const;
    int openDialog(Dialog d);
    void closeDialog(int id);

    Settings settings_;
    std::filesystem::path programFolder_;
    Journal journal_;
    std::int64_t now_ = 0;
    std::int64_t windowsAt_ = 0;
    bool windows_ = false;
    bool ended_ = false;
    bool endedByFault_ = false;
    std::uint64_t changes_ = 0;

    Drawing drawing_;
    bool changed_ = false;
    std::map<std::string, std::string> variables_;  // session variables, upper-case names

    std::deque<std::string> history_;
    std::string pending_;
    std::string typeAhead_;
    std::string slowLine_;  // a variable's name entered, taken after the variable delay
    Step step_ = Step::Command;
    int commandCount_ = 0;
    std::optional<int> hangDue_;

    Work work_ = Work::None;
    std::int64_t workUntil_ = 0;
    std::vector<Dialog> dialogs_;
    int nextDialogId_ = 1;
    int saveDialogCount_ = 0;

    // the command in hand
    std::string variable_;
    std::optional<Drawing> opening_;
    std::vector<std::string> missingShapes_;
    std::vector<MissingFont> missingFonts_;
    std::size_t openIndex_ = 0;
    std::filesystem::path saveTarget_;
    bool quitAfterSave_ = false;
    PlotChoice plot_;
    std::filesystem::path plotOutput_;

    std::vector<PlotRecord> plots_;
};

}  // namespace acadsim
