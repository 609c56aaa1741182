// The paper acquisition against acadsim inside FakeDesktop: the shipped macro, the edge cases of the
// device loop, the bound on the waits, a stop between devices and an AutoCAD that goes away.
#include "settings/paper_acquisition.h"

#include <gtest/gtest.h>

#include "acad/fake/fake_run_progress.h"
#include "acad/texts.h"
#include "acadsim/fake/fake_acad.h"
#include "base/files.h"
#include "desk/fake/fake_desktop.h"
#include "desk/fake/scripted_message_box.h"
#include "fake_setting_view.h"
#include "settings/setting_window.h"
#include "settings/texts.h"
#include "store/paperfile.h"
#include "temp_folder.h"

#include <memory>
#include <optional>

namespace settings::test {
namespace {

namespace fs = std::filesystem;

const std::string kPdf = "DWG To PDF.pc3";
const std::string kDwf = "DWF6 ePlot.pc3";
const std::string kLbp = "LBP-A3 Printer";
const acad::Macro kShippedMacro{"-plot", "y", "#ENTER", "#PRINTDEVICE", "#GETPAGESIZE", "#ESC"};

// A program folder holding the shipped main settings file, acadsim running in its own folder, and a
// PageSizeClass attached to it.
class PageSizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = folder.path();
        fs::create_directories(dir / "acad");
        fs::copy_file(fs::path(DV_ACADSIM_TEMPLATE), dir / "acad" / "Drawing1.dwg");
        fs::copy_file(fs::path(DV_DIST) / "dravex20.ini", dir / "dravex20.ini");
        desk.setProgramFolder(dir);
    }
    void TearDown() override {
        pages.reset();
        acad.reset();
    }

    PageSizeClass& start(acadsim::Settings settings = {}, acad::RunProgressFactory* factory = nullptr) {
        acad = std::make_unique<acadsim::FakeAcad>(desk, dir / "acad", std::move(settings));
        pages = std::make_unique<PageSizeClass>(desk, boxes, dir / "dravex20.ini", errForm, factory);
        pages->SetAcadWindows(
            {acad->mainWindow(), acad->commandLine(), acad->historyBox(), acad->textWindow()});
        return *pages;
    }
    // As "ﾌﾟﾛｯﾀ用紙取得" does: the macro confirmed, then the acquisition.
    void run(const std::vector<std::string>& devices, int fileDia = 1, int cmdDia = 0, int proxyNotice = 1) {
        if (pages->ConfirmMacro(devices, desk::kNullWindow))
            pages->GetPageSizes(devices, {0, fileDia, cmdDia, proxyNotice}, false, desk::kNullWindow);
    }

    base::ProfileFile plotIni() const { return base::ProfileFile(dir / "plot.ini"); }
    std::vector<std::string> papersOf(const std::string& device) const {
        return store::readDevicePapers(plotIni(), device);
    }
    // The device's papers as acadsim offers them.
    std::vector<std::string> acadsimPapers(const std::string& device) const {
        for (const acadsim::Device& d : acad->engine().settings().devices)
            if (d.name == device) {
                std::vector<std::string> names;
                for (const acadsim::Paper& p : d.papers) names.push_back(p.name);
                return names;
            }
        return {};
    }
    std::vector<std::string> boxTexts() const {
        std::vector<std::string> out;
        for (const auto& b : boxes.shown()) out.push_back(b.text);
        return out;
    }
    void expectRestored(const std::string& fileDia = "1", const std::string& cmdDia = "0",
                        const std::string& proxyNotice = "1") const {
        EXPECT_EQ(acad->engine().variable("FILEDIA"), fileDia);
        EXPECT_EQ(acad->engine().variable("CMDDIA"), cmdDia);
        EXPECT_EQ(acad->engine().variable("PROXYNOTICE"), proxyNotice);
        EXPECT_EQ(acad->engine().commandLine(), "コマンド: ");
    }

    TempFolder folder;
    fs::path dir;
    desk::FakeDesktop desk;
    desk::ScriptedMessageBoxUi boxes;
    RecordingErrForm errForm;
    std::unique_ptr<acadsim::FakeAcad> acad;
    std::unique_ptr<PageSizeClass> pages;
};

