#include "settings/setting_window.h"

#include <gtest/gtest.h>

#include <functional>
#include "acad/acad_macro.h"

#include "acad/fake/scripted_reacquire_ui.h"
#include "base/cp932.h"
#include "base/error.h"
#include "base/files.h"
#include "base/profile.h"
#include "desk/fake/fake_desktop.h"
#include "desk/fake/scripted_message_box.h"
#include "fake_setting_view.h"
#include "settings/texts.h"
#include "store/buttonsets.h"
#include "store/paperfile.h"
#include "store/texts.h"
#include "temp_folder.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace settings::test {
namespace {

namespace fs = std::filesystem;

// The folder listing's order is the file system's: the entries after the first `fixed` in name order.
std::vector<std::string> sortedAfter(std::vector<std::string> items, std::size_t fixed) {
    std::sort(items.begin() + static_cast<std::ptrdiff_t>(fixed), items.end());
    return items;
}

// A program folder with two sets, paper data for one device and folders of devices and styles.
class SettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = folder.path();
        fs::create_directories(dir / "BottonSets");
        writeText(dir / "BottonSets" / "base.ini", "[Ploter1Fleld]\r\nUSERNAME=雛形\r\n");
        writeText(dir / "BottonSets" / "Work.ini",
                  "[Ploter1Fleld]\r\nUSERNAME=A3 PDF\r\nPrintDevice=dwf.pc3\r\nPrintStyle=mono.ctb\r\n"
                  "PaperName=\"ISO A3 \"\r\nAVAILABLE=1\r\nFILEPLOT=1\r\nPAGESTOP=0\r\nCENTERPRINT=1\r\n"
                  "PDFPRINT=1\r\nPAPERSIZE=420x297\r\nPAPERDIRECTION=1\r\nOffsetX=1.5\r\nOffsetY=-2\r\n"
                  "MACRO1_LINES=2\r\nMACRO1-0=zoom\r\nMACRO1-1=e\r\nMACRO2_LINES=0\r\n"
                  "[Ploter2Fleld]\r\nUSERNAME=No2\r\nPrintDevice=dwf.pc3\r\nPaperName=\"ISO A4\"\r\n"
                  "[Ploter3Fleld]\r\nAVAILABLE=0\r\n");
        writeText(dir / "BottonSets" / "Other.ini",
                  "[Ploter1Fleld]\r\nUSERNAME=\r\nPrintDevice=gone.pc3\r\nPAPERDIRECTION=5\r\n"
                  "[Ploter2Fleld]\r\nUSERNAME=別の2\r\n");
        base::ProfileFile paper(dir / "plot.ini");
        store::writePaperDefinitions(paper, {"A3=420x297", "A4=297x210"});
        store::writeDevicePapers(paper, "dwf.pc3", {"\"ISO A3 \"", "ISO A4"});
        fs::create_directories(dir / "Plotters" / "sub");
        for (const char* f : {"dwf.pc3", "dwf.lnk", "other.pc3"}) writeText(dir / "Plotters" / f, "");
        fs::create_directories(dir / "Styles");
        writeText(dir / "Styles" / "mono.ctb", "");

        settings.currentBtnSet = "Work";
        settings.env.acadPrtDvDir = base::pathToUtf8(dir / "Plotters");
        settings.env.acadPrtStlDir = base::pathToUtf8(dir / "Styles");
        settings.env.onlyPc3 = false;
        printers.names = {"Printer A"};
        desk.setProgramFolder(dir);
        for (int k = 0; k < kColumns; ++k) {
            ploters[static_cast<std::size_t>(k)] = std::make_unique<plot::Ploter>(
                desk, boxes, plot::PlotPorts{}, dir / "dravex20.ini", store::kButtonSetSections[k]);
            ploters[static_cast<std::size_t>(k)]->LoadProfile("Work");
        }
        makeLogic();
    }

    void makeLogic() {
        SettingPorts ports{&view, &boxes, &dialogs, &printers, &recycler, &saveLoadView};
        ports.desk = &desk;
        ports.reacquire = &reacquire;
        ports.plotterErr = &errForm;
        ports.paperWindows = &paperWindows;
        ports.pageSizeView = &pageSizeView;
        ports.addSettingView = &addSettingView;
        SettingTargets targets;
        targets.scaleCheck = &scaleCheck;
        targets.scaleSet = &scaleSet;
        targets.settings = &settings;
        for (int k = 0; k < kColumns; ++k)
            targets.ploters[static_cast<std::size_t>(k)] = ploters[static_cast<std::size_t>(k)].get();
        targets.setPlotButton = [this](int k, const std::string& caption, bool visible) {
            buttons[static_cast<std::size_t>(k)] = {caption, visible};
        };
        targets.programFolder = dir;
        targets.settingsFile = dir / "dravex20.ini";
        logic = std::make_unique<SettingLogic>(ports, targets);
    }

    static void writeText(const fs::path& file, const std::string& utf8) {
        base::writeFileAtomically(file, base::toCp932(utf8));
    }
    std::string setText(const std::string& set) {
        return base::fromCp932(base::readFileBytes(dir / "BottonSets" / (set + ".ini")).value_or(""));
    }
    plot::Ploter& ploter(int k) { return *ploters[static_cast<std::size_t>(k)]; }
    FakeColumn& column(int k) { return view.columns[static_cast<std::size_t>(k)]; }
    int setIndex(const std::string& name) {
        for (std::size_t i = 0; i < view.buttonSets.size(); ++i)
            if (view.buttonSets[i] == name) return static_cast<int>(i);
        return -1;
    }

    TempFolder folder;
    fs::path dir;
    desk::FakeDesktop desk;
    desk::ScriptedMessageBoxUi boxes;
    store::MainSettings settings;
    std::array<std::unique_ptr<plot::Ploter>, kColumns> ploters;
    std::array<std::pair<std::string, bool>, kColumns> buttons;
    FakeSettingView view;
    FakeSaveLoadView saveLoadView;
    ScriptedSettingDialogs dialogs;
    FakePrinters printers;
    FakeRecycler recycler;
    acad::ScriptedReacquireUi reacquire;
    RecordingErrForm errForm;
    ScriptedPaperWindows paperWindows;
    FakePageSizeView pageSizeView;
    FakeAddSettingView addSettingView;
    acad::AcadMacro scaleCheck{desk, boxes, folder.path() / "dravex20.ini", "ScaleCheckFleld"};
    acad::AcadMacro scaleSet{desk, boxes, folder.path() / "dravex20.ini", "ScaleSet"};
    std::unique_ptr<SettingLogic> logic;
};

