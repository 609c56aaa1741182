#include "mainwin/main_window.h"

#include "base/collate.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/utf8.h"
#include "desk/guarded.h"
#include "mainwin/list_file.h"
#include "mainwin/temporary_folder.h"
#include "mainwin/texts.h"
#include "plot/run_record.h"
#include "store/buttonsets.h"
#include "store/paperfile.h"
#include "store/set_files.h"
#include "store/texts.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <utility>

namespace mainwin {

namespace fs = std::filesystem;

namespace {

constexpr bool kSettingsReady = true;

acad::DialogValues dialogValues(const store::EnvironmentSettings& env) {
    return {env.acadCommandWait, env.fileDia, env.cmdDia, env.proxynotice};
}

// One name a line, indented; past kListMissingShown the rest only counted, so that the message box
// stays on the screen.
std::string namedLines(const std::vector<std::string>& names) {
    const std::size_t shown = std::min(names.size(), static_cast<std::size_t>(kListMissingShown));
    std::string text;
    for (std::size_t i = 0; i < shown; ++i) text += (i ? "\r\n    " : "    ") + names[i];
    if (names.size() > shown)
        text +=
            "\r\n    " + std::string(kListMoreStart) + std::to_string(names.size() - shown) + kListMoreEnd;
    return text;
}

bool isFileOrFolder(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    return !ec && (fs::is_regular_file(status) || fs::is_directory(status));
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isBelow(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && isSeparator(path[folder.size()]) &&
           base::startsWithNoCase(path, folder);
}

}  // namespace

plot::PlotRunOptions collectRunOptions(std::vector<std::string> drawings, const store::MainControls& c,
                                       const store::EnvironmentSettings& env,
                                       const std::string& layoutBasePaper, bool modifySave) {
    plot::PlotRunOptions o;
    o.drawings = std::move(drawings);
    o.printArea = c.printArea;
    o.printMode = c.printMode;
    o.scaleCalc = c.scaleCalc;
    o.dialogs = dialogValues(env);
    o.closeAcad = env.acadClose;
    o.modelScalePrint = c.modelScalePrint;
    o.layoutPaperFit = c.layoutScalePrint;
    o.layoutBasePaperSize = layoutBasePaper;
    o.layoutAdjust = base::parseFloat(c.layoutAdjust);  // before the magnification
    o.modifySave = modifySave;
    o.dimMagnification = base::parseFloat(c.dimMag);
    o.fileSort = c.fileSort;
    o.psltscaleToOne = env.psltscale;
    o.scaleWarning = env.scaleWarning;
    o.fitOffsetZero = env.fitOffset00;
    o.fontControl = c.fontControl;
    o.replacementFont = c.replaceFont;
    o.dynStop = env.dynStop;
    o.continueOnError = env.continueOnError;
    o.stepWaitSeconds = env.stepWait;
    o.dialogAnswerWaitSeconds = env.dialogAnswerWait;
    o.restartLimit = env.restartLimit;
    o.startWaitSeconds = env.startWait;
    return o;
}

// Marks a press that holds AutoCAD: the commands that would start a second run or replace the
// objects of this one are switched off until it ends, also when it ends with an error.
class MainLogic::RunGuard {
public:
    explicit RunGuard(MainLogic& logic) : logic_(logic) {
        logic_.running_ = true;
        logic_.setRunCommandsEnabled(false);
    }
    ~RunGuard() {
        logic_.running_ = false;
        logic_.setRunCommandsEnabled(true);
    }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

private:
    MainLogic& logic_;
};

MainLogic::MainLogic(const MainPorts& ports)
    : desk_(*ports.desk),
      boxes_(*ports.messageBoxes),
      view_(*ports.view),
      ownArchives_(*ports.messageBoxes, ports.folderDialogs,
                   ArchiveHost{[this] { return tempFolder_; }, [this] { return settings_.fixArchiveOpenDir; },
                               [this] { FolderFixSpeedButtonClick(); }, [this] { return mainWindow_; }}),
      ports_(ports),
      list_(*ports.messageBoxes, *ports.shell, ports.archives ? *ports.archives : ownArchives_,
            [this] { return mainWindow_; }),
      companion_(*ports.desk, replies_) {
    list_.tree().setListener(ports.treeView);
}

MainLogic::~MainLogic() = default;

// --- life of the window ------------------------------------------------------------------------

void MainLogic::FormCreate(desk::Hwnd mainWindow) {
    firstShown_ = false;
    mainWindow_ = mainWindow;
    programFolder_ = desk_.programFolder();
    settingsFile_ = programFolder_ / store::kMainSettingsFileName;
    paperFile_ = store::paperFilePath(programFolder_);
    tempFolder_ = programFolder_ / kTemporaryFolderName;

    plot::PlotPorts plotPorts{ports_.scaleDialogs, ports_.plottingWindows, &companion_, mainWindow};
    for (int i = 0; i < kPlotButtons; ++i)
        ploters_[static_cast<std::size_t>(i)] = std::make_unique<plot::Ploter>(
            desk_, boxes_, plotPorts, settingsFile_, store::kButtonSetSections[i]);
    scaleSet_ = std::make_unique<scale::ScaleSet>(desk_, boxes_, settingsFile_, kScaleSetSection);
    scaleCheck_ = std::make_unique<scale::ScaleCheck>(desk_, boxes_, settingsFile_, kScaleCheckSection,
                                                      ports_.scaleTable, scaleSet_.get());
    for (auto& p : ploters_) p->SetOwner(mainWindow);
    scaleCheck_->SetOwner(mainWindow);
    scaleSet_->SetOwner(mainWindow);

    // Drawings of a broken run that came from archives stay where they were unpacked until the user
    // has said whether they go back into the list.
    brokenRun_ = brokenRun();
    if (!brokenRun_) resetTemporaryFolder(tempFolder_);
    settingsShown_ = false;
}

void MainLogic::FormShow() {
    LoadLayoutPapers();
    if (firstShown_) return;
    firstShown_ = true;

    settings_ = store::readMainSettings(settingsFile_);
    // A set name from the file that is no file of the set folder ("..\x", "C:\x") would load and
    // save profiles elsewhere: the template set stands in.
    if (!store::isSetFileName(settings_.currentBtnSet))
        settings_.currentBtnSet = store::MainSettings{}.currentBtnSet;
    view_.setBounds(settings_.bounds);
    ports_.desk->setAnswerBound(settings_.env.acadAnswerWait * 1000);
    for (auto& p : ploters_) p->SetAcadPath(settings_.env.acadExePath);
    scaleCheck_->SetAcadPath(settings_.env.acadExePath);
    scaleSet_->SetAcadPath(settings_.env.acadExePath);
    for (auto& p : ploters_) p->SetAcadArgs(settings_.env.acadArg);
    scaleCheck_->SetAcadArgs(settings_.env.acadArg);
    scaleSet_->SetAcadArgs(settings_.env.acadArg);
    settings_.controls.layoutSizeIndex =
        store::comboIndex(settings_.controls.layoutSizeIndex, static_cast<int>(paperNames_.size()));
    view_.showControls(settings_.controls);
    view_.setOptionsPanel(settings_.modeVisible,
                          settings_.modeVisible ? kModeCloseCaption : kModeOpenCaption);
    view_.setFolderFixHint(settings_.fixArchiveOpenDir);

    list_.resetIconCache();
    view_.setDrawingCount(0);

    loadButtonProfiles();
    showButtonProfiles();
    applyGroups();
    FillButtonSetCombo();
    setRunCommandsEnabled(true);
    tellUnusableSets();
    // Said now, not first when the settings fail to save at exit.
    if (!base::canCreateFilesIn(programFolder_))
        message(kProgramFolderReadOnlyStart + base::pathToUtf8(programFolder_) + kProgramFolderReadOnlyEnd);
    askResume();
}

std::string resumeQuestion(const plot::RecordedRun& run, int left, int gone) {
    // The start to the minute: "2026/12/17 20:30".
    const std::string start = plot::recordTimeText(run.start).substr(0, 16);
    std::string text = kResumeStart + start + "、" + std::to_string(run.drawings.size()) + kResumeDrawingsOf +
                       std::to_string(run.drawingsPlotted()) + kResumePlotted + std::to_string(left) +
                       kResumeEnd;
    if (gone > 0) text += kResumeGoneStart + std::to_string(gone) + kResumeGoneEnd;
    return text;
}

std::optional<fs::path> MainLogic::brokenRun() const {
    std::optional<fs::path> file = plot::newestRecord(plot::recordFolder(settingsFile_));
    if (!file) return std::nullopt;
    std::optional<plot::RecordedRun> run = plot::readRecord(*file);
    if (!run || !run->broken()) return std::nullopt;
    return file;
}

void MainLogic::askResume() {
    if (!brokenRun_) return;
    const fs::path file = *std::exchange(brokenRun_, std::nullopt);
    bool resumed = false;
    if (std::optional<plot::RecordedRun> run = plot::readRecord(file)) {
        std::vector<std::string> left;
        int gone = 0;
        for (const std::string& path : run->notReached()) {
            std::error_code ec;
            if (fs::is_regular_file(base::pathFromUtf8(path), ec)) left.push_back(path);
            else ++gone;
        }
        std::string inHand;
        for (const plot::RecordedDrawing& d : run->drawings)
            if (d.state == plot::DrawingState::kInHand) inHand = d.path;
        if (!left.empty()) {
            askingResume_ = true;
            resumed = message(resumeQuestion(*run, static_cast<int>(left.size()), gone),
                              desk::Buttons::YesNo) == desk::Answer::Yes;
            askingResume_ = false;
        }
        if (resumed) {
            drop(left, DrawingList::DropOrder::AsGiven);  // in the run's order
            // The drawing the run broke on is marked where the list shows it.
            for (NodeId id : list_.tree().displayOrder())
                if (const TreeNode* n = list_.tree().node(id); n && !inHand.empty() && n->path == inHand) {
                    list_.tree().setText(id, n->text + kResumeInHandMark);
                    list_.tree().select(id);
                    break;
                }
        }
    }
    // Asked once: the record ends as broken off.
    desk::runGuarded(boxes_, mainWindow_, kApplicationTitle, [&] { plot::endBrokenRecord(file); });
    if (!resumed) resetTemporaryFolder(tempFolder_);
    if (!commandLineLater_.empty()) CommandLineDrop(std::exchange(commandLineLater_, {}));
}

void MainLogic::tellUnusableSets() {
    std::string names;
    for (const std::string& name : store::ListButtonSets(programFolder_))
        if (!store::setNameProblem(name).empty() && !base::equalsNoCase(name, "base"))
            names += "    " + name + ".ini\r\n";
    if (!names.empty()) message(kUnusableSetsStart + names + kUnusableSetsEnd);
}

bool MainLogic::FormCloseQuery() {
    if (runInProgress()) {
        message(kCloseDuringRunText);
        return false;
    }
    return true;
}

void MainLogic::FormClose() {
    // Each step goes on when an earlier one failed: the user is told, and nothing else is lost.
    if (firstShown_) {
        desk::runGuarded(boxes_, mainWindow_, kApplicationTitle, [&] {
            pullControls();
            settings_.bounds = view_.bounds();
            store::writeMainSettings(settingsFile_, settings_);
        });
    }
    if (settingsShown_ && ploters_[0]) {
        desk::runGuarded(boxes_, mainWindow_, kApplicationTitle, [&] {
            for (auto& p : ploters_) p->SaveProfile(settings_.currentBtnSet);
        });
    }
    for (auto& p : ploters_) p.reset();
    // Both store their macro in the main settings file as they go.
    scaleCheck_.reset();
    scaleSet_.reset();
}

void MainLogic::LoadLayoutPapers() {
    pullControls();
    int selected = settings_.controls.layoutSizeIndex;
    std::string remembered;
    bool hadSelection = selected >= 0 && selected < static_cast<int>(paperNames_.size());
    if (hadSelection) remembered = paperNames_[static_cast<std::size_t>(selected)];

    paperNames_.clear();
    paperSizes_.clear();
    for (const store::PaperDefinition& d : store::readPaperDefinitions(base::ProfileFile(paperFile_))) {
        paperNames_.push_back(d.name);
        paperSizes_.push_back(d.size);
    }
    int index = -1;
    if (hadSelection) {
        for (std::size_t i = 0; i < paperNames_.size(); ++i) {
            if (base::equalsNoCase(paperNames_[i], remembered)) {
                index = static_cast<int>(i);
                break;
            }
        }
    }
    settings_.controls.layoutSizeIndex = index;
    view_.setLayoutPapers(paperNames_, index);
}

void MainLogic::CommandLineDrop(const std::vector<std::string>& args) {
    if (args.empty()) return;
    // Archives it names are unpacked into the temporary folder, which waits for the question.
    if (askingResume_ || brokenRun_) {
        commandLineLater_.insert(commandLineLater_.end(), args.begin(), args.end());
        return;
    }
    std::vector<std::string> paths;
    for (const std::string& a : args) {
        std::error_code ec;
        fs::path p = fs::absolute(base::pathFromUtf8(a), ec);
        paths.push_back(ec ? a : base::pathToUtf8(p));
    }
    DropFiles(paths);
}

// --- drawing tree -----------------------------------------------------------------------------

void MainLogic::DropFiles(const std::vector<std::string>& paths) {
    drop(paths, DrawingList::DropOrder::ByName);
}

void MainLogic::drop(const std::vector<std::string>& paths, DrawingList::DropOrder order) {
    pullControls();
    struct Fill {
        TreeListener* view;
        explicit Fill(TreeListener* v) : view(v) {
            if (view) view->fillStarts();
        }
        ~Fill() {
            if (view) view->fillEnds();
        }
        Fill(const Fill&) = delete;
        Fill& operator=(const Fill&) = delete;
    } fill(ports_.treeView);
    view_.setDrawingCount(list_.DropFiles(paths, settings_.controls, order));
}

void MainLogic::ListSaveClick() {
    if (!ports_.listFileDialogs) return;
    const std::vector<std::string> paths = list_.listFilePaths();
    if (paths.empty()) {
        message(kListNothingToSaveText);
        return;
    }
    std::optional<fs::path> file = ports_.listFileDialogs->AskListFileToSave(mainWindow_);
    if (!file) return;
    if (!desk::runGuarded(boxes_, mainWindow_, kApplicationTitle, [&] { writeListFile(*file, paths); }))
        return;
    std::vector<std::string> temporary;
    const std::string tempFolder = base::pathToUtf8(tempFolder_);
    for (const std::string& path : paths)
        if (isBelow(path, tempFolder)) temporary.push_back(path);
    if (!temporary.empty()) message(kListTemporaryStart + namedLines(temporary) + kListTemporaryEnd);
}

void MainLogic::ListLoadClick() {
    if (!ports_.listFileDialogs) return;
    if (std::optional<fs::path> file = ports_.listFileDialogs->AskListFileToLoad(mainWindow_))
        LoadListFile(*file);
}

void MainLogic::LoadListFile(const fs::path& file) {
    std::vector<std::string> lines;
    if (!desk::runGuarded(boxes_, mainWindow_, kApplicationTitle, [&] { lines = readListFile(file); }))
        return;
    if (lines.empty()) {
        message(kListFileEmptyText);
        return;
    }
    const fs::path folder = file.parent_path();
    std::vector<std::string> found;
    std::vector<std::string> missing;
    for (const std::string& line : lines) {
        fs::path path = base::pathFromUtf8(line);
        if (path.is_relative()) path = (folder / path).lexically_normal();
        if (isFileOrFolder(path)) found.push_back(base::pathToUtf8(path));
        else missing.push_back(line);
    }
    if (!missing.empty())
        message(kListMissingStart + std::to_string(missing.size()) + kListMissingMiddle +
                namedLines(missing));
    if (!found.empty()) drop(found, DrawingList::DropOrder::AsGiven);
}

void MainLogic::DeletePopClick() { view_.setDrawingCount(list_.DeletePopClick()); }

void MainLogic::ClearBtnClick() { view_.setDrawingCount(list_.ClearBtnClick()); }

// --- plot buttons -------------------------------------------------------------------------------

bool MainLogic::runInProgress() const { return running_ || plot::Ploter::RunInProgress(); }

bool MainLogic::basePaperMissing() const {
    const store::MainControls& c = settings_.controls;
    int index = c.layoutSizeIndex;
    if (index < 0 || index >= static_cast<int>(paperSizes_.size())) return true;
    return c.layoutScalePrint && paperSizes_[static_cast<std::size_t>(index)] == store::kNoPaperSize;
}

PressResult MainLogic::PlotButtonClick(int index) {
    if (index < 0 || index >= kPlotButtons || !ploters_[static_cast<std::size_t>(index)])
        return PressResult::Refused;
    if (runInProgress()) return PressResult::Busy;
    pullControls();
    const store::MainControls& c = settings_.controls;
    plot::Ploter& button = ploter(index);

    list_.BuildDrawingList(c);
    if (list_.drawingList().empty()) {
        message(kM1NoDrawingsText);
        return PressResult::Refused;
    }
    if ((c.modelScalePrint || c.layoutScalePrint) && button.PaperSize() == store::kNoPaperSize) {
        message(kM2PaperSizeUnsetText);
        return PressResult::Refused;
    }
    bool modifySave = false;
    auto askSave = [&] {
        if (!c.modifySave) return true;
        desk::Answer a = message(kM4ModifySaveQuestion, desk::Buttons::YesNoCancel);
        if (a == desk::Answer::Cancel) return false;
        modifySave = a == desk::Answer::Yes;
        return true;
    };
    // Button No.4 asks the save question before the base paper check.
    const bool saveQuestionFirst = index == 3;
    if (saveQuestionFirst && !askSave()) return PressResult::Refused;
    if (basePaperMissing()) {
        message(kM3BasePaperUnsetText);
        return PressResult::Refused;
    }
    if (!saveQuestionFirst && !askSave()) return PressResult::Refused;

    RunGuard guard(*this);
    switch (acad::acquireAcad(button, settings_.env.startWait, *ports_.reacquire, mainWindow_)) {
        case acad::Acquisition::Attached: break;
        case acad::Acquisition::ForeignAcad: message(kM5CloseAcadText); return PressResult::Refused;
        case acad::Acquisition::Cancelled: message(kM6PlotCancelledText); return PressResult::Refused;
        case acad::Acquisition::NotRecognised: message(kM7NotRecognisedText); return PressResult::Refused;
    }
    const std::string& basePaper = paperSizes_[static_cast<std::size_t>(c.layoutSizeIndex)];
    plot::PlotRunOptions options =
        collectRunOptions(list_.drawingList(), c, settings_.env, basePaper, modifySave);
    plot::RunState state = button.RunBatch(options);
    if (!state.result.clean() && ports_.runResults)
        ports_.runResults->ShowRunResult(mainWindow_, state.result, settingsFile_);
    return PressResult::Started;
}

PressResult MainLogic::ScaleCheckBitBtnClick() {
    if (!scaleCheck_) return PressResult::Refused;
    if (runInProgress()) return PressResult::Busy;
    pullControls();
    list_.BuildDrawingList(settings_.controls);
    if (list_.drawingList().empty()) {
        message(kM8NoDrawingsText);
        return PressResult::Refused;
    }
    RunGuard guard(*this);
    switch (acad::acquireAcad(*scaleCheck_, settings_.env.startWait, *ports_.reacquire, mainWindow_)) {
        case acad::Acquisition::Attached: break;
        case acad::Acquisition::ForeignAcad: message(kM5CloseAcadText); return PressResult::Refused;
        case acad::Acquisition::Cancelled: message(kM9ScaleCheckCancelledText); return PressResult::Refused;
        case acad::Acquisition::NotRecognised: message(kM7NotRecognisedText); return PressResult::Refused;
    }
    const store::EnvironmentSettings& env = settings_.env;
    scaleCheck_->CheckDrawings(list_.drawingList(), dialogValues(env), ports_.runProgress);
    return PressResult::Started;
}

// --- the other commands -------------------------------------------------------------------------

void MainLogic::FillButtonSetCombo() {
    buttonSets_ = store::ListButtonSets(programFolder_);
    // A set whose name would not come back from the settings file cannot stay the current set: it
    // is not offered (the start names it).
    std::erase_if(buttonSets_, [](const std::string& name) { return !store::setNameProblem(name).empty(); });
    base::sortCollated(buttonSets_);
    int selected = -1;
    for (std::size_t i = 0; i < buttonSets_.size(); ++i) {
        if (base::equalsNoCase(buttonSets_[i], settings_.currentBtnSet)) {
            selected = static_cast<int>(i);
            break;
        }
    }
    view_.setButtonSets(buttonSets_, selected);
}

void MainLogic::BtnSetComboBoxChange(int index) {
    if (runInProgress()) return;
    if (index < 0 || index >= static_cast<int>(buttonSets_.size())) return;
    settings_.currentBtnSet = buttonSets_[static_cast<std::size_t>(index)];
    loadButtonProfiles();
    showButtonProfiles();
}

void MainLogic::ModeOpenBitBtnClick() {
    base::WindowBounds b = view_.bounds();
    if (settings_.modeVisible) {
        b.height -= kOptionsPanelHeight;
        view_.setBounds(b);
        settings_.modeVisible = false;
        view_.setOptionsPanel(false, kModeOpenCaption);
    } else {
        b.height += kOptionsPanelHeight;
        view_.setBounds(b);
        settings_.modeVisible = true;
        view_.setOptionsPanel(true, kModeCloseCaption);
    }
}

void MainLogic::ModelScalePrintCheckBoxClick() {
    pullControls();
    view_.setGroupEnabled(ControlGroup::ModelScale, settings_.controls.modelScalePrint);
}

void MainLogic::LayoutScalePrintCheckBoxClick() {
    pullControls();
    view_.setGroupEnabled(ControlGroup::LayoutScale, settings_.controls.layoutScalePrint);
}

void MainLogic::UnLzhFolderCheckBoxClick() {
    pullControls();
    view_.setGroupEnabled(ControlGroup::FixedFolder, settings_.controls.unLzhFolder);
}

void MainLogic::FolderFixSpeedButtonClick() {
    std::error_code ec;
    std::string folder = fs::is_directory(base::pathFromUtf8(settings_.fixArchiveOpenDir), ec)
                             ? settings_.fixArchiveOpenDir
                             : std::string(kMyComputer);
    if (ports_.folderDialogs)
        ports_.folderDialogs->BrowseForFolder(mainWindow_, kFixedFolderBrowseTitle, kMyComputer, folder);
    settings_.fixArchiveOpenDir = folder;
    view_.setFolderFixHint(folder);
}

void MainLogic::SettingsWindowClosed() {
    LoadLayoutPapers();
    FillButtonSetCombo();
    for (auto& p : ploters_) {
        p->SetAcadPath(settings_.env.acadExePath);
        p->SetAcadArgs(settings_.env.acadArg);
    }
    for (acad::AcadMacro* w : std::initializer_list<acad::AcadMacro*>{scaleCheck_.get(), scaleSet_.get()}) {
        w->SetAcadPath(settings_.env.acadExePath);
        w->SetAcadArgs(settings_.env.acadArg);
    }
    showButtonProfiles();
    settingsShown_ = true;
}

void MainLogic::HelpOpenClick() {
    desk_.shellOpen(mainWindow_, base::pathToUtf8(programFolder_ / kHelpFolderName / kHelpFileName),
                    kShellVerbOpen);
}

void MainLogic::RecordFolderOpenClick() {
    const fs::path folder = plot::recordFolder(settingsFile_);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        message(kRecordFolderCannotCreate + base::pathToUtf8(folder));
        return;
    }
    if (!desk_.shellOpen(mainWindow_, base::pathToUtf8(folder), kShellVerbOpen))
        message(kRecordFolderCannotOpen + base::pathToUtf8(folder));
}

std::intptr_t MainLogic::OnCopyData(const std::string& bytes) { return replies_.onCopyData(bytes); }

// --- helpers ------------------------------------------------------------------------------------

void MainLogic::pullControls() {
    // Before the first show the controls hold nothing yet: the settings are the truth.
    if (firstShown_) settings_.controls = view_.readControls();
}

void MainLogic::loadButtonProfiles() {
    for (auto& p : ploters_) p->LoadProfile(settings_.currentBtnSet);
}

void MainLogic::showButtonProfiles() {
    for (int i = 0; i < kPlotButtons; ++i) {
        const plot::Ploter& p = *ploters_[static_cast<std::size_t>(i)];
        view_.setPlotButton(i, p.UserName(), p.Available());
    }
}

void MainLogic::applyGroups() {
    view_.setGroupEnabled(ControlGroup::ModelScale, settings_.controls.modelScalePrint);
    view_.setGroupEnabled(ControlGroup::LayoutScale, settings_.controls.layoutScalePrint);
    view_.setGroupEnabled(ControlGroup::FixedFolder, settings_.controls.unLzhFolder);
}

void MainLogic::setRunCommandsEnabled(bool enabled) {
    view_.setCommandEnabled(MainCommand::Plot1, enabled);
    view_.setCommandEnabled(MainCommand::Plot2, enabled);
    view_.setCommandEnabled(MainCommand::Plot3, enabled);
    view_.setCommandEnabled(MainCommand::Plot4, enabled);
    view_.setCommandEnabled(MainCommand::ButtonSetCombo, enabled);
    view_.setCommandEnabled(MainCommand::ScaleCheck, enabled && ports_.scaleTable);
    view_.setCommandEnabled(MainCommand::Settings, enabled && kSettingsReady);
}

desk::Answer MainLogic::message(const std::string& text, desk::Buttons buttons) {
    return boxes_.show(mainWindow_, kMessageCaption, text, buttons);
}

}  // namespace mainwin