TEST_F(PageSizeTest, ShippedMacroStoresEveryDevicesPapersAsAutoCADListsThem) {
    acad::FakeRunProgressFactory progress;
    PageSizeClass& p = start({}, &progress);
    ASSERT_EQ(p.MacroLines(), kShippedMacro);
    run({"None", kPdf, kDwf, kLbp});

    for (const std::string& device : {kPdf, kDwf, kLbp}) {
        EXPECT_EQ(papersOf(device), acadsimPapers(device)) << device;
        EXPECT_FALSE(papersOf(device).empty());
    }
    EXPECT_FALSE(plotIni().load().hasSection("None"));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{kPaperFinishedText});
    EXPECT_TRUE(errForm.shown.empty());
    expectRestored();
    EXPECT_TRUE(fs::exists(dir / "tmp.dwg"));
    EXPECT_EQ(progress.record.run, acad::LongRun::PaperAcquisition);
    EXPECT_EQ(progress.record.total, 3);
    EXPECT_EQ(progress.record.steps,
              (std::vector<std::pair<int, std::string>>{{1, kPdf}, {2, kDwf}, {3, kLbp}}));
    EXPECT_TRUE(progress.record.closed);
    EXPECT_FALSE(desk.hasClipboardText()) << "the clipboard is emptied after each device";
}

// Nothing asked, nothing written, and still: the dialogs off and back, tmp.dwg, and a closing message
// that says what happened.  A macro that reads no papers is questioned before anything is sent.
TEST_F(PageSizeTest, RunsThatAskNoDeviceStillSaveRestoreAndSayWhatTheyDid) {
    const std::string warned = std::string(kMacroNoGetPageSizeText) + kMacroGoOnQuestion;
    struct Case {
        const char* name;
        std::vector<std::string> devices;
        acad::Macro macro;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"only None", {"None"}, kShippedMacro, {kPaperFinishedText}},
        {"empty macro", {kPdf, kLbp}, {}, {warned, kPaperNothingReadText}},
        {"no #GETPAGESIZE",
         {kPdf},
         {"-plot", "y", "#ENTER", "#PRINTDEVICE", "#ESC"},
         {warned, kPaperNothingReadText}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir / "plot.ini");
        fs::remove(dir / "tmp.dwg");
        boxes.clear();
        start().MacroLines() = c.macro;  // a question is answered "はい"
        run(c.devices, 0, 1, 0);
        EXPECT_FALSE(fs::exists(dir / "plot.ini"));
        EXPECT_EQ(boxTexts(), c.messages);
        EXPECT_TRUE(errForm.shown.empty());
        expectRestored("0", "1", "0");
        EXPECT_TRUE(fs::exists(dir / "tmp.dwg"));
        const std::string input = base::readFileBytes(acad->engine().journal().inputPath()).value_or("");
        EXPECT_EQ(input.rfind("FILEDIA\\n\n0\\n\nCMDDIA\\n\n0\\n\nPROXYNOTICE\\n\n0\\n\n", 0), 0u) << input;
    }
}

// A misspelled keyword would be typed into AutoCAD and no papers read: the user is asked first, and
// "いいえ" leaves AutoCAD untouched.
TEST_F(PageSizeTest, AMacroWithAnUnknownKeywordIsQuestionedBeforeAnythingIsSent) {
    start().MacroLines() = {"-plot", "y", "#ENTER", "#PRINTDEVICE", "#GETPAGESIZ", "#esc"};
    boxes.queue(desk::Answer::No);
    run({kPdf, kLbp});

    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].buttons, desk::Buttons::YesNo);
    EXPECT_EQ(boxTexts()[0], std::string(kMacroNoGetPageSizeText) + kMacroUnknownKeywordsText +
                                 "\r\n    #GETPAGESIZ\r\n    #esc\r\n" + kMacroGoOnQuestion);
    EXPECT_EQ(base::readFileBytes(acad->engine().journal().inputPath()).value_or(""), "");
    EXPECT_FALSE(fs::exists(dir / "tmp.dwg"));
    EXPECT_TRUE(errForm.shown.empty());
}

TEST_F(PageSizeTest, AnUnknownDeviceIsListedAsFailedAndKeepsItsOldList) {
    store::writeDevicePapers(plotIni(), "Gone.pc3", {"Old A4", "Old A3"});
    start();
    run({"Gone.pc3", kLbp, "Also Gone.pc3"});

    EXPECT_EQ(errForm.shown, (std::vector<std::vector<std::string>>{{"Gone.pc3", "Also Gone.pc3"}}));
    EXPECT_EQ(papersOf("Gone.pc3"), (std::vector<std::string>{"Old A4", "Old A3"}));
    EXPECT_FALSE(plotIni().load().hasSection("Also Gone.pc3"));
    EXPECT_EQ(papersOf(kLbp), acadsimPapers(kLbp)) << "the devices after a failed one are still read";
    EXPECT_TRUE(boxTexts().empty()) << "no success message beside the list of failures";
    expectRestored();
}