TEST_F(SettingTest, ShowingFillsTheColumnsFromTheLiveProfilesAndTheLists) {
    logic->FormShow();
    EXPECT_EQ(sortedAfter(logic->devices(), 2),
              (std::vector<std::string>{"None", "Printer A", "dwf.pc3", "other.pc3"}))
        << "printers first, then the folder's files without folders and shortcuts";
    EXPECT_EQ(logic->styles(), (std::vector<std::string>{"None", "mono.ctb"}));
    const FakeColumn& c1 = column(0);
    EXPECT_EQ(c1.controls.userName, "A3 PDF");
    EXPECT_EQ(c1.selected(ColumnList::Device), "dwf.pc3");
    EXPECT_EQ(c1.selected(ColumnList::Style), "mono.ctb");
    EXPECT_EQ(c1.lists.at(ColumnList::PaperName), (std::vector<std::string>{"ISO A3 ", "ISO A4"}));
    EXPECT_EQ(c1.selected(ColumnList::PaperName), "ISO A3 ");
    EXPECT_EQ(c1.selected(ColumnList::Size), "A3");
    EXPECT_EQ(c1.controls.direction, 1);
    EXPECT_EQ(c1.controls.modelMacro, "zoom\r\ne");
    EXPECT_FALSE(c1.offsetsEnabled) << "印刷の中心 is ticked in column 1";
    // A device without a paper list shows the single paper name "None".
    EXPECT_EQ(column(2).lists.at(ColumnList::PaperName), std::vector<std::string>{"None"});
    EXPECT_TRUE(column(2).offsetsEnabled);
    EXPECT_EQ(view.buttonSets, (std::vector<std::string>{"Other", "Work"}));
    EXPECT_EQ(view.buttonSetSelected, 1);
    EXPECT_FALSE(view.lowerShown);
    EXPECT_EQ(view.lowerCaption, "開く");
    EXPECT_EQ(view.acad.commandWait, "100");
    EXPECT_EQ(view.acadLabel, "指定なし");
}

TEST_F(SettingTest, FinishingWithoutChangesRewritesTheSameValues) {
    const store::MainSettings before = settings;
    std::array<plot::PlotProfile, kColumns> profiles;
    for (int k = 0; k < kColumns; ++k) profiles[static_cast<std::size_t>(k)] = ploter(k).Profile();
    fs::remove(dir / "BottonSets" / "Work.ini");

    logic->FormShow();
    logic->OKBitBtnClick();

    EXPECT_EQ(view.closes, 1);
    EXPECT_EQ(settings, before);
    for (int k = 0; k < kColumns; ++k) {
        plot::Ploter fresh(desk, boxes, {}, dir / "dravex20.ini", store::kButtonSetSections[k]);
        fresh.LoadProfile("Work");
        EXPECT_EQ(fresh.Profile(), profiles[static_cast<std::size_t>(k)]) << "column " << k + 1;
    }
    const std::string text = setText("Work");
    EXPECT_NE(
        text.find("[Ploter1Fleld]\r\nUSERNAME=A3 PDF\r\nPrintDevice=dwf.pc3\r\nPrintStyle=mono.ctb\r\n"
                  "PaperName=\"ISO A3 \"\r\nAVAILABLE=1\r\nFILEPLOT=1\r\nPAGESTOP=0\r\nCENTERPRINT=1\r\n"
                  "PDFPRINT=1\r\nPAPERSIZE=420x297\r\nPAPERDIRECTION=1\r\nOffsetX=1.5\r\nOffsetY=-2\r\n"
                  "MACRO1_LINES=2\r\nMACRO1-0=zoom\r\nMACRO1-1=e\r\nMACRO2_LINES=0\r\n"),
        std::string::npos)
        << text;
    EXPECT_EQ(buttons[2], (std::pair<std::string, bool>{"PloterName", false}));
}

TEST_F(SettingTest, FinishingStoresTheEditedColumnsAndTheAcadOptions) {
    logic->FormShow();
    column(1).controls.userName = "新しい2";
    column(1).controls.device = view.indexOf(1, ColumnList::Device, "other.pc3");
    logic->PrtDvCmbBxChange(1, column(1).controls.device);
    column(1).controls.modelMacro = "line1\r\n\r\nline3\r\n";
    view.acad.commandWait = "250";
    view.acad.acadArg = "/p dravex";
    view.acad.fileDia = 0;
    EXPECT_FALSE(view.acad.continueOnError) << "shown as stored: off";
    view.acad.continueOnError = true;
    EXPECT_EQ(view.acad.stepWait, "600") << "the stored step wait";
    view.acad.stepWait = " 1800";
    logic->OKBitBtnClick();

    EXPECT_TRUE(settings.env.continueOnError);
    EXPECT_EQ(settings.env.stepWait, 1800);
    EXPECT_EQ(ploter(1).UserName(), "新しい2");
    EXPECT_EQ(ploter(1).PrintDevice(), "other.pc3");
    EXPECT_EQ(ploter(1).PaperName(), "None") << "the first paper name of a device without a list";
    EXPECT_EQ(ploter(1).ModelMacro(), (acad::Macro{"line1", "", "line3"}));
    EXPECT_EQ(ploter(1).GetAcadArgs(), "/p dravex");
    EXPECT_EQ(buttons[1], (std::pair<std::string, bool>{"新しい2", true}));
    EXPECT_EQ(settings.env.acadCommandWait, 250);
    EXPECT_EQ(settings.env.fileDia, 0);
    EXPECT_EQ(settings.env.acadArg, "/p dravex");
    EXPECT_NE(setText("Work").find("USERNAME=新しい2"), std::string::npos);
}

