// The main settings file: defaults, every key's round trip, the order and form of the keys written,
// choices out of range; window positions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "base/cp932.h"
#include "base/files.h"
#include "base/profile.h"
#include "base/window_position.h"
#include "store/main_settings.h"

namespace store::test {
namespace {

namespace fs = std::filesystem;

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("dv mainwin settings-" + std::string(info->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "dravex20.ini";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string text() const { return base::fromCp932(base::readFileBytes(file).value_or("")); }

    fs::path dir;
    fs::path file;
};

TEST_F(SettingsFile, AMissingFileGivesTheDefaults) {
    MainSettings s = readMainSettings(file);
    EXPECT_EQ(s, MainSettings{});
    EXPECT_EQ(s.bounds, (base::WindowBounds{114, 194, 505, 618}));
    EXPECT_EQ(s.env.acadExePath, "None");
    EXPECT_EQ(s.env.acadArg, "");
    EXPECT_EQ(s.env.acadPrtDvDir, "None");
    EXPECT_EQ(s.env.acadCommandWait, 100);
    EXPECT_EQ(s.env.startWait, 15);
    EXPECT_TRUE(s.env.acadClose);
    EXPECT_TRUE(s.env.scaleWarning && s.env.fitOffset00 && s.env.onlyPc3);
    EXPECT_FALSE(s.env.psltscale || s.env.dynStop);
    EXPECT_EQ(s.controls.printMode, store::PrintMode::AllLayouts);
    EXPECT_EQ(s.controls.scaleCalc, store::ScaleCalc::FromDimscale);
    EXPECT_EQ(s.controls.layoutAdjust, "100");
    EXPECT_EQ(s.controls.dimMag, "1");
    EXPECT_TRUE(s.controls.dwgChoose && s.controls.dxfChoose && s.controls.lzh);
    EXPECT_FALSE(s.controls.zip);
    EXPECT_EQ(s.controls.replaceFont, "bigfont.shx");
    EXPECT_TRUE(s.modeVisible);
    EXPECT_EQ(s.currentBtnSet, "Base");
    EXPECT_EQ(s.fixArchiveOpenDir, "ﾏｲ ｺﾝﾋﾟｭｰﾀ");
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(SettingsFile, TheDefaultsAreWrittenInTheFilesOrderWithAcadExePathEmpty) {
    writeMainSettings(file, MainSettings{});
    EXPECT_EQ(
        text(),
        "[MainWindow]\r\nTop=114\r\nLeft=194\r\nWidth=505\r\nHeight=618\r\nAcadExePath=\r\nAcadArg=\r\n"
        "AcadPrtDvDir=None\r\nAcadPrtStlDir=None\r\nAcadCommandWait=100\r\nFileDia=1\r\nCmdDia=1\r\n"
        "Proxynotice=1\r\nPrintMode=1\r\nPrintArea=0\r\nScaleCalc=1\r\nLayoutSizeIndex=0\r\n"
        "LayoutAdjust=100\r\nDimMag=1\r\nCurrentBtnSet=Base\r\nAcadClose=1\r\nModelScalePrint=0\r\n"
        "LayoutScalePrint=0\r\nFileSort=0\r\nModifySave=0\r\nModeVisible=1\r\nPsltscale=0\r\n"
        "StartWait=15\r\nGetChildFolder=0\r\nDwgChoose=1\r\nDxfChoose=1\r\nScaleWarning=1\r\n"
        "FITOFFSET00=1\r\nONLYPC3=1\r\nLZH=1\r\nZIP=0\r\nUNLZHFOLDER=0\r\nUNLZHFOLDERFIX=0\r\n"
        "UNLZHADDFOLDER=0\r\nDYNSTOP=0\r\nContinueOnError=0\r\nFONTCONTROL=0\r\nREPLASEFONT=bigfont.shx\r\n"
        "FIXARCHIVEOPENDIR=ﾏｲ ｺﾝﾋﾟｭｰﾀ\r\n");
    // Read back, the empty path is an empty path (AutoCAD then starts through Drawing1.dwg).
    MainSettings back = readMainSettings(file);
    EXPECT_EQ(back.env.acadExePath, "");
    back.env.acadExePath = "None";
    EXPECT_EQ(back, MainSettings{});
}

TEST_F(SettingsFile, EveryKeyRoundTripsAndOtherSectionsStay) {
    base::ProfileFile(file).writeString("ScaleCheckFleld", "MACRO_LINES", "2");
    MainSettings s;
    s.bounds = {10, 20, 600, 700};
    s.env = {"C:\\Program Files\\ACAD\\acad.exe",
             "/nologo",
             "D:\\plotters",
             "D:\\styles",
             250,
             0,
             0,
             0,
             false,
             true,
             40,
             false,
             false,
             false,
             true};
    s.env.continueOnError = true;
    s.controls.printMode = store::PrintMode::Mixed;
    s.controls.printArea = store::PrintArea::Window;
    s.controls.scaleCalc = store::ScaleCalc::FromLimits;
    s.controls.layoutSizeIndex = 3;
    s.controls.layoutAdjust = "98.5";
    s.controls.dimMag = "2";
    s.controls.modelScalePrint = true;
    s.controls.layoutScalePrint = true;
    s.controls.fileSort = store::FileSort::AsListed;
    s.controls.modifySave = true;
    s.controls.getChildFolder = true;
    s.controls.dwgChoose = false;
    s.controls.dxfChoose = false;
    s.controls.lzh = false;
    s.controls.zip = true;
    s.controls.unLzhFolder = true;
    s.controls.unLzhFolderFix = true;
    s.controls.unLzhAddFolder = true;
    s.controls.fontControl = acad::FontControl::Replace;
    s.controls.replaceFont = "扁平.shx";
    s.modeVisible = false;
    s.currentBtnSet = "現場用";
    s.fixArchiveOpenDir = "D:\\保存";
    writeMainSettings(file, s);
    EXPECT_EQ(readMainSettings(file), s);
    EXPECT_EQ(base::ProfileFile(file).readString("ScaleCheckFleld", "MACRO_LINES", ""), "2");
    EXPECT_NE(base::readFileBytes(file)->find(base::toCp932("現場用")), std::string::npos) << "CP932 on disk";
}

TEST_F(SettingsFile, ValuesThatAreNotIntegersGiveDefaultsAndBooleansNeedOne) {
    std::ofstream(file, std::ios::binary)
        << "[mainwindow]\r\nAcadCommandWait=abc\r\nStartWait=0x1E\r\n"
           "AcadClose=2\r\nDYNSTOP=1\r\nPrintMode= 0 \r\nLayoutAdjust=\" 90 \"\r\n";
    MainSettings s = readMainSettings(file);
    EXPECT_EQ(s.env.acadCommandWait, 100);
    EXPECT_EQ(s.env.startWait, 30);
    EXPECT_FALSE(s.env.acadClose);
    EXPECT_TRUE(s.env.dynStop);
    EXPECT_EQ(s.controls.printMode, store::PrintMode::Mixed);
    EXPECT_EQ(s.controls.layoutAdjust, " 90 ");
}

TEST_F(SettingsFile, TheAnswerWaitOfAutoCADIsReadInItsRange) {
    const std::pair<const char*, int> cases[] = {{"", 120},
                                                 {"AcadAnswerWait=5\r\n", 5},
                                                 {"AcadAnswerWait=3600\r\n", 3600},
                                                 {"AcadAnswerWait=0\r\n", 120},
                                                 {"AcadAnswerWait=-4\r\n", 120},
                                                 {"AcadAnswerWait=3601\r\n", 120},
                                                 {"AcadAnswerWait=2147483647\r\n", 120},
                                                 {"AcadAnswerWait=x\r\n", 120}};
    for (const auto& [line, seconds] : cases) {
        std::ofstream(file, std::ios::binary) << "[MainWindow]\r\n" << line;
        EXPECT_EQ(readMainSettings(file).env.acadAnswerWait, seconds) << line;
    }
}

TEST_F(SettingsFile, TheBoundsOfARunLeftAloneAreReadInTheirRanges) {
    struct Case {
        const char* lines;
        int stepWait, dialogAnswerWait, restartLimit;
    };
    const Case cases[] = {
        {"", 600, 60, 3},
        {"StepWait=1\r\nDialogAnswerWait=1\r\nRestartLimit=0\r\n", 1, 1, 0},
        {"StepWait=86400\r\nDialogAnswerWait=3600\r\nRestartLimit=1000\r\n", 86400, 3600, 1000},
        {"StepWait=0\r\nDialogAnswerWait=0\r\nRestartLimit=-1\r\n", 600, 60, 3},
        {"StepWait=-30\r\nDialogAnswerWait=-1\r\nRestartLimit=1001\r\n", 600, 60, 3},
        {"StepWait=86401\r\nDialogAnswerWait=3601\r\nRestartLimit=x\r\n", 600, 60, 3},
        {"StepWait=十分\r\nDialogAnswerWait=1.5\r\nRestartLimit=\r\n", 600, 60, 3},
        {"StepWait=0x3C\r\nDialogAnswerWait= 30 \r\nRestartLimit=\"5\"\r\n", 60, 30, 5},
    };
    for (const Case& c : cases) {
        std::ofstream(file, std::ios::binary) << "[MainWindow]\r\n" << base::toCp932(c.lines);
        const EnvironmentSettings e = readMainSettings(file).env;
        EXPECT_EQ(e.stepWait, c.stepWait) << c.lines;
        EXPECT_EQ(e.dialogAnswerWait, c.dialogAnswerWait) << c.lines;
        EXPECT_EQ(e.restartLimit, c.restartLimit) << c.lines;
    }
}

TEST_F(SettingsFile, TheBoundsOfARunLeftAloneAreWrittenOnlyWhenChanged) {
    // Unchanged: a missing key stays missing, a value the user wrote out of range stays as written.
    std::ofstream(file, std::ios::binary) << "[MainWindow]\r\nRestartLimit=-2\r\nDialogAnswerWait=abc\r\n";
    MainSettings s = readMainSettings(file);
    writeMainSettings(file, s);
    std::string written = text();
    EXPECT_EQ(written.find("StepWait"), std::string::npos);
    EXPECT_NE(written.find("\r\nRestartLimit=-2\r\n"), std::string::npos);
    EXPECT_NE(written.find("\r\nDialogAnswerWait=abc\r\n"), std::string::npos);
    auto bounds = [](const MainSettings& m) {
        return std::tuple(m.env.stepWait, m.env.dialogAnswerWait, m.env.restartLimit);
    };
    EXPECT_EQ(bounds(readMainSettings(file)), std::tuple(600, 60, 3));

    // Changed: written; the default too, once it differs from what the file says.
    s.env.stepWait = 900;
    s.env.restartLimit = 5;
    s.env.dialogAnswerWait = 120;
    writeMainSettings(file, s);
    written = text();
    for (const char* line :
         {"\r\nStepWait=900\r\n", "\r\nRestartLimit=5\r\n", "\r\nDialogAnswerWait=120\r\n"})
        EXPECT_NE(written.find(line), std::string::npos) << line;
    EXPECT_EQ(bounds(readMainSettings(file)), std::tuple(900, 120, 5));

    s.env.stepWait = 600;
    writeMainSettings(file, s);
    EXPECT_NE(text().find("\r\nStepWait=600\r\n"), std::string::npos);
}

TEST_F(SettingsFile, DialogVariablesOtherThanZeroOrOneReadAsOne) {
    const std::pair<const char*, int> cases[] = {{"0", 0}, {"1", 1},    {"-1", 1},
                                                 {"2", 1}, {"0x10", 1}, {"x", 1}};
    for (const auto& [value, expected] : cases) {
        std::ofstream(file, std::ios::binary) << "[MainWindow]\r\nFileDia=" << value << "\r\nCmdDia=" << value
                                              << "\r\nProxynotice=" << value << "\r\n";
        const EnvironmentSettings e = readMainSettings(file).env;
        EXPECT_EQ(e.fileDia, expected) << value;
        EXPECT_EQ(e.cmdDia, expected) << value;
        EXPECT_EQ(e.proxynotice, expected) << value;
    }
}

TEST_F(SettingsFile, StoredIndexesAreClampedOrLeaveNothingChosenAndAreWrittenBackAsChosen) {
    EXPECT_EQ(clampChoice(7, 3), 2);
    EXPECT_EQ(clampChoice(1, 3), 1);
    EXPECT_EQ(clampChoice(-4, 3), -1);
    EXPECT_EQ(comboIndex(2, 2), -1);
    EXPECT_EQ(comboIndex(1, 2), 1);
    EXPECT_EQ(comboIndex(-1, 2), -1);
    std::ofstream(file, std::ios::binary) << "[MainWindow]\r\nFileSort=7\r\nPrintMode=5\r\nPrintArea=-1\r\n"
                                             "ScaleCalc=-9\r\nFONTCONTROL=9\r\n";
    MainSettings s = readMainSettings(file);
    const MainControls& c = s.controls;
    EXPECT_EQ(c.fileSort, store::FileSort::AsListed) << "\"選択順\"";
    EXPECT_EQ(c.printMode, store::PrintMode::AllLayouts);
    EXPECT_EQ(c.printArea, store::PrintArea::None);
    EXPECT_EQ(c.scaleCalc, store::ScaleCalc::None);
    EXPECT_EQ(c.fontControl, acad::FontControl::Replace);
    writeMainSettings(file, s);
    std::string written = text();
    for (const char* line : {"\r\nFileSort=2\r\n", "\r\nPrintMode=1\r\n", "\r\nPrintArea=-1\r\n",
                             "\r\nScaleCalc=-1\r\n", "\r\nFONTCONTROL=2\r\n"})
        EXPECT_NE(written.find(line), std::string::npos) << line;
}

TEST_F(SettingsFile, AWindowPositionIsReadOnTheFirstShowThenFollowsEveryClose) {
    base::WindowPosition pos(file, "SettingWindow");
    const base::WindowBounds designed{1, 2, 300, 400};
    EXPECT_EQ(pos.onShow(designed), designed) << "no file: the designed bounds";
    EXPECT_EQ(pos.onShow(designed), designed) << "shown again before any close";
    base::ProfileFile(file).writeInteger("SettingWindow", "Top", 99);
    EXPECT_EQ(pos.onShow(designed), designed) << "the file is read once a run";
    pos.onClose({5, 6, 310, 410});
    EXPECT_EQ(pos.onShow(designed), (base::WindowBounds{5, 6, 310, 410})) << "where it was closed";
    pos.onClose({7, 8, 320, 420});
    EXPECT_EQ(pos.onShow(designed), (base::WindowBounds{7, 8, 320, 420}));
    EXPECT_EQ(text(), "[SettingWindow]\r\nTop=7\r\nLeft=8\r\nWidth=320\r\nHeight=420\r\n");

    base::WindowPosition nextRun(file, "SettingWindow");
    EXPECT_EQ(nextRun.onShow(designed), (base::WindowBounds{7, 8, 320, 420}));
    base::ProfileFile(file).writeString("PlottingWindow", "Width", "wide");
    base::WindowPosition plotting(file, "PlottingWindow");
    EXPECT_EQ(plotting.onShow(designed), designed) << "a key that is not an integer: its designed value";
}

TEST_F(SettingsFile, WindowPositionsKeepOnePlacePerFileAndSectionForTheRun) {
    base::WindowPositions positions;
    base::WindowPosition& plotting = positions.at(file, "PlottingWindow");
    EXPECT_EQ(&positions.at(file, "PlottingWindow"), &plotting);
    EXPECT_NE(&positions.at(file, "ResultWindow"), &plotting);
    EXPECT_NE(&positions.at(file.parent_path() / "other.ini", "PlottingWindow"), &plotting);
    const base::WindowBounds designed{1, 2, 300, 400};
    plotting.onShow(designed);
    plotting.onClose({5, 6, 310, 410});
    EXPECT_EQ(positions.at(file, "PlottingWindow").onShow(designed), (base::WindowBounds{5, 6, 310, 410}));
}

}  // namespace
}  // namespace store::test
