// The main window TMain as logic: program start and shutdown with the main settings, the six AutoCAD
// workers, the drawing tree, the plot buttons with their checks and run dispatch, and the other
// commands of the window.  The window layer (mainwin/win32) owns one MainLogic, implements the ports
// and calls the handlers below from its events, each inside the error dispatcher (desk/guarded.h).
//
//   MainLogic main(ports);
//   main.FormCreate(hwnd);          // WM_CREATE / after CreateWindow
//   main.FormShow();                // every show; the first one restores the settings
//   main.CommandLineDrop(args);     // after the first show
//   main.Ploter1BtnClick();         // ... events ...
//   if (main.FormCloseQuery()) { main.FormClose(); DestroyWindow(hwnd); }
//
// One run at a time: from the acquisition of AutoCAD to the end of a run (RunBatch, or CheckDrawings
// with its window) the plot buttons, "尺度",
// the button-set combo and "環境設定" are disabled, a press that arrives anyway does nothing, and
// FormCloseQuery refuses with a message.
#pragma once

#include "acad/acad_macro.h"
#include "acad/reacquire.h"
#include "companions/companion_port.h"
#include "companions/reply_handler.h"
#include "desk/desktop.h"
#include "desk/message_box.h"
#include "mainwin/archive_extractor.h"
#include "mainwin/drawing_list.h"
#include "mainwin/ports.h"
#include "mainwin/result_window.h"
#include "plot/ploter.h"
#include "plot/ports.h"
#include "plot/run_options.h"
#include "plot/run_record.h"
#include "scale/scale_check.h"
#include "scale/scale_set.h"
#include "store/main_settings.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mainwin {

inline constexpr int kPlotButtons = 4;
inline constexpr const char* kScaleCheckSection = "ScaleCheckFleld";
inline constexpr const char* kScaleSetSection = "ScaleSet";

// Everything the main window's logic talks to.  All must outlive the MainLogic.  The program fills
// in the services once; the main window adds its own view, tree and shell.
struct MainPorts {
    desk::Desktop* desk = nullptr;
    desk::MessageBoxUi* messageBoxes = nullptr;
    MainView* view = nullptr;
    TreeListener* treeView = nullptr;  // may be null
    ShellPort* shell = nullptr;
    ArchiveExtractor* archives = nullptr;  // null: the main window's own (MainArchiveExtractor)
    FolderDialogs* folderDialogs = nullptr;
    acad::ReacquireUi* reacquire = nullptr;
    plot::ScaleDialogsUi* scaleDialogs = nullptr;
    plot::PlottingWindowFactory* plottingWindows = nullptr;
    // The scale check window; null: "尺度" stays disabled.
    scale::ScaleTableUi* scaleTable = nullptr;
    // The progress window of the scale check; null: none, and no stop.
    acad::RunProgressFactory* runProgress = nullptr;
    // The result window after a run that did not plot everything; null: none.
    RunResultUi* runResults = nullptr;
    // The file dialogs of "一覧を保存..." and "一覧を読み込む..."; null: both do nothing.
    ListFileDialogs* listFileDialogs = nullptr;
};

// The outcome of a plot press, for tests and callers that want to know.
enum class PressResult {
    Started,  // AutoCAD was acquired and the run (RunBatch) went through; its messages, and the result
              // window when not everything came out, told the outcome
    Refused,  // a check failed and its message was shown (M1..M9), or M4 was cancelled
    Busy,     // a run was going on: nothing happened
};

// The run inputs from the controls and settings at the moment of the press.  Converts the layout
// adjust and then the DIMSCALE magnification (base::Error "'<text>' は浮動小数点数ではありません").
// `layoutBasePaper` is the size text of the selected layout base paper.
plot::PlotRunOptions collectRunOptions(std::vector<std::string> drawings, const store::MainControls& controls,
                                       const store::EnvironmentSettings& env,
                                       const std::string& layoutBasePaper, bool modifySave);

// The question about a broken run: `left` drawings it did not reach still exist, `gone` do not.
std::string resumeQuestion(const plot::RecordedRun& run, int left, int gone);

class MainLogic {
public:
    explicit MainLogic(const MainPorts& ports);
    ~MainLogic();
    MainLogic(const MainLogic&) = delete;
    MainLogic& operator=(const MainLogic&) = delete;

    // --- life of the window ----------------------------------------------------------------------
    // Creates the six workers, empties and recreates the temporary folder.  `mainWindow` owns the
    // message boxes and receives the companion's replies.
    void FormCreate(desk::Hwnd mainWindow);
    // Every show: LoadLayoutPapers; the first one restores the settings, loads the button profiles
    // and sets up the controls.
    void FormShow();
    // False, after a message, while a plot run lasts; true otherwise.
    bool FormCloseQuery();
    // Writes the main settings (one write), saves the four profiles when the settings window was
    // used, frees the workers.  Errors are shown and do not stop the rest.
    void FormClose();

    // Refills LayoutSizeComboBox from "plot.ini", keeping the selected paper by name.
    void LoadLayoutPapers();
    // Paths given on the command line: one drop (relative paths taken from the current folder).
    // Nothing without arguments.
    void CommandLineDrop(const std::vector<std::string>& args);