TEST_F(SettingTest, BadWaitsStopFinishingBeforeAnythingIsStored) {
    struct Case {
        const char* commandWait;
        const char* startWait;
        const char* stepWait;
        const char* message;
    };
    for (const Case& c :
         {Case{"abc", "15", "600", "'abc' は整数ではありません"},
          Case{"-1", "15", "600", kCommandWaitNegativeText}, Case{"100", "-5", "600", kStartWaitNegativeText},
          Case{"100", "", "600", "'' は整数ではありません"}, Case{"100", "15", "0", kStepWaitRangeText},
          Case{"100", "15", "-600", kStepWaitRangeText}, Case{"100", "15", "86401", kStepWaitRangeText},
          Case{"100", "15", "10分", "'10分' は整数ではありません"}}) {
        const store::MainSettings before = settings;
        logic->FormShow();
        column(0).controls.userName = "changed";
        view.acad.commandWait = c.commandWait;
        view.acad.startWait = c.startWait;
        view.acad.stepWait = c.stepWait;
        try {
            logic->OKBitBtnClick();
            ADD_FAILURE() << c.commandWait << " / " << c.startWait << " / " << c.stepWait << " was taken";
        } catch (const base::Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(settings, before);
        EXPECT_EQ(ploter(0).UserName(), "A3 PDF");
        EXPECT_EQ(view.closes, 0) << "the window stays open";
    }
}

TEST_F(SettingTest, OpeningTheSetListSavesChangedColumnsBeforeAnotherSetIsChosen) {
    logic->FormShow();
    column(1).controls.userName = "改2";
    logic->P2Change();
    column(0).controls.userName = "not saved: no focus lost";
    logic->BottonSetComboBoxDropDown();
    EXPECT_FALSE(logic->columnChanged(1));
    EXPECT_NE(setText("Work").find("USERNAME=改2"), std::string::npos);
    EXPECT_EQ(setText("Work").find("not saved"), std::string::npos);
    EXPECT_EQ(ploter(1).UserName(), "改2");

    logic->BottonSetComboBoxChange(setIndex("Other"));
    EXPECT_EQ(logic->currentSet(), "Other");
    EXPECT_EQ(column(0).controls.userName, "") << "an empty name stays empty in the window";
    EXPECT_EQ(column(0).selected(ColumnList::Device), "gone.pc3") << "a device that is not listed is added";
    EXPECT_EQ(column(0).controls.direction, -1) << "an orientation other than 0 or 1";
    EXPECT_EQ(column(1).controls.userName, "別の2");
    EXPECT_EQ(column(2).controls.userName, "PloterName");
    EXPECT_TRUE(column(2).controls.available);
    EXPECT_EQ(ploter(0).UserName(), "A3 PDF") << "the live profiles are not touched";

    logic->OKBitBtnClick();
    EXPECT_EQ(settings.currentBtnSet, "Other");
    EXPECT_EQ(ploter(0).UserName(), "");
    EXPECT_EQ(ploter(0).PrintDevice(), "gone.pc3");
    EXPECT_EQ(ploter(0).PrintStyle(), "None");
    EXPECT_EQ(ploter(0).PaperDirection(), 5) << "an orientation the list cannot show stays as stored";
}

// --- what the user did not change ---------------------------------------------------------------------

// The program folder's own set as shipped, made the current set: its devices, styles and paper names
// are not in this PC's lists (no such printers, no Plotters folder of that AutoCAD).
class ShippedSetTest : public SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        shipped = base::readFileBytes(fs::path(DV_DIST) / "BottonSets" / "base.ini").value();
        base::writeFileAtomically(dir / "BottonSets" / "Shipped.ini", shipped);
        fs::copy_file(fs::path(DV_DIST) / "plot.ini", dir / "plot.ini", fs::copy_options::overwrite_existing);
        settings.currentBtnSet = "Shipped";
        for (auto& p : ploters) p->LoadProfile("Shipped");
    }
    std::string setBytes() { return base::readFileBytes(dir / "BottonSets" / "Shipped.ini").value_or(""); }
    std::string shipped;
};

TEST_F(ShippedSetTest, FinishingAfterRebuiltListsWritesTheSetBackByteForByte) {
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"no change", [] {}},
        {".pc3のみ取得 ticked",
         [&] {
             view.acad.onlyPc3 = true;
             logic->OnlyPc3CheckBoxClick();
         }},
        {"AutoCAD設定 cancelled with the folders at None",
         [&] {
             view.acad.prtDvDir = view.acad.prtStlDir = "None";
             dialogs.program.reset();
             logic->SetAcadPathBitBtnClick();
         }},
        {"ﾌﾟﾛｯﾀ用紙取得 with AutoCAD already running",
         [&] {
             desk.createWindow(
                 {.className = "AfxText", .text = "AutoCAD テキスト ウィンドウ", .popup = false});
             logic->GetPageSizeBitBtnClick();
         }},
    };
    for (const Case& c : cases) {
        logic->FormShow();
        c.act();
        logic->OKBitBtnClick();
        EXPECT_EQ(setBytes(), shipped) << c.what;
        EXPECT_EQ(ploter(0).PrintDevice(), "LBP-A3 Printer") << c.what;
        EXPECT_EQ(ploter(0).PaperName(), "A3") << c.what;
        EXPECT_EQ(ploter(1).PrintStyle(), "acad.ctb") << c.what;
    }
    // The stored names show as the selected entries, added after the lists' own.
    EXPECT_EQ(column(0).lists.at(ColumnList::Device).back(), "LBP-A3 Printer");
    EXPECT_EQ(column(0).selected(ColumnList::Device), "LBP-A3 Printer");
    EXPECT_EQ(column(0).selected(ColumnList::Style), "monochrome.ctb");
    EXPECT_EQ(column(0).lists.at(ColumnList::PaperName), (std::vector<std::string>{"A4", "A3", "B4"}));
    EXPECT_EQ(column(0).selected(ColumnList::PaperName), "A3");
    EXPECT_EQ(column(1).selected(ColumnList::Device), "DWG To PDF.pc3");
    const auto& devices = logic->devices();
    EXPECT_EQ(std::find(devices.begin(), devices.end(), "LBP-A3 Printer"), devices.end())
        << "the lists themselves stay this PC's";
}

