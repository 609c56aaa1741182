// The main window's life (start, first show, close) and its commands, on the fake view.
#include "fixture.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <utility>

#include "base/cp932.h"
#include "base/files.h"
#include "lzh_writer.h"
#include "plot/run_record.h"

namespace mainwin::test {
namespace {

using Life = MainTest;

TEST_F(Life, FirstStartWithoutSettingsShowsTheDefaultsAndCloseWritesThem) {
    std::string baseIni = base::readFileBytes(dir / "BottonSets" / "base.ini").value();
    MainLogic& m = start();

    EXPECT_EQ(view.controls, store::MainControls{}) << "every control as its key's default";
    EXPECT_EQ(view.windowBounds, (base::WindowBounds{114, 194, 505, 618}));
    EXPECT_TRUE(view.panelVisible);
    EXPECT_EQ(view.modeCaption, "閉じる");
    EXPECT_EQ(view.drawingCount, 0);
    EXPECT_EQ(view.folderFixHint, "ﾏｲ ｺﾝﾋﾟｭｰﾀ");
    EXPECT_EQ(view.papers, (std::vector<std::string>{"A3", "A4"}));
    EXPECT_EQ(view.controls.layoutSizeIndex, 0);
    // The shipped set's four buttons.
    EXPECT_EQ(view.buttons[0].caption, "A3 プリンタ");
    EXPECT_EQ(view.buttons[3].caption, "A1 プロッタ");
    for (const auto& b : view.buttons) EXPECT_TRUE(b.visible);
    // Only base.ini in BottonSets: nothing listed, nothing selected.
    EXPECT_TRUE(view.buttonSets.empty());
    EXPECT_EQ(view.buttonSetSelected, -1);
    EXPECT_FALSE(view.groups.at(ControlGroup::ModelScale));
    EXPECT_FALSE(view.groups.at(ControlGroup::LayoutScale));
    EXPECT_FALSE(view.groups.at(ControlGroup::FixedFolder));
    EXPECT_TRUE(view.commands.at(MainCommand::Plot1));
    EXPECT_TRUE(view.commands.at(MainCommand::ButtonSetCombo));
    EXPECT_FALSE(view.commands.at(MainCommand::ScaleCheck)) << "comes with the scale check window";
    EXPECT_TRUE(view.commands.at(MainCommand::Settings));
    for (int i = 0; i < kPlotButtons; ++i) EXPECT_EQ(m.ploter(i).GetAcadPath(), "None");
    EXPECT_EQ(m.scaleCheck().GetAcadPath(), "None");
    EXPECT_EQ(m.scaleSet().GetAcadPath(), "None");
    EXPECT_FALSE(fs::exists(dir / "dravex20.ini"));

    ASSERT_TRUE(m.FormCloseQuery());
    m.FormClose();
    base::ProfileFile ini(dir / "dravex20.ini");
    EXPECT_TRUE(ini.hasKey("MainWindow", "AcadExePath"));
    EXPECT_EQ(ini.readString("MainWindow", "AcadExePath", "x"), "");
    EXPECT_EQ(ini.readString("MainWindow", "CurrentBtnSet", ""), "Base");
    EXPECT_EQ(ini.readString("MainWindow", "ModeVisible", ""), "1");
    EXPECT_EQ(ini.readString("ScaleCheckFleld", "MACRO_LINES", ""), "0")
        << "the scale workers store their macros";
    EXPECT_EQ(ini.readString("ScaleSet", "MACRO_LINES", ""), "0");
    EXPECT_EQ(base::readFileBytes(dir / "BottonSets" / "base.ini").value(), baseIni)
        << "settings window never shown";
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Life, FirstStartWithTheShippedSettingsFileStillWritesTheDefaults) {
    // The program folder ships dravex20.ini with the stored macros only.
    fs::copy_file(fs::path(DV_DIST) / "dravex20.ini", dir / "dravex20.ini");
    MainLogic& m = start();
    EXPECT_EQ(view.controls, store::MainControls{});
    EXPECT_EQ(view.windowBounds, (base::WindowBounds{114, 194, 505, 618}));

    ASSERT_TRUE(m.FormCloseQuery());
    m.FormClose();
    base::ProfileFile ini(dir / "dravex20.ini");
    EXPECT_EQ(ini.readString("MainWindow", "CurrentBtnSet", ""), "Base");
    EXPECT_EQ(ini.readInteger("MainWindow", "Height", -1), 618);
    EXPECT_EQ(ini.readInteger("MainWindow", "AcadCommandWait", -1), 100);
    EXPECT_EQ(ini.readString("PageSize", "MACRO4", ""), "#GETPAGESIZE") << "the shipped macro stays";
}

TEST_F(Life, StoredSettingsAreAppliedAtTheFirstShowOnly) {
    writeSettings("ModeVisible", "0");
    writeSettings("Height", "400");
    writeSettings("FileSort", "7");
    writeSettings("PrintArea", "-3");
    writeSettings("LayoutSizeIndex", "1");
    writeSettings("ModelScalePrint", "1");
    writeSettings("UNLZHFOLDER", "1");
    writeSettings("AcadExePath", "C:\\acad\\acad.exe");
    writeSettings("AcadArg", "/p dravex");
    writeSettings("FIXARCHIVEOPENDIR", "D:\\kept");
    writeSettings("AcadAnswerWait", "45");
    MainLogic& m = start();

    EXPECT_FALSE(view.panelVisible);
    EXPECT_EQ(view.modeCaption, "開く");
    EXPECT_EQ(view.windowBounds.height, 400) << "the height as stored";
    EXPECT_EQ(view.controls.fileSort, store::FileSort::AsListed) << "\"選択順\"";
    EXPECT_EQ(view.controls.printArea, store::PrintArea::None);
    EXPECT_EQ(view.controls.layoutSizeIndex, 1);
    EXPECT_TRUE(view.groups.at(ControlGroup::ModelScale));
    EXPECT_FALSE(view.groups.at(ControlGroup::LayoutScale));
    EXPECT_TRUE(view.groups.at(ControlGroup::FixedFolder));
    EXPECT_EQ(view.folderFixHint, "D:\\kept");
    for (acad::KvControl* w :
         {static_cast<acad::KvControl*>(&m.ploter(0)), static_cast<acad::KvControl*>(&m.ploter(3)),
          static_cast<acad::KvControl*>(&m.scaleCheck()), static_cast<acad::KvControl*>(&m.scaleSet())}) {
        EXPECT_EQ(w->GetAcadPath(), "C:\\acad\\acad.exe");
        EXPECT_EQ(w->GetAcadArgs(), "/p dravex");
    }
    EXPECT_EQ(desk.answerBound(), 45000) << "what AutoCAD is sent is bounded as stored";

    // A later show only refills the papers; the user's values stay.
    view.controls.fileSort = store::FileSort::Ascending;
    writeSettings("FileSort", "1");
    m.FormShow();
    EXPECT_EQ(view.showControlsCalls, 1);
    EXPECT_EQ(view.controls.fileSort, store::FileSort::Ascending);

    // A stored paper index that has no entry leaves the combo without a selection.
    logic.reset();
    writeSettings("LayoutSizeIndex", "2");
    start();
    EXPECT_EQ(view.controls.layoutSizeIndex, -1);
}

TEST_F(Life, CloseWritesWhatTheUserChangedAndTheProfilesOnlyAfterTheSettingsWindow) {
    MainLogic& m = start();
    view.controls.dimMag = "2.5";
    view.controls.getChildFolder = true;
    view.controls.layoutSizeIndex = 1;
    view.windowBounds = {1, 2, 505, 618};
    m.ModeOpenBitBtnClick();
    m.scaleCheck().MacroLines() = {"LIMMIN", "#ENTER"};
    m.FormClose();

    store::MainSettings s = store::readMainSettings(dir / "dravex20.ini");
    EXPECT_EQ(s.controls.dimMag, "2.5");
    EXPECT_TRUE(s.controls.getChildFolder);
    EXPECT_EQ(s.controls.layoutSizeIndex, 1);
    EXPECT_EQ(s.bounds, (base::WindowBounds{1, 2, 505, 618 - 293}));
    EXPECT_FALSE(s.modeVisible);
    base::ProfileFile ini(dir / "dravex20.ini");
    EXPECT_EQ(ini.readString("ScaleCheckFleld", "MACRO1", ""), "#ENTER");

    // Next run: the settings window was used, so the four profiles go into the current set.
    logic.reset();
    MainLogic& again = start();
    again.ploter(1).SetUserName("変更後");
    again.SettingsWindowClosed();
    EXPECT_EQ(view.buttons[1].caption, "変更後");
    again.FormClose();
    base::ProfileFile set(dir / "BottonSets" / "base.ini");
    EXPECT_EQ(set.readString("Ploter2Fleld", "USERNAME", ""), "変更後");
    EXPECT_EQ(set.readString("Ploter4Fleld", "USERNAME", ""), "A1 プロッタ");
}

TEST_F(Life, AFailedWriteAtCloseIsShownAndTheRestStillHappens) {
    MainLogic& m = start();
    m.SettingsWindowClosed();
    fs::create_directories(dir / "dravex20.ini");  // a folder where the file should go
    m.FormClose();
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_NE(boxes.shown()[0].text.find("に書き込めません"), std::string::npos);
    EXPECT_EQ(boxes.shown()[0].caption, "Dravex");
    EXPECT_TRUE(base::ProfileFile(dir / "BottonSets" / "base.ini").hasKey("Ploter1Fleld", "USERNAME"));
}

TEST_F(Life, AProgramFolderThatCannotBeWrittenIsNamedOnceAtStart) {
    start();
    EXPECT_TRUE(boxes.shown().empty()) << "a writable folder says nothing";
    logic.reset();

    // A folder where no file can be made (as a share that is read-only, or one the user may not write).
    const fs::path gone = dir / "unpacked here";
    desk.setProgramFolder(gone);
    MainLogic& m = start();
    m.FormShow();  // shown again: not said again
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, kMessageCaption);
    EXPECT_NE(boxes.shown()[0].text.find(base::pathToUtf8(gone)), std::string::npos);
    EXPECT_NE(boxes.shown()[0].text.find("移してから"), std::string::npos) << "with what to do";
}

TEST_F(Life, TheTemporaryFolderIsEmptiedAtStart) {
    fs::create_directories(dir / "tmp" / "plans");
    std::ofstream(dir / "tmp" / "plans" / "old.dwg") << "x";
    MainLogic& m = start();
    EXPECT_TRUE(fs::is_directory(dir / "tmp"));
    EXPECT_TRUE(fs::is_empty(dir / "tmp"));
    // It is the folder that dropped archives are unpacked into.
    std::ofstream(dir / "plans.lzh", std::ios::binary) << lzh({{"図.dwg", "x"}});
    m.DropFiles({base::pathToUtf8(dir / "plans.lzh")});
    EXPECT_TRUE(fs::exists(dir / "tmp" / "plans" / base::pathFromUtf8("図.dwg")));
}

// The newest run broke off after its first of four drawings, in the second: its record has no end
// line.  The fourth drawing no longer exists.  An archive's member waits in the temporary folder.
class Resume : public MainTest {
protected:
    void brokenRun() {
        fs::create_directories(dir / "tmp" / "plans");
        std::ofstream(dir / "tmp" / "plans" / "member.dwg") << "x";
        std::ofstream(dir / "dwg" / "gone.dwg") << "x";
        drawings = {sample("a3-1to1.dwg"), sample("a3-1to100.dwg"),
                    base::pathToUtf8(dir / "tmp" / "plans" / "member.dwg"), sample("gone.dwg")};
        base::LocalTime at{2026, 12, 17, 20, 30, 15};
        {
            plot::RunRecord record(dir / "log", "ボタン1", drawings, [at] { return at; });
            record.sheetEnded({drawings[0], "", "LBP", "A3", "1=1", plot::SheetOutcome::kPlotted, "", 1, 1});
            file = record.file();
            bytes = base::readFileBytes(file).value_or("");
            record.runEnded(plot::RunEnd::kError);
        }
        base::writeFileAtomically(file, bytes);  // as the program left it when it was ended
        fs::remove(dir / "dwg" / "gone.dwg");
    }
    std::vector<std::string> drawings;
    fs::path file;
    std::string bytes;
};

TEST_F(Resume, YesPutsTheDrawingsNotReachedBackWithTheOneInHandMarkedAndKeepsTheArchivesMembers) {
    brokenRun();
    boxes.queue(desk::Answer::Yes);
    MainLogic& m = start();
    m.CommandLineDrop({sample("平面図.dwg")});  // the drawings Dravex was started with come after

    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_EQ(boxTexts()[0],
              "前回の印刷は途中で終わりました（2026/12/17 20:30、4 図面中 1 図面を印刷）。"
              "残りの 2 図面を一覧に戻しますか？\r\n（見つからない 1 図面は除きます）");
    EXPECT_EQ(boxes.shown()[0].buttons, desk::Buttons::YesNo);
    EXPECT_EQ(m.drawings().tree().filePaths(),
              (std::vector<std::string>{drawings[1], drawings[2], sample("平面図.dwg")}));
    NodeId marked = kNoNode;
    for (NodeId id : m.drawings().tree().displayOrder())
        if (m.drawings().tree().node(id)->path == drawings[1]) marked = id;
    ASSERT_NE(marked, kNoNode);
    EXPECT_EQ(tree.items[marked].text, std::string("a3-1to100.dwg") + kResumeInHandMark);
    EXPECT_TRUE(fs::exists(dir / "tmp" / "plans" / "member.dwg")) << "the archive's member stays";
    EXPECT_TRUE(windows.record().created == 0) << "nothing is plotted";
    // Asked once: the record ended as broken off, and the next start asks nothing.
    const auto run = plot::readRecord(file);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->end, plot::RunEnd::kBroken);
    logic.reset();
    boxes.clear();
    start();
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(Resume, NoLeavesTheListEmptyAndEmptiesTheTemporaryFolder) {
    brokenRun();
    boxes.queue(desk::Answer::No);
    MainLogic& m = start();
    EXPECT_EQ(boxTexts().size(), 1u);
    EXPECT_TRUE(m.drawings().tree().empty());
    EXPECT_TRUE(fs::is_empty(dir / "tmp"));
    EXPECT_EQ(plot::readRecord(file)->end, plot::RunEnd::kBroken);
}

TEST_F(Resume, ARunThatEndedAsksNothing) {
    {
        plot::RunRecord record(dir / "log", "ボタン1", {sample("a3-1to1.dwg")});
        record.runEnded(plot::RunEnd::kStopped);
    }
    start();
    EXPECT_TRUE(boxTexts().empty());
}

using Commands = MainTest;

TEST_F(Commands, LayoutPapersAreReloadedKeepingTheSelectedName) {
    MainLogic& m = start();
    view.controls.layoutSizeIndex = 1;  // the user picks A4
    store::writePaperDefinitions(base::ProfileFile(dir / "plot.ini"),
                                 {"B4=364x257", "", "A3=420x297", "a4=297x210"});
    m.LoadLayoutPapers();
    EXPECT_EQ(view.papers, (std::vector<std::string>{"B4", "A3", "a4"}));
    EXPECT_EQ(m.layoutPaperSizes(), (std::vector<std::string>{"364x257", "420x297", "297x210"}));
    EXPECT_EQ(view.controls.layoutSizeIndex, 2);

    store::writePaperDefinitions(base::ProfileFile(dir / "plot.ini"), {});
    m.LoadLayoutPapers();
    EXPECT_TRUE(view.papers.empty());
    EXPECT_EQ(view.controls.layoutSizeIndex, -1);
}

TEST_F(Commands, AStoredSetNameOutsideTheSetFolderFallsBackToTheTemplate) {
    for (const char* name : {"..\\..\\evil", "C:\\evil", "a/b", "NUL"}) {
        logic.reset();
        writeSettings("CurrentBtnSet", name);
        EXPECT_EQ(start().settings().currentBtnSet, "Base") << name;
    }
}

TEST_F(Commands, TheButtonSetComboListsTheSetsAndAChoiceLoadsItsProfiles) {
    base::ProfileFile alpha(dir / "BottonSets" / "Alpha.ini");
    alpha.writeString("Ploter1Fleld", "USERNAME", "第一");
    alpha.writeString("Ploter2Fleld", "AVAILABLE", "0");
    base::ProfileFile(dir / "BottonSets" / "zeta.ini").writeString("Ploter3Fleld", "USERNAME", "Z3");
    std::ofstream(dir / "BottonSets" / "old.ini.bak") << "";
    std::ofstream(dir / "BottonSets" / "notes.txt") << "";
    writeSettings("CurrentBtnSet", "ZETA");
    MainLogic& m = start();

    EXPECT_EQ(view.buttonSets, (std::vector<std::string>{"Alpha", "zeta"})) << "old.ini.bak is no set";
    EXPECT_EQ(view.buttonSetSelected, 1);
    EXPECT_EQ(view.buttons[2].caption, "Z3");

    m.BtnSetComboBoxChange(0);
    EXPECT_EQ(m.settings().currentBtnSet, "Alpha");
    EXPECT_EQ(view.buttons[0].caption, "第一");
    EXPECT_FALSE(view.buttons[1].visible);
    EXPECT_EQ(view.buttons[2].caption, "PloterName");
    EXPECT_TRUE(view.buttons[3].visible);
    m.FormClose();
    EXPECT_EQ(store::readMainSettings(dir / "dravex20.ini").currentBtnSet, "Alpha");
}

// Set files copied in by hand under names a set cannot keep (a blank at the start, a name in quotes,
// a period at the end): the start names them, and the combo does not offer them, since a current set
// of that name would not come back from the settings file.
TEST_F(Commands, SetFilesWhoseNamesCannotBeTheCurrentSetAreNamedAtStart) {
    base::ProfileFile(dir / "BottonSets" / "Alpha.ini").writeString("Ploter1Fleld", "USERNAME", "第一");
    for (const char* name : {" lead.ini", "\"quoted\".ini", "dot..ini"})
        base::ProfileFile(dir / "BottonSets" / name).writeString("Ploter1Fleld", "USERNAME", "x");
    start();
    EXPECT_EQ(view.buttonSets, (std::vector<std::string>{"Alpha"}));
    ASSERT_EQ(boxes.shown().size(), 1u);
    const std::string& text = boxes.shown()[0].text;
    for (const char* name : {" lead.ini", "\"quoted\".ini", "dot..ini"})
        EXPECT_NE(text.find(name), std::string::npos) << name;
    EXPECT_EQ(text.find("Alpha"), std::string::npos);
}

TEST_F(Commands, OptionsPanelAndCheckBoxes) {
    MainLogic& m = start();
    view.windowBounds = {10, 10, 505, 618};
    m.ModeOpenBitBtnClick();
    EXPECT_FALSE(view.panelVisible);
    EXPECT_EQ(view.modeCaption, "開く");
    EXPECT_EQ(view.windowBounds.height, 325);
    m.ModeOpenBitBtnClick();
    EXPECT_TRUE(view.panelVisible);
    EXPECT_EQ(view.modeCaption, "閉じる");
    EXPECT_EQ(view.windowBounds, (base::WindowBounds{10, 10, 505, 618}));

    view.controls.modelScalePrint = true;
    m.ModelScalePrintCheckBoxClick();
    EXPECT_TRUE(view.groups.at(ControlGroup::ModelScale));
    view.controls.layoutScalePrint = true;
    m.LayoutScalePrintCheckBoxClick();
    EXPECT_TRUE(view.groups.at(ControlGroup::LayoutScale));
    view.controls.layoutScalePrint = false;
    m.LayoutScalePrintCheckBoxClick();
    EXPECT_FALSE(view.groups.at(ControlGroup::LayoutScale));
    view.controls.unLzhFolder = true;
    m.UnLzhFolderCheckBoxClick();
    EXPECT_TRUE(view.groups.at(ControlGroup::FixedFolder));
}

TEST_F(Commands, DropsCommandLineDeleteAndClearShowTheCount) {
    MainLogic& m = start();
    m.CommandLineDrop({});
    EXPECT_EQ(view.drawingCount, 0);
    EXPECT_TRUE(m.drawings().tree().empty());

    m.CommandLineDrop({sample("a3-1to1.dwg"), base::pathToUtf8(dir / "dwg")});
    EXPECT_EQ(view.drawingCount, 1 + 14) << "the file, and the folder's .dwg and .dxf files";
    EXPECT_EQ(tree.items.size(), 16u);
    m.TreeViewSelect(m.drawings().tree().roots()[0]);
    m.DeletePopClick();
    EXPECT_EQ(view.drawingCount, 1);
    m.ClearBtnClick();
    EXPECT_EQ(view.drawingCount, 0);
    EXPECT_TRUE(tree.items.empty());
}

TEST_F(Commands, CompanionRepliesAndHelp) {
    MainLogic& m = start();
    EXPECT_EQ(desk.sendCopyData(mainWindow, 0, 0, "SUCCESS"), 1);
    EXPECT_FALSE(m.companionReplies().done());
    EXPECT_EQ(desk.sendCopyData(mainWindow, 0, 0, std::string("success\0", 8)), 1);
    EXPECT_TRUE(m.companionReplies().done());
    m.companionReplies().clearDone();
    // Answered at once: the plot run waiting for it tells the user, after KvSaveOK4 has gone on.
    EXPECT_EQ(desk.sendCopyData(mainWindow, 0, 0, "failure"), 1);
    EXPECT_EQ(m.companionReplies().reply(), companions::Reply::Failure);
    EXPECT_TRUE(boxes.shown().empty());

    m.HelpOpenClick();
    ASSERT_EQ(desk.shellOpens().size(), 1u);
    EXPECT_EQ(desk.shellOpens()[0].file, base::pathToUtf8(dir / "help" / "Dravexhelp.html"));
    EXPECT_EQ(desk.shellOpens()[0].verb, "open");
}

TEST_F(Commands, TheFixedFolderButtonBrowsesFromTheFolderOrMyComputer) {
    struct Browser : FolderDialogs {
        std::vector<std::string> asked;
        std::vector<desk::Hwnd> owners;
        std::string answer;
        std::string ChooseFolder(desk::Hwnd, const std::string&, const std::string& initial) override {
            return initial;
        }
        bool BrowseForFolder(desk::Hwnd owner, const std::string& title, const std::string& root,
                             std::string& folder) override {
            asked.push_back(title + "|" + root + "|" + folder);
            owners.push_back(owner);
            if (answer.empty()) {
                folder.clear();  // "ﾏｲ ｺﾝﾋﾟｭｰﾀ" names no folder
                return false;
            }
            folder = answer;
            return true;
        }
    } browser;
    logic = std::make_unique<MainLogic>([&] {
        MainPorts p = ports();
        p.folderDialogs = &browser;
        return p;
    }());
    logic->FormCreate(mainWindow);
    logic->FormShow();
    browser.answer = base::pathToUtf8(dir / "dwg");
    logic->FolderFixSpeedButtonClick();
    EXPECT_EQ(view.folderFixHint, browser.answer);
    browser.answer.clear();
    logic->FolderFixSpeedButtonClick();
    EXPECT_EQ(browser.asked,
              (std::vector<std::string>{"固定解凍先のフォルダ|ﾏｲ ｺﾝﾋﾟｭｰﾀ|ﾏｲ ｺﾝﾋﾟｭｰﾀ",
                                        "固定解凍先のフォルダ|ﾏｲ ｺﾝﾋﾟｭｰﾀ|" + base::pathToUtf8(dir / "dwg")}));
    EXPECT_EQ(browser.owners, (std::vector<desk::Hwnd>{mainWindow, mainWindow}));
    EXPECT_EQ(logic->settings().fixArchiveOpenDir, "");
}

// The numbers and flags among the run inputs, in their order.
std::vector<int> numbersAndFlags(const plot::PlotRunOptions& o) {
    return {static_cast<int>(o.printArea),
            static_cast<int>(o.printMode),
            static_cast<int>(o.scaleCalc),
            o.dialogs.commandWait,
            o.closeAcad,
            o.modelScalePrint,
            o.layoutPaperFit,
            o.modifySave,
            static_cast<int>(o.fileSort),
            o.dialogs.fileDia,
            o.dialogs.cmdDia,
            o.dialogs.proxyNotice,
            o.psltscaleToOne,
            o.scaleWarning,
            o.fitOffsetZero,
            static_cast<int>(o.fontControl),
            o.dynStop};
}

TEST(RunOptions, EveryInputComesFromItsControlOrSetting) {
    store::MainControls c;
    c.layoutAdjust = "97.5";
    c.dimMag = " 2 ";
    c.replaceFont = "romans.shx";
    c.modifySave = true;
    plot::PlotRunOptions o = collectRunOptions({"a.dwg"}, c, store::EnvironmentSettings{}, "594x420", false);
    EXPECT_EQ(o.drawings, (std::vector<std::string>{"a.dwg"}));
    EXPECT_EQ(o.layoutBasePaperSize, "594x420");
    EXPECT_EQ(o.layoutAdjust, 97.5);
    EXPECT_EQ(o.dimMagnification, 2);
    EXPECT_EQ(o.replacementFont, "romans.shx");
    EXPECT_FALSE(o.modifySave) << "the answer to the question, not the check box";

    // Every number and flag off, then one at a time on: it shows in its own place and nowhere else.
    store::MainControls off;
    off.printArea = store::PrintArea::Extents;
    off.printMode = store::PrintMode::Mixed;
    off.scaleCalc = store::ScaleCalc::FromLimits;
    off.modelScalePrint = false;
    off.layoutScalePrint = false;
    off.fileSort = store::FileSort::Ascending;
    off.modifySave = false;
    off.fontControl = acad::FontControl::DoNothing;
    store::EnvironmentSettings offEnv;
    offEnv.acadCommandWait = 0;
    offEnv.acadClose = false;
    offEnv.fileDia = 0;
    offEnv.cmdDia = 0;
    offEnv.proxynotice = 0;
    offEnv.psltscale = false;
    offEnv.scaleWarning = false;
    offEnv.fitOffset00 = false;
    offEnv.dynStop = false;
    using Controls = store::MainControls;
    using Env = store::EnvironmentSettings;
    using Set = std::function<void(Controls&, Env&, bool& answer)>;
    const std::pair<const char*, Set> inputs[] = {
        {"PrintScopeRadioGroup", [](Controls& c, Env&, bool&) { c.printArea = store::PrintArea::Limits; }},
        {"PrintModeRadioGroup", [](Controls& c, Env&, bool&) { c.printMode = store::PrintMode::AllLayouts; }},
        {"ScaleCalcRadioGroup",
         [](Controls& c, Env&, bool&) { c.scaleCalc = store::ScaleCalc::FromDimscale; }},
        {"AcadCommandWait", [](Controls&, Env& e, bool&) { e.acadCommandWait = 1; }},
        {"AcadClose", [](Controls&, Env& e, bool&) { e.acadClose = true; }},
        {"ModelScalePrintCheckBox", [](Controls& c, Env&, bool&) { c.modelScalePrint = true; }},
        {"LayoutScalePrintCheckBox", [](Controls& c, Env&, bool&) { c.layoutScalePrint = true; }},
        {"Yes to the save question", [](Controls&, Env&, bool& answer) { answer = true; }},
        {"FileSortRadioGroup", [](Controls& c, Env&, bool&) { c.fileSort = store::FileSort::Descending; }},
        {"FileDia", [](Controls&, Env& e, bool&) { e.fileDia = 1; }},
        {"CmdDia", [](Controls&, Env& e, bool&) { e.cmdDia = 1; }},
        {"Proxynotice", [](Controls&, Env& e, bool&) { e.proxynotice = 1; }},
        {"Psltscale", [](Controls&, Env& e, bool&) { e.psltscale = true; }},
        {"ScaleWarning", [](Controls&, Env& e, bool&) { e.scaleWarning = true; }},
        {"FITOFFSET00", [](Controls&, Env& e, bool&) { e.fitOffset00 = true; }},
        {"FontControlRadioGroup",
         [](Controls& c, Env&, bool&) { c.fontControl = acad::FontControl::NoFont; }},
        {"DYNSTOP", [](Controls&, Env& e, bool&) { e.dynStop = true; }},
    };
    const std::vector<int> allOff(std::size(inputs), 0);
    ASSERT_EQ(numbersAndFlags(collectRunOptions({}, off, offEnv, "", false)), allOff);
    for (std::size_t i = 0; i < std::size(inputs); ++i) {
        SCOPED_TRACE(inputs[i].first);
        store::MainControls controls = off;
        store::EnvironmentSettings env = offEnv;
        bool answer = false;
        inputs[i].second(controls, env, answer);
        std::vector<int> expected = allOff;
        expected[i] = 1;
        EXPECT_EQ(numbersAndFlags(collectRunOptions({}, controls, env, "", answer)), expected);
    }

    // The layout adjust is converted first: its error is the one shown.
    c.layoutAdjust = "abc";
    c.dimMag = "xyz";
    try {
        collectRunOptions({}, c, store::EnvironmentSettings{}, "", false);
        FAIL();
    } catch (const base::Error& err) {
        EXPECT_EQ(err.text(), "'abc' は浮動小数点数ではありません");
    }
}

}  // namespace
}  // namespace mainwin::test