    // --- drawing tree ----------------------------------------------------------------------------
    // WM_DROPFILES with the dropped paths (whole, as DragQueryFile gives them).
    void DropFiles(const std::vector<std::string>& paths);
    void DeletePopClick();
    void ClearBtnClick();
    // "一覧を保存...": the drawings of the tree, in display order (DrawingList::listFilePaths), into
    // the file chosen in the Save dialog.  Drawings that the next start will have deleted from the
    // temporary folder are named after the save.
    void ListSaveClick();
    // "一覧を読み込む...": the Open dialog, then LoadListFile.
    void ListLoadClick();
    // The paths of a drawing list file join the tree as a drop does (folders, shortcuts, archives, the
    // kinds chosen), in the file's order, after the nodes already there.  A relative path is taken
    // from the file's folder.  Lines that name no file or folder are named in one message first.
    void LoadListFile(const std::filesystem::path& file);
    // The user selected a node in TreeView1.
    void TreeViewSelect(NodeId id) { list_.tree().select(id); }

    // --- buttons and menus -----------------------------------------------------------------------
    PressResult Ploter1BtnClick() { return PlotButtonClick(0); }
    PressResult Ploter2BtnClick() { return PlotButtonClick(1); }
    PressResult Ploter3BtnClick() { return PlotButtonClick(2); }
    PressResult Ploter4BtnClick() { return PlotButtonClick(3); }
    PressResult PlotButtonClick(int index);
    // "尺度": the checks and the acquisition of the scale check worker, then the scale check run,
    // which ends with the scale check window.
    PressResult ScaleCheckBitBtnClick();
    // The user picked entry `index` of BtnSetComboBox.
    void BtnSetComboBoxChange(int index);
    // Fills BtnSetComboBox with the button sets and selects the current one.
    void FillButtonSetCombo();
    void ModeOpenBitBtnClick();
    void ModelScalePrintCheckBoxClick();
    void LayoutScalePrintCheckBoxClick();
    void UnLzhFolderCheckBoxClick();
    void FolderFixSpeedButtonClick();
    // After the settings window closed: the papers and button sets again, the workers get the
    // AutoCAD path and arguments again, and the four profiles will be saved at close.
    void SettingsWindowClosed();
    // Opens help\Dravexhelp.html with the shell; the result is not checked.
    void HelpOpenClick();
    // "印刷の記録フォルダを開く": the folder of the runs' records (plot::recordFolder), made when it is
    // not there yet, opened with the shell.
    void RecordFolderOpenClick();
    // WM_COPYDATA: the companion's reply.  The window procedure returns the result.
    std::intptr_t OnCopyData(const std::string& bytes);

    // --- state for the other windows -------------------------------------------------------------
    store::MainSettings& settings() { return settings_; }
    const store::MainSettings& settings() const { return settings_; }
    plot::Ploter& ploter(int index) { return *ploters_.at(static_cast<std::size_t>(index)); }
    scale::ScaleCheck& scaleCheck() { return *scaleCheck_; }
    scale::ScaleSet& scaleSet() { return *scaleSet_; }
    DrawingList& drawings() { return list_; }
    MainArchiveExtractor& archives() { return ownArchives_; }
    const std::vector<std::string>& layoutPaperNames() const { return paperNames_; }
    const std::vector<std::string>& layoutPaperSizes() const { return paperSizes_; }
    const std::vector<std::string>& buttonSetNames() const { return buttonSets_; }
    companions::CompanionReplies& companionReplies() { return replies_; }
    // A press holds AutoCAD, or a run of any Ploter lasts.
    bool runInProgress() const;
    bool firstShown() const { return firstShown_; }
    bool settingsShown() const { return settingsShown_; }
    void setSettingsShown() { settingsShown_ = true; }
    desk::Hwnd mainWindow() const { return mainWindow_; }

    const std::filesystem::path& programFolder() const { return programFolder_; }
    const std::filesystem::path& settingsFile() const { return settingsFile_; }
    const std::filesystem::path& paperFile() const { return paperFile_; }
    const std::filesystem::path& temporaryFolder() const { return tempFolder_; }

private:
    // Names the set files that cannot be sets, once at the start.
    void tellUnusableSets();
    // The newest run's record when that run broke off (the program or the PC ended in its middle)
    // and left drawings it did not reach; its question is asked once the window shows.
    std::optional<std::filesystem::path> brokenRun() const;
    // Asks whether the drawings the broken run did not reach go back into the list; then the record is
    // ended as broken off, and the temporary folder emptied unless they came back.
    void askResume();
    class RunGuard;
    // A drop of any kind: the tree view told around it.
    void drop(const std::vector<std::string>& paths, DrawingList::DropOrder order);

    void pullControls();
    void showButtonProfiles();
    void loadButtonProfiles();
    void applyGroups();
    void setRunCommandsEnabled(bool enabled);
    desk::Answer message(const std::string& text, desk::Buttons buttons = desk::Buttons::Ok);
    bool basePaperMissing() const;

    desk::Desktop& desk_;
    desk::MessageBoxUi& boxes_;
    MainView& view_;
    MainArchiveExtractor ownArchives_;
    MainPorts ports_;
    DrawingList list_;
    companions::CompanionReplies replies_;
    companions::DesktopCompanion companion_;

    desk::Hwnd mainWindow_ = desk::kNullWindow;
    std::filesystem::path programFolder_;
    std::filesystem::path settingsFile_;
    std::filesystem::path paperFile_;
    std::filesystem::path tempFolder_;

    store::MainSettings settings_;
    std::vector<std::string> paperNames_;
    std::vector<std::string> paperSizes_;
    std::vector<std::string> buttonSets_;
    std::array<std::unique_ptr<plot::Ploter>, kPlotButtons> ploters_;
    std::unique_ptr<scale::ScaleSet> scaleSet_;
    std::unique_ptr<scale::ScaleCheck> scaleCheck_;

    bool firstShown_ = false;
    std::optional<std::filesystem::path> brokenRun_;
    bool askingResume_ = false;
    std::vector<std::string> commandLineLater_;  // given while the question was open
    bool settingsShown_ = false;
    bool running_ = false;
};

}  // namespace mainwin