TEST_F(ShippedSetTest, ChangingOnlyANameKeepsTheColumnsDeviceStyleAndPaper) {
    logic->FormShow();
    column(1).controls.userName = "PDF 新";
    logic->P2Change();
    logic->OKBitBtnClick();
    std::string expected = base::fromCp932(shipped);
    const std::string was = "[Ploter2Fleld]\r\nUSERNAME=A3 PDF\r\n";
    ASSERT_NE(expected.find(was), std::string::npos);
    expected.replace(expected.find(was), was.size(), "[Ploter2Fleld]\r\nUSERNAME=PDF 新\r\n");
    EXPECT_EQ(base::fromCp932(setBytes()), expected);
    EXPECT_EQ(ploter(1).PrintDevice(), "DWG To PDF.pc3");
}

TEST_F(SettingTest, RebuiltListsKeepEachColumnsChoiceByName) {
    writeText(dir / "BottonSets" / "Work.ini",
              "[Ploter4Fleld]\r\nPrintDevice=dwf.pc3\r\nPaperName=\"ISO A4\"\r\nPAPERDIRECTION=5\r\n");
    ploter(3).LoadProfile("Work");
    logic->FormShow();
    // The user's own choices before the rebuilds: a Windows printer and another file.
    column(0).controls.device = view.indexOf(0, ColumnList::Device, "Printer A");
    logic->PrtDvCmbBxChange(0, column(0).controls.device);
    column(1).controls.device = view.indexOf(1, ColumnList::Device, "other.pc3");
    logic->PrtDvCmbBxChange(1, column(1).controls.device);
    column(3).controls.paperName = view.indexOf(3, ColumnList::PaperName, "ISO A3 ");

    view.acad.onlyPc3 = true;
    logic->OnlyPc3CheckBoxClick();
    view.acad.prtStlDir = "None";
    logic->SetAcadPathBitBtnClick();  // cancelled: the style folder stays "None"
    EXPECT_EQ(logic->styles(), std::vector<std::string>{"None"});
    EXPECT_EQ(column(0).selected(ColumnList::Device), "Printer A")
        << "no longer listed: kept as an added entry";
    EXPECT_EQ(column(1).selected(ColumnList::Device), "other.pc3");
    EXPECT_EQ(column(0).selected(ColumnList::Style), "mono.ctb");
    EXPECT_EQ(column(3).selected(ColumnList::Device), "dwf.pc3");
    EXPECT_EQ(column(3).selected(ColumnList::PaperName), "ISO A3 ");

    logic->OKBitBtnClick();
    EXPECT_EQ(ploter(0).PrintDevice(), "Printer A");
    EXPECT_EQ(ploter(0).PrintStyle(), "mono.ctb");
    EXPECT_EQ(ploter(1).PrintDevice(), "other.pc3");
    EXPECT_EQ(ploter(1).PaperName(), "None");
    EXPECT_EQ(ploter(3).PaperName(), "ISO A3 ");
    EXPECT_EQ(ploter(3).PaperDirection(), 5) << "an orientation the list lacks is kept too";
}

// A set file that cannot be written: read-only for the user.
void makeReadOnly(const fs::path& file) {
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

TEST_F(SettingTest, AFinishThatCannotWriteTheSetChangesNothing) {
    const store::MainSettings before = settings;
    logic->FormShow();
    logic->BottonSetComboBoxChange(setIndex("Other"));
    column(1).controls.userName = "改2";
    column(0).controls.device = view.indexOf(0, ColumnList::Device, "other.pc3");
    view.acad.commandWait = "250";
    makeReadOnly(dir / "BottonSets" / "Other.ini");
    const std::string other = setText("Other");

    EXPECT_THROW(logic->OKBitBtnClick(), base::Error);
    EXPECT_EQ(view.closes, 0) << "the window stays open";
    EXPECT_EQ(settings, before) << "the main settings, current set included, are as they were";
    EXPECT_EQ(ploter(0).PrintDevice(), "dwf.pc3");
    EXPECT_EQ(ploter(1).UserName(), "No2");
    EXPECT_EQ(buttons[1].first, "") << "no plot button was relabelled";

    logic->CancelBitBtnClick();
    EXPECT_EQ(settings, before);
    EXPECT_EQ(ploter(1).UserName(), "No2");
    EXPECT_EQ(setText("Other"), other);
}

TEST_F(SettingTest, ChangedColumnsThatCannotBeSavedKeepTheSetInUseAndTheProfiles) {
    logic->FormShow();
    column(1).controls.userName = "改2";
    logic->P2Change();
    makeReadOnly(dir / "BottonSets" / "Work.ini");

    // Opening the list with the mouse.
    EXPECT_THROW(logic->BottonSetComboBoxDropDown(), base::Error);
    EXPECT_EQ(ploter(1).UserName(), "No2");
    EXPECT_TRUE(logic->columnChanged(1));

    // Another set chosen (with the keyboard the list stays closed): the window stays on its set.
    view.buttonSetSelected = setIndex("Other");
    EXPECT_THROW(logic->BottonSetComboBoxChange(setIndex("Other")), base::Error);
    EXPECT_EQ(view.buttonSetSelected, setIndex("Work")) << "the combo shows the set in use";
    EXPECT_EQ(logic->currentSet(), "Work");
    EXPECT_EQ(column(1).controls.userName, "改2") << "the columns still hold the user's changes";
    EXPECT_EQ(ploter(1).UserName(), "No2");

    // Once the file can be written, the same choice saves the column first and switches.
    fs::permissions(dir / "BottonSets" / "Work.ini", fs::perms::owner_write, fs::perm_options::add);
    logic->BottonSetComboBoxChange(setIndex("Other"));
    EXPECT_NE(setText("Work").find("USERNAME=改2"), std::string::npos);
    EXPECT_EQ(ploter(1).UserName(), "改2");
    EXPECT_EQ(logic->currentSet(), "Other");
    EXPECT_EQ(column(1).controls.userName, "別の2");
}

TEST_F(SettingTest, CancelAfterASwitchKeepsTheMainWindowsSet) {
    logic->FormShow();
    logic->BottonSetComboBoxChange(setIndex("Other"));
    column(1).controls.userName = "Other の 2";
    logic->P2Change();
    logic->BottonSetComboBoxDropDown();  // column 2 goes into Other and into live profile 2
    EXPECT_NE(setText("Other").find("USERNAME=Other の 2"), std::string::npos);
    logic->CancelBitBtnClick();

    EXPECT_EQ(view.closes, 1);
    EXPECT_EQ(settings.currentBtnSet, "Work");
    EXPECT_EQ(ploter(1).UserName(), "No2") << "the live profiles follow the main window's set again";
    EXPECT_EQ(buttons[1], (std::pair<std::string, bool>{"No2", true}));
}

TEST_F(SettingTest, CentreTicksDisableOnlyTheirColumnsOffsets) {
    logic->FormShow();
    column(0).controls.centerPrint = false;
    column(3).controls.centerPrint = true;
    logic->CenterPrintCheckBoxClick();
    EXPECT_TRUE(column(0).offsetsEnabled);
    EXPECT_TRUE(column(1).offsetsEnabled);
    EXPECT_TRUE(column(2).offsetsEnabled);
    EXPECT_FALSE(column(3).offsetsEnabled);
}

// Windows that does not list its printers in time: the lists hold the .pc3 files, the stored device
// of a column stays selected, and a note says so once a showing.
TEST_F(SettingTest, PrintersNotListedInTimeLeaveThePc3FilesAndANote) {
    printers.listed = false;
    logic->FormShow();
    EXPECT_EQ(sortedAfter(logic->devices(), 1), (std::vector<std::string>{"None", "dwf.pc3", "other.pc3"}));
    EXPECT_EQ(column(0).selected(ColumnList::Device), "dwf.pc3");
    view.acad.onlyPc3 = true;
    logic->OnlyPc3CheckBoxClick();
    view.acad.onlyPc3 = false;
    logic->OnlyPc3CheckBoxClick();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, kPrintersNotListedText);

    printers.listed = true;
    logic->OnlyPc3CheckBoxClick();
    EXPECT_EQ(sortedAfter(logic->devices(), 2),
              (std::vector<std::string>{"None", "Printer A", "dwf.pc3", "other.pc3"}));
}