TEST(PaperScan, LinesBelowTheLastListHeadingAreThePapers) {
    struct Case {
        const char* name;
        std::vector<std::string> listing;
        std::optional<std::vector<std::string>> papers;
    };
    const Case cases[] = {
        {"heading, then A4, then A3",
         {"用紙サイズを入力 <A4>: ?", "使用可能な用紙サイズ:", "old", "使用可能な用紙サイズ:", " A4\t",
          "A3 \x1b"},
         std::vector<std::string>{"A4", "A3"}},
        {"no heading: no listing", {"A4", "A3"}, std::nullopt},
        {"heading last: no papers", {"x", "使用可能な用紙サイズ:"}, std::vector<std::string>{}},
        {"empty text", {}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(papersFromListing(c.listing), c.papers) << c.name;
}

TEST_F(PageSizeTest, ADeviceNameThatCannotBeUsedFailsThatDeviceAlone) {
    // Too long for one command line, or the name of the paper definitions' own section.
    const std::string longName = std::string(260, 'P') + ".pc3";
    acadsim::Settings settings;
    settings.devices.push_back({"PaperSize", {{"A1"}}});
    settings.devices.push_back({"papersize ", {{"A2"}}});
    start(settings);
    store::writePaperDefinitions(plotIni(), {"A3=420x297"});
    run({longName, "PaperSize", "papersize ", kPdf});

    EXPECT_EQ(errForm.shown, (std::vector<std::vector<std::string>>{{longName, "PaperSize", "papersize "}}));
    EXPECT_EQ(papersOf(kPdf), acadsimPapers(kPdf)) << "the devices after them are asked";
    EXPECT_EQ(store::readPaperDefinitions(plotIni()),
              (std::vector<store::PaperDefinition>{{"A3", "420x297"}}));
    EXPECT_TRUE(boxTexts().empty()) << "no error ends the run";
    expectRestored();
}

TEST_F(PageSizeTest, TheUsersClipboardTextComesBackAfterTheRun) {
    start();
    desk.setClipboardText("利用者のメモ\r\n2 行目");
    run({kPdf, kDwf});
    EXPECT_EQ(papersOf(kPdf), acadsimPapers(kPdf));
    EXPECT_EQ(papersOf(kDwf), acadsimPapers(kDwf)) << "each device reads AutoCAD's list, not the user's text";
    EXPECT_EQ(desk.clipboardText(), "利用者のメモ\r\n2 行目");
}

// A device whose listing is no listing keeps the list it had and is named as failed; the devices
// before and after it are read from their own listings only.
TEST_F(PageSizeTest, AListingWithoutItsHeadingFailsTheDeviceAndKeepsItsOldList) {
    store::writeDevicePapers(plotIni(), kDwf, {"Old A4", "Old A3"});
    acadsim::Settings s;
    for (acadsim::Device& d : s.devices)
        if (d.name == kDwf) d.listHeading = false;
    start(s);
    run({kPdf, kDwf, kLbp});

    EXPECT_EQ(errForm.shown, (std::vector<std::vector<std::string>>{{kDwf}}));
    EXPECT_EQ(papersOf(kDwf), (std::vector<std::string>{"Old A4", "Old A3"}));
    EXPECT_EQ(papersOf(kPdf), acadsimPapers(kPdf));
    EXPECT_EQ(papersOf(kLbp), acadsimPapers(kLbp));
    EXPECT_TRUE(boxTexts().empty()) << "no success message beside the list of failures";
    expectRestored();
}

// The copy of the history before "?" fails (another program holds the clipboard): nothing tells the
// device's listing from older lines, so the device fails and keeps its list; the next device is read.
TEST_F(PageSizeTest, AFailedHistoryCopyBeforeTheQuestionFailsTheDeviceAndKeepsItsList) {
    store::writeDevicePapers(plotIni(), kDwf, {"Old A4", "Old A3"});
    start();
    run({kPdf});
    desk.putClipboard({{desk::kCfBitmap, "画面", true}, {desk::kCfHdrop, std::string("C:\\a.dwg\0\0", 11)}});
    desk.holdClipboardAtNextOpen(acad::kHistoryCopyPauseMs * 3);
    run({kDwf, kLbp});

    EXPECT_EQ(errForm.shown, (std::vector<std::vector<std::string>>{{kDwf}}));
    EXPECT_EQ(papersOf(kDwf), (std::vector<std::string>{"Old A4", "Old A3"}));
    EXPECT_EQ(papersOf(kLbp), acadsimPapers(kLbp));
    EXPECT_EQ(desk.clipboardFormats(),
              (std::vector<desk::FakeClipboardFormat>{{desk::kCfBitmap, "画面", true},
                                                      {desk::kCfHdrop, std::string("C:\\a.dwg\0\0", 11)}}));
    expectRestored();
}

TEST_F(PageSizeTest, AnEmptyClipboardFailsTheDeviceAndKeepsItsOldList) {
    // A text window that does not answer the copy command: the clipboard stays empty.
    store::writeDevicePapers(plotIni(), "X.pc3", {"A4", "A3"});
    desk::Hwnd main = desk.createWindow({.className = "AfxFrame", .text = "AutoCAD LT 2004", .popup = false});
    desk::Hwnd line =
        desk.createWindow({.className = "Edit", .text = "用紙サイズを入力 <A4>: ", .parent = main});
    desk::Hwnd history = desk.createWindow({.className = "Edit", .parent = main});
    desk::Hwnd text = desk.createWindow({.className = "AfxText", .text = "AutoCAD テキスト", .popup = false});
    PageSizeClass p(desk, boxes, dir / "dravex20.ini", errForm, nullptr);
    p.SetAcadWindows({main, line, history, text});
    desk.setClipboardText("使用可能な用紙サイズ:\r\nleft over");

    EXPECT_EQ(p.GetDevicePages("X.pc3"), "X.pc3");
    EXPECT_EQ(papersOf("X.pc3"), (std::vector<std::string>{"A4", "A3"}));
    EXPECT_TRUE(p.paperLines().empty());
}

TEST_F(PageSizeTest, AMacroLineWithoutAnAnsweringPromptEndsTheRunAfterTheBound) {
    // saveas onto an existing drawing leaves AutoCAD at its overwrite question, which has no colon.
    start().MacroLines() = {"saveas", "#ENTER", base::pathToUtf8(dir / "acad" / "Drawing1.dwg"), "#ENTER",
                            "#GETPAGESIZE"};
    const std::int64_t before = desk.nowMs();
    run({kLbp, kPdf});

    EXPECT_GE(desk.nowMs() - before, kMacroLineWaitMs);
    EXPECT_LT(desk.nowMs() - before, kMacroLineWaitMs + 10000) << "the second device is not tried";
    EXPECT_EQ(boxTexts(), std::vector<std::string>{kPaperLineTimeoutText + kLbp});
    EXPECT_EQ(errForm.shown, (std::vector<std::vector<std::string>>{{kLbp}}));
    expectRestored();
    EXPECT_TRUE(fs::exists(dir / "tmp.dwg"));
}

TEST_F(PageSizeTest, ACommandPromptThatDoesNotComeBackIsGivenUpAfterTheBound) {
    acadsim::Settings s;
    s.delays.saveMs = 3 * kEndPromptWaitMs;  // the temporary drawing takes longer than the bound
    start(s);
    const std::int64_t before = desk.nowMs();
    run({kLbp});

    EXPECT_GE(desk.nowMs() - before, kEndPromptWaitMs);
    EXPECT_LT(desk.nowMs() - before, 2 * kEndPromptWaitMs);
    EXPECT_EQ(papersOf(kLbp), acadsimPapers(kLbp));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{kPaperEndTimeoutText}) << "no success message";
    desk.sleep(3 * kEndPromptWaitMs);
    expectRestored();  // typed ahead, taken once AutoCAD is free
}

TEST_F(PageSizeTest, StopAfterTheSecondDeviceKeepsTheDevicesWritten) {
    acad::FakeRunProgressFactory progress;
    progress.stopAtStep = 2;
    start({}, &progress);
    run({kPdf, kDwf, kLbp});

    EXPECT_EQ(papersOf(kPdf), acadsimPapers(kPdf));
    EXPECT_EQ(papersOf(kDwf), acadsimPapers(kDwf));
    EXPECT_FALSE(plotIni().load().hasSection(kLbp));
    EXPECT_EQ(progress.record.steps.size(), 2u);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{kPaperStoppedText});
    expectRestored();
    EXPECT_TRUE(progress.record.closed);
}

TEST_F(PageSizeTest, AutoCADGoneEndsTheRunWithItsMessage) {
    acadsim::Settings s;
    s.faults.exitInCommand = 5;  // FILEDIA, CMDDIA, PROXYNOTICE, the first -plot, the second -plot
    acad::FakeRunProgressFactory progress;
    start(s, &progress);
    run({kPdf, kDwf, kLbp});

    EXPECT_FALSE(acad->running());
    EXPECT_EQ(papersOf(kPdf), acadsimPapers(kPdf));
    EXPECT_FALSE(plotIni().load().hasSection(kDwf));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{kPaperAcadGoneText});
    EXPECT_TRUE(errForm.shown.empty());
    EXPECT_TRUE(progress.record.closed);
}

}  // namespace
}  // namespace settings::test