TEST_F(SettingTest, OnlyPc3RebuildsTheDevicesAndKeepsThePaperNames) {
    logic->FormShow();
    view.acad.onlyPc3 = true;
    logic->OnlyPc3CheckBoxClick();
    EXPECT_EQ(sortedAfter(logic->devices(), 1), (std::vector<std::string>{"None", "dwf.pc3", "other.pc3"}));
    EXPECT_EQ(column(0).selected(ColumnList::Device), "dwf.pc3") << "each column keeps its device";
    EXPECT_EQ(column(2).selected(ColumnList::Device), "None");
    EXPECT_EQ(column(0).lists.at(ColumnList::PaperName).size(), 2u);

    logic->PrtDvCmbBxChange(0, view.indexOf(0, ColumnList::Device, "other.pc3"));
    EXPECT_EQ(column(0).lists.at(ColumnList::PaperName), std::vector<std::string>{"None"});
    EXPECT_EQ(column(0).selected(ColumnList::PaperName), "None");
    logic->PrtDvCmbBxChange(0, view.indexOf(0, ColumnList::Device, "dwf.pc3"));
    EXPECT_EQ(column(0).selected(ColumnList::PaperName), "ISO A3 ") << "the first paper name";
}

TEST_F(SettingTest, MissingFoldersAndPaperDefinitionsGiveNoneAndKeepTheSizes) {
    fs::remove(dir / "plot.ini");
    settings.env.acadPrtDvDir = "None";
    settings.env.acadPrtStlDir = base::pathToUtf8(dir / "missing");
    settings.env.onlyPc3 = true;
    logic->FormShow();
    EXPECT_EQ(logic->devices(), std::vector<std::string>{"None"});
    EXPECT_EQ(logic->styles(), std::vector<std::string>{"None"});
    EXPECT_TRUE(column(0).lists.at(ColumnList::Size).empty());
    EXPECT_EQ(column(0).controls.size, -1);
    logic->OKBitBtnClick();
    EXPECT_EQ(ploter(0).PaperSize(), "420x297") << "the column keeps its size text";

    logic->FormShow();
    logic->PaperComBoxChange(0, 0);  // no definitions: nothing to take
    EXPECT_EQ(logic->columnSize(0), "420x297");
}

TEST_F(SettingTest, ChoosingASizeTakesItsSizePart) {
    logic->FormShow();
    logic->PaperComBoxChange(1, 1);
    EXPECT_EQ(logic->columnSize(1), "297x210");
    logic->OKBitBtnClick();
    EXPECT_EQ(ploter(1).PaperSize(), "297x210");
}

TEST(AcadFolderLabel, NamesTheProgramsFolder) {
    struct Case {
        const char* path;
        const char* label;
    };
    for (const Case& c :
         {Case{"None", "指定なし"}, Case{"", "指定なし"}, Case{"C:\\acad.exe", "再設定下さい"},
          Case{"acad.exe", "再設定下さい"}, Case{"C:\\Program Files\\AutoCAD 2006\\acad.exe", "AutoCAD 2006"},
          Case{"\\\\server\\share\\ACAD\\acad.exe", "ACAD"}, Case{"/opt/acad/acad.exe", "acad"}})
        EXPECT_EQ(acadFolderLabel(c.path), c.label) << c.path;
}

TEST(MemoText, JoinsLinesWithCrLf) { EXPECT_EQ(memoText({"a", "", "b"}), "a\r\n\r\nb"); }

TEST_F(SettingTest, TheAutoCADProgramTakesItsFoldersAlongUnlessTheUserChoseOthers) {
    fs::create_directories(dir / "acad2" / "Plotters");
    settings.env.acadExePath = base::pathToUtf8(dir / "acad1" / "acad.exe");
    settings.env.acadPrtDvDir = base::pathToUtf8(dir / "acad1" / "Plotters");  // followed the old program
    settings.env.acadPrtStlDir = base::pathToUtf8(dir / "Styles");             // chosen by the user
    logic->FormShow();
    EXPECT_EQ(view.acadLabel, "acad1");
    dialogs.program = base::pathToUtf8(dir / "acad2" / "acad.exe");
    logic->SetAcadPathBitBtnClick();
    EXPECT_EQ(dialogs.presets.back(), base::pathToUtf8(dir / "acad1" / "acad.exe"));
    EXPECT_EQ(view.acad.prtDvDir, base::pathToUtf8(dir / "acad2" / "Plotters"));
    EXPECT_EQ(view.acad.prtStlDir, base::pathToUtf8(dir / "Styles"));
    EXPECT_EQ(view.acadLabel, "acad2");

    // Cancelled, with a folder box at "None" and no "Plot Styles" beside the program: stays "None".
    view.acad.prtStlDir = "None";
    dialogs.program.reset();
    logic->SetAcadPathBitBtnClick();
    EXPECT_EQ(view.acad.prtStlDir, "None");
    EXPECT_EQ(logic->acadPath(), base::pathToUtf8(dir / "acad2" / "acad.exe"));
    logic->OKBitBtnClick();
    EXPECT_EQ(settings.env.acadExePath, base::pathToUtf8(dir / "acad2" / "acad.exe"));
    EXPECT_EQ(ploter(0).GetAcadPath(), settings.env.acadExePath);
}

TEST_F(SettingTest, FolderButtonsAskTheFolderDialog) {
    logic->FormShow();
    dialogs.folders = {"D:\\plotters"};
    logic->PrtDvDirSetBitBtnClick();
    logic->PrtStlDirSetBitBtnClick();  // cancelled
    EXPECT_EQ(dialogs.folderCaptions,
              (std::vector<std::string>{"プリンタ環境設定検索パスの設定", "印刷スタイル検索パスの設定"}));
    EXPECT_EQ(view.acad.prtDvDir, "D:\\plotters");
    EXPECT_EQ(view.acad.prtStlDir, base::pathToUtf8(dir / "Styles"));
    EXPECT_EQ(logic->devices().size(), 4u) << "the lists are not rebuilt";
}

TEST_F(SettingTest, ClosingOpenStoresTheCollapsedSizeAndTheNextRunStartsThere) {
    logic->FormShow();
    EXPECT_EQ(view.windowBounds, kSettingDesignedBounds);
    view.windowBounds.left = 200;
    logic->CommandEditBitBtnClick();
    EXPECT_TRUE(view.lowerShown);
    EXPECT_EQ(view.lowerCaption, "閉じる");
    EXPECT_EQ(view.windowBounds.height, kSettingDesignedBounds.height + 329);
    logic->FormClose();
    EXPECT_FALSE(view.lowerShown);

    makeLogic();  // the next run
    view.windowBounds = {};
    logic->FormShow();
    base::WindowBounds expected = kSettingDesignedBounds;
    expected.left = 200;
    EXPECT_EQ(view.windowBounds, expected);
}

// Every opening is a new window at its template's place, while the logic lives for the run: each of
// the three windows comes back where the user left it, at the second opening and in the next run.
TEST_F(SettingTest, EveryWindowOpenedAgainComesBackWhereTheUserLeftIt) {
    const base::WindowBounds templatePlace{0, 0, 640, 320};
    struct Window {
        const char* name;
        base::WindowBounds& bounds;
        std::function<void()> open;  // shows and closes it
    };
    auto paperSizes = [&] { logic->PaperSizeBitBtnClick(); };
    auto macros = [&] { logic->AddSettingBitBtnClick(); };
    logic->FormShow();
    const std::vector<Window> inner{{"用紙サイズ登録", pageSizeView.windowBounds, paperSizes},
                                    {"更に詳細設定", addSettingView.windowBounds, macros}};
    paperWindows.onPageSize = [&](PageSizeFormLogic& form) { form.CloseBitBtnClick(); };
    paperWindows.onAddSetting = [&](AddSettingLogic& form) { form.CancelBitBtnClick(); };
    base::WindowBounds moved{41, 57, 640, 320};
    std::vector<base::WindowBounds> left;
    for (const Window& w : inner) {
        paperWindows.beforeShow = [&] { w.bounds = templatePlace; };
        paperWindows.afterShow = [&] { w.bounds = moved; };  // the user drags it before closing
        w.open();
        paperWindows.afterShow = nullptr;
        w.open();
        EXPECT_EQ(w.bounds, moved) << w.name << " opened again";
        left.push_back(moved);
        moved.left += 100;
    }
    view.windowBounds.left = 77;
    logic->FormClose();
    view.windowBounds = templatePlace;
    logic->FormShow();
    EXPECT_EQ(view.windowBounds.left, 77) << "the settings window opened again";
    logic->FormClose();

    makeLogic();  // the next run
    view.windowBounds = templatePlace;
    logic->FormShow();
    EXPECT_EQ(view.windowBounds.left, 77) << "the settings window in the next run";
    for (std::size_t i = 0; i < inner.size(); ++i) {
        paperWindows.beforeShow = [&] { inner[i].bounds = templatePlace; };
        inner[i].open();
        EXPECT_EQ(inner[i].bounds, left[i]) << inner[i].name << " in the next run";
    }
}

// --- paper definitions, additional macros, paper acquisition ------------------------------------------

TEST_F(SettingTest, PaperDefinitionsSavedWithAnEmptyMiddleLineCountThreeAndShowTwo) {
    logic->FormShow();
    paperWindows.onPageSize = [&](PageSizeFormLogic& form) {
        EXPECT_EQ(pageSizeView.memo, "A3=420x297\r\nA4=297x210");
        pageSizeView.memo = "A2=594x420\r\n\r\nB4=364x257";
        form.OKBitBtnClick();
    };
    logic->PaperSizeBitBtnClick();
    base::ProfileFile paper(dir / "plot.ini");
    EXPECT_EQ(paper.readInteger("PaperSize", "PAGE", -1), 3);
    EXPECT_EQ(paper.readString("PaperSize", "PageSize1", "?"), "");
    EXPECT_EQ(logic->sizeNames(), (std::vector<std::string>{"A2", "B4"})) << "the size lists are rebuilt";
    EXPECT_EQ(pageSizeView.closes, 1);
    EXPECT_TRUE(base::ProfileFile(dir / "dravex20.ini").hasKey("PageSizeWindow", "Height"));

    // "キャンセル" writes nothing to plot.ini; the place the window was moved to is kept.
    paperWindows.onPageSize = [&](PageSizeFormLogic& form) {
        EXPECT_EQ(pageSizeView.memo, "A2=594x420\r\nB4=364x257");
        pageSizeView.memo = "X=1x1";
        pageSizeView.windowBounds.left = 333;
        form.CloseBitBtnClick();
    };
    logic->PaperSizeBitBtnClick();
    EXPECT_EQ(paper.readInteger("PaperSize", "PAGE", -1), 3);
    EXPECT_EQ(base::ProfileFile(dir / "dravex20.ini").readInteger("PageSizeWindow", "Left", -1), 333);
}

TEST_F(SettingTest, AdditionalMacrosOkThenSettingsCancelStillStoresThePaperMacro) {
    base::ProfileFile ini(dir / "dravex20.ini");
    ini.writeString("PageSize", "MACRO_LINES", "2");
    ini.writeString("PageSize", "MACRO0", "-plot");
    ini.writeString("PageSize", "MACRO1", "#ESC");
    scaleCheck.MacroLines() = {"#SCALECHECK"};
    logic->FormShow();
    paperWindows.onAddSetting = [&](AddSettingLogic& form) {
        EXPECT_EQ(addSettingView.shown, (AddSettingMemos{"-plot\r\n#ESC", "#SCALECHECK", ""}));
        addSettingView.shown = {"-plot\r\n\r\n#PRINTDEVICE", "limits", "#PUTLIMMIN"};
        form.OkBitBtnClick();
    };
    logic->AddSettingBitBtnClick();
    EXPECT_EQ(logic->pageSize()->MacroLines(), (acad::Macro{"-plot", "", "#PRINTDEVICE"}));
    EXPECT_EQ(scaleCheck.MacroLines(), acad::Macro{"limits"});
    EXPECT_EQ(scaleSet.MacroLines(), acad::Macro{"#PUTLIMMIN"});

    // "ｷｬﾝｾﾙ" in the additional macros window changes nothing.
    paperWindows.onAddSetting = [&](AddSettingLogic& form) {
        addSettingView.shown = {"x", "y", "z"};
        form.CancelBitBtnClick();
    };
    logic->AddSettingBitBtnClick();
    EXPECT_EQ(scaleSet.MacroLines(), acad::Macro{"#PUTLIMMIN"});

    logic->CancelBitBtnClick();
    logic->FormClose();
    EXPECT_EQ(logic->pageSize(), nullptr);
    EXPECT_EQ(ini.readInteger("PageSize", "MACRO_LINES", -1), 3);
    EXPECT_EQ(ini.readString("PageSize", "MACRO2", ""), "#PRINTDEVICE");
    logic->FormShow();
    EXPECT_EQ(logic->pageSize()->MacroLines(), (acad::Macro{"-plot", "#PRINTDEVICE"}))
        << "the empty line is gone at the next loading";
}

// The paper acquisition macro in the main settings file, as the additional macros window keeps it.
void storePaperMacro(const fs::path& dir, const acad::Macro& macro) {
    base::ProfileFile(dir / "dravex20.ini").update([&](base::ProfileDocument& d) {
        acad::storeMacro(d, "PageSize", acad::kMacroCountKey, acad::kMacroLinePrefix, macro);
    });
}
const acad::Macro kShippedPaperMacro{"-plot", "y", "#ENTER", "#PRINTDEVICE", "#GETPAGESIZE", "#ESC"};

TEST_F(SettingTest, AcquisitionWithAutoCADAlreadyRunningOnlyAsksToCloseIt) {
    storePaperMacro(dir, kShippedPaperMacro);
    desk.createWindow(
        {.className = "AfxText", .text = "AutoCAD テキスト ウィンドウ - Drawing1.dwg", .popup = false});
    logic->SetOwner(0x5151);
    logic->FormShow();
    column(1).controls.device = view.indexOf(1, ColumnList::Device, "other.pc3");
    writeText(dir / "Plotters" / "new.pc3", "");
    boxes.clear();
    logic->GetPageSizeBitBtnClick();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, kCloseAcadText);
    EXPECT_EQ(boxes.shown()[0].owner, 0x5151u) << "owned by the settings window";
    EXPECT_NE(view.indexOf(1, ColumnList::Device, "new.pc3"), -1) << "the device lists were rebuilt first";
    EXPECT_EQ(column(1).selected(ColumnList::Device), "other.pc3");
    EXPECT_TRUE(errForm.shown.empty());
}

// A misspelled keyword is questioned before AutoCAD is looked for; "いいえ" starts nothing.
TEST_F(SettingTest, AcquisitionWithAMisspelledKeywordAsksBeforeAutoCADIsLookedFor) {
    storePaperMacro(dir, {"-plot", "y", "#ENTER", "#PRINTDEVICE", "#GETPAGESIZ", "#ESC"});
    writeText(dir / "Plotters" / "new.pc3", "");
    logic->FormShow();
    boxes.clear();
    boxes.queue(desk::Answer::No);
    logic->GetPageSizeBitBtnClick();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].buttons, desk::Buttons::YesNo);
    EXPECT_NE(boxes.shown()[0].text.find("#GETPAGESIZ\r\n"), std::string::npos) << boxes.shown()[0].text;
    EXPECT_EQ(reacquire.shown(), 0) << "AutoCAD was not looked for";
    EXPECT_TRUE(errForm.shown.empty());
}

// The other ends of the acquisition sequence, each with its one message.
TEST_F(SettingTest, AcquisitionCancelledOrNotRecognisedShowsItsMessage) {
    storePaperMacro(dir, kShippedPaperMacro);
    const std::pair<acad::ReacquireChoice, const char*> cases[] = {
        {acad::ReacquireChoice::Cancel, kPaperCancelledText},
        {acad::ReacquireChoice::Acad2000, kPaperNotRecognisedText},
    };
    const desk::Hwnd settingsWindow = 0x5e7;
    logic->SetOwner(settingsWindow);
    logic->FormShow();
    view.acad.startWait = "0";
    for (const auto& [answer, text] : cases) {
        boxes.clear();
        reacquire.queue(answer);
        logic->GetPageSizeBitBtnClick();  // "None" as the program: starting fails
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, text);
        EXPECT_EQ(reacquire.owner(), settingsWindow) << "the dialog is over the settings window";
    }
    view.acad.commandWait = "-1";
    EXPECT_THROW(logic->GetPageSizeBitBtnClick(), base::Error);
    EXPECT_EQ(reacquire.shown(), 2) << "a bad wait stops before AutoCAD is looked for";
    EXPECT_TRUE(errForm.shown.empty());
}

// --- the add/delete dialog --------------------------------------------------------------------------

TEST_F(SettingTest, AddingASetCopiesTheTemplateAndMakesItCurrent) {
    logic->FormShow();
    dialogs.onSaveLoad = [&](SaveLoadLogic& d) {
        EXPECT_EQ(saveLoadView.currentSet, "Work");
        EXPECT_FALSE(saveLoadView.deleteEnabled);
        saveLoadView.name = "新規 2024";
        d.SaveBitBtnClick();
        EXPECT_EQ(saveLoadView.currentSet, "新規 2024");
        EXPECT_EQ(saveLoadView.name, "新規 2024") << "the edit keeps its text";
    };
    logic->SaveLoadBitBtnClick();
    EXPECT_EQ(base::readFileBytes(dir / "BottonSets" / base::pathFromUtf8("新規 2024.ini")),
              base::readFileBytes(dir / "BottonSets" / "base.ini"));
    EXPECT_EQ(logic->currentSet(), "新規 2024");
    EXPECT_EQ(view.buttonSets, (std::vector<std::string>{"Other", "Work", "新規 2024"}));
    EXPECT_EQ(view.buttonSetSelected, 2);
    EXPECT_EQ(column(0).controls.userName, "雛形") << "the new set opens with the template's content";
    EXPECT_EQ(column(1).controls.userName, "PloterName");
}

TEST_F(SettingTest, AddingRefusesMissingDuplicateAndUnsafeNamesBeforeWritingAnything) {
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"", kNoSetNameText},
        {"work", kDuplicateSetText},
        {"OTHER", kDuplicateSetText},
        {"..\\x", store::kSetNameBadCharText},
        {"C:\\x", store::kSetNameBadCharText},
        {"a/b", store::kSetNameBadCharText},
        {"a:b", store::kSetNameBadCharText},
        {"a*", store::kSetNameBadCharText},
        {"tab\there", store::kSetNameBadCharText},
        {"CON", store::kSetNameReservedText},
        {"com1", store::kSetNameReservedText},
        {"Nul.old", store::kSetNameReservedText},
        {"lpt9", store::kSetNameReservedText},
        {"name.", store::kSetNameEndText},
        {"name ", store::kSetNameEndText},
        {"Base", store::kSetNameTemplateText},
    };
    logic->FormShow();
    dialogs.onSaveLoad = [&](SaveLoadLogic& d) {
        for (const Case& c : cases) {
            boxes.clear();
            saveLoadView.name = c.name;
            d.SaveBitBtnClick();
            ASSERT_EQ(boxes.shown().size(), 1u) << c.name;
            EXPECT_EQ(boxes.shown()[0].text, c.message) << c.name;
            EXPECT_EQ(boxes.shown()[0].caption, "Dravex メッセージ");
        }
    };
    const auto before = store::ListButtonSets(dir);
    logic->SaveLoadBitBtnClick();
    EXPECT_EQ(store::ListButtonSets(dir).size(), before.size());
    EXPECT_FALSE(fs::exists(dir / "x.ini"));
    EXPECT_EQ(logic->currentSet(), "Work");
    // Names that are fine.
    for (const char* ok : {"COM10", "console", "a.b", "_old", "ﾃｽﾄ", "標準"})
        EXPECT_EQ(store::setNameProblem(ok), "") << ok;
}

TEST_F(SettingTest, DeletingRecyclesAnotherSetButNeverTheCurrentOne) {
    logic->FormShow();
    dialogs.onSaveLoad = [&](SaveLoadLogic& d) {
        d.IniListBoxClick(1);  // Work
        EXPECT_TRUE(saveLoadView.deleteEnabled);
        d.DeleteBitBtnClick(1);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, "現在のボタンセットは削除できません。   ");
        EXPECT_TRUE(recycler.recycled.empty());

        d.IniListBoxClick(0);
        d.DeleteBitBtnClick(0);  // Other
        EXPECT_EQ(recycler.recycled, std::vector<fs::path>{store::buttonSetPath(dir, "Other")});
        EXPECT_EQ(saveLoadView.sets, std::vector<std::string>{"Work"});
        EXPECT_FALSE(saveLoadView.deleteEnabled);
        EXPECT_EQ(saveLoadView.currentSet, "Work");
    };
    logic->SaveLoadBitBtnClick();
    EXPECT_EQ(logic->currentSet(), "Work");
    EXPECT_EQ(view.buttonSets, std::vector<std::string>{"Work"});
}

TEST_F(SettingTest, AMissingTemplateIsReportedAndNoSetIsAdded) {
    fs::remove(dir / "BottonSets" / "base.ini");
    logic->FormShow();
    dialogs.onSaveLoad = [&](SaveLoadLogic& d) {
        saveLoadView.name = "new";
        EXPECT_THROW(d.SaveBitBtnClick(), base::Error);
        EXPECT_EQ(saveLoadView.currentSet, "Work");
    };
    logic->SaveLoadBitBtnClick();
    EXPECT_FALSE(fs::exists(store::buttonSetPath(dir, "new")));
}

}  // namespace
}  // namespace settings::test
