// PDF and DWF output through AutoCAD's Save dialog: button No.2 with the simulated KvSaveOK4 that
// fills the stand-in's dialog, answers "failure", cannot be started or goes away.
#include "fixture.h"

#include <algorithm>

namespace plot::test {
namespace {

using Mode = companions::FakeCompanion::Mode;

class Pdf : public PlotTest {
protected:
    Ploter& startPdf() {
        Ploter& p = start(2);
        kv = std::make_unique<companions::FakeCompanion>(desk);
        return p;
    }
    std::string base(const std::string& drawing, const std::string& layout = "") const {
        std::string b = base::pathToUtf8(dir / "dwg" / base::pathFromUtf8(drawing).stem());
        return layout.empty() ? b : b + "_" + layout;
    }
    // The run, and time for its last post ("finish") to reach KvSaveOK4.
    void run(Ploter& p, const PlotRunOptions& o) {
        p.RunBatch(o);
        desk.sleep(10);
    }
    void TearDown() override {
        kv.reset();
        PlotTest::TearDown();
    }
    std::unique_ptr<companions::FakeCompanion> kv;
};

TEST_F(Pdf, EverySheetIsHandedToKvSaveOK4AndTheRunWaitsForItsReply) {
    Ploter& p = startPdf();
    kv->setMode(Mode::FillDialog);
    PlotRunOptions o = options({sample("three-layouts.dwg"), sample("a3-1to1.dwg")});
    o.printMode = store::PrintMode::AllLayouts;
    run(p, o);

    ASSERT_EQ(kv->starts().size(), 1u);
    EXPECT_EQ(kv->starts()[0], std::to_string(mainWindow)) << "started with the main window's handle";
    std::vector<std::string> bases{base("three-layouts.dwg", "A3-1to1"), base("three-layouts.dwg", "A3-1to100"),
                                   base("three-layouts.dwg", "配置図"), base("a3-1to1.dwg", "Layout1"),
                                   base("a3-1to1.dwg", "Layout2")};
    std::vector<std::string> names = bases;
    names.push_back("finish");
    EXPECT_EQ(kv->names(), names);
    EXPECT_EQ(kv->replies(), std::vector<std::string>(5, "success"));
    EXPECT_FALSE(kv->running()) << "finish ends it";
    ASSERT_EQ(plots().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(plots()[i].file, bases[i] + ".pdf");
        EXPECT_EQ(plots()[i].device, "DWG To PDF.pc3");
        EXPECT_TRUE(fs::exists(base::pathFromUtf8(bases[i] + ".pdf"))) << bases[i];
    }
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{kRunFinishedText}));
    EXPECT_TRUE(desk.atoms().empty());
    expectRestored(o);
}

TEST_F(Pdf, ModelSheetIsHandedOverUnderTheDrawingsOwnName) {
    Ploter& p = startPdf();
    kv->setMode(Mode::FillDialog);
    PlotRunOptions o = options({sample("a3-1to1.dwg")});
    std::size_t mark = inputs().size();
    run(p, o);
    EXPECT_EQ(kv->names(), (std::vector<std::string>{base("a3-1to1.dwg"), "finish"}));
    ASSERT_EQ(plots().size(), 1u);
    EXPECT_EQ(plots()[0].file, base("a3-1to1.dwg") + ".pdf");
    // File output off: "#FILEPLOT" answers no, and the name still goes to KvSaveOK4.
    std::vector<std::string> in = inputsFrom(mark);
    EXPECT_EQ(std::count(in.begin(), in.end(), "n\\n"), 2) << "#FILEPLOT and #MODIFYSAVE";
    expectRestored(o);
}

// The failures of KvSaveOK4, with errors passed over (true) or not.
class PdfErrors : public Pdf, public ::testing::WithParamInterface<bool> {};

// KvSaveOK4's "failure" is answered at once; the run tells the user afterwards over its own window,
// unless errors are passed over.
TEST_P(PdfErrors, FailureIsReportedByTheRunAfterItsReplyAndTheRunGoesOn) {
    const bool continueOnError = GetParam();
    Ploter& p = startPdf();
    kv->queueModes({Mode::Fail});
    kv->setMode(Mode::FillDialog);
    userSavesDialogs(1);  // the dialog KvSaveOK4 gave up on
    std::vector<std::string> namesWhenShown;
    boxes.onShow([&](const desk::ShownBox& b) {
        if (b.text == companions::kNotConvertedText) namesWhenShown = kv->names();
    });
    PlotRunOptions o = options({sample("a3-1to1.dwg"), sample("a3-1to100.dwg")});
    o.continueOnError = continueOnError;
    run(p, o);
    EXPECT_EQ(kv->replies(), (std::vector<std::string>{"failure", "success"}));
    EXPECT_EQ(plots().size(), 2u);
    expectRestored(o);
    std::vector<std::string> texts = boxTexts();
    if (continueOnError) {
        EXPECT_EQ(std::count(texts.begin(), texts.end(), companions::kNotConvertedText), 0);
        return;
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"本図は変換できませんでした。", kRunFinishedText}));
    EXPECT_EQ(boxes.shown()[0].caption, "Nostrelメッセージ");
    EXPECT_EQ(boxes.shown()[0].owner, windows.record().handle);
    EXPECT_EQ(namesWhenShown, std::vector<std::string>{base("a3-1to1.dwg")}) << "before the next hand-over";
}

// A KvSaveOK4 silent beyond its longest request is let go as one that has gone: the user is told
// once (not when errors are passed over), and the run goes on without it: its PDF sheets are
// recorded, not left to a Save dialog for nobody.
TEST_P(PdfErrors, KvSaveOK4SilentBeyondItsBoundIsLetGoAndTheRunGoesOn) {
    const bool continueOnError = GetParam();
    Ploter& p = startPdf();
    kv->setMode(Mode::Silent);
    userSavesDialogs();
    PlotRunOptions o = options({sample("a3-1to1.dwg"), sample("a3-1to100.dwg")});
    o.continueOnError = continueOnError;
    std::int64_t began = desk.nowMs();
    const RunState st = p.RunBatch(o);
    desk.sleep(10);
    EXPECT_GE(desk.nowMs() - began, companions::kReplyBoundMs);
    EXPECT_LT(desk.nowMs() - began, 2 * companions::kReplyBoundMs) << "one wait, not one a sheet";
    EXPECT_EQ(kv->names(), (std::vector<std::string>{base("a3-1to1.dwg"), "finish"}));
    EXPECT_FALSE(kv->running());
    EXPECT_EQ(plots().size(), 1u) << "the Save dialog the user saved by hand";
    EXPECT_EQ(st.result.sheetsPlotted, 0);
    ASSERT_EQ(st.result.missed.size(), 2u);
    EXPECT_EQ(st.result.missed[0].reason, kReasonCompanionNoAnswer);
    EXPECT_EQ(st.result.missed[1].reason, kReasonNoCompanion);
    std::vector<std::string> texts = boxTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), companions::kCompanionGoneText),
              continueOnError ? 0 : 1);
    expectRestored(o);
}

INSTANTIATE_TEST_SUITE_P(ContinueOnError, PdfErrors, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "On" : "Off";
                         });

TEST_F(Pdf, WithoutKvSaveOK4TheUserIsToldOnceAndNoSaveDialogIsLeftForNobody) {
    Ploter& p = startPdf();
    kv->setStartFails(true);
    PlotRunOptions o = options({sample("a3-1to1.dwg"), sample("a3-1to100.dwg")});
    RunState st = p.RunBatch(o);
    desk.sleep(10);
    EXPECT_TRUE(kv->names().empty());
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, companions::kCompanionMissingText);
    EXPECT_EQ(boxes.shown()[0].owner, windows.record().handle);
    EXPECT_EQ(boxes.shown()[1].text, kRunFinishedText);
    // Each sheet ends before AutoCAD's Save dialog, and none counts.
    EXPECT_TRUE(plots().empty());
    EXPECT_EQ(st.result.sheetsPlotted, 0);
    ASSERT_EQ(st.result.missed.size(), 2u);
    EXPECT_EQ(st.result.missed[1].reason, kReasonNoCompanion);
    expectRestored(o);
}

TEST_F(Pdf, KvSaveOK4ThatGoesAwayIsReportedOnceAndTheRunGoesOn) {
    Ploter& p = startPdf();
    kv->setMode(Mode::Silent);
    userSavesDialogs();
    // KvSaveOK4 ends while the run waits for its first reply.
    desk.addPumpHook([&] {
        if (kv->running() && !kv->names().empty()) kv->kill();
    });
    PlotRunOptions o = options({sample("a3-1to1.dwg"), sample("a3-1to100.dwg")});
    RunState st = p.RunBatch(o);
    desk.sleep(10);
    EXPECT_EQ(kv->names(), (std::vector<std::string>{base("a3-1to1.dwg")}));
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{companions::kCompanionGoneText, kRunFinishedText}));
    // The user saved the first sheet by hand; the run could not know, and the second never got as
    // far as the Save dialog.
    EXPECT_EQ(plots().size(), 1u);
    EXPECT_EQ(st.result.sheetsPlotted, 0);
    EXPECT_EQ(st.result.missed.size(), 2u);
    expectRestored(o);
}

TEST_F(Pdf, StopWhileWaitingForTheReplyEndsTheRun) {
    Ploter& p = startPdf();
    kv->setMode(Mode::Silent);
    // Pressed while the run waits for the reply: AutoCAD shows its Save dialog.
    windows.pressStopWhen([&] { return acad->dialogWindow(acadsim::DialogKind::SaveAs) != desk::kNullWindow; });
    PlotRunOptions o = options({sample("a3-1to1.dwg"), sample("a3-1to100.dwg")});
    userSavesDialogs();
    std::size_t mark = inputs().size();
    run(p, o);
    EXPECT_EQ(kv->names(), (std::vector<std::string>{base("a3-1to1.dwg"), "finish"}));
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{kRunStoppedText}));
    std::vector<std::string> in = inputsFrom(mark);
    EXPECT_EQ(std::count(in.begin(), in.end(), "fileopen\\n"), 1);
    expectRestored(o);
}

TEST_F(Pdf, StopWhileNobodyFillsTheSaveDialogStillEndsTheRunAndTheSettingsFollow) {
    Ploter& p = startPdf();
    kv->setMode(Mode::Silent);
    // Pressed while the run waits for the reply: AutoCAD shows its Save dialog.
    windows.pressStopWhen([&] { return acad->dialogWindow(acadsim::DialogKind::SaveAs) != desk::kNullWindow; });
    PlotRunOptions o = options({sample("a3-1to1.dwg")});
    std::int64_t t0 = desk.nowMs();
    run(p, o);
    EXPECT_GE(desk.nowMs() - t0, kEndWaitMs) << "AutoCAD was given time to come back";
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{kRunStoppedText}));
    EXPECT_TRUE(windows.record().closed);
    std::vector<std::string> in = inputs();
    EXPECT_EQ(std::vector<std::string>(in.end() - 7, in.end()),
              journaled({"\x1b", "FILEDIA\n", "1\n", "CMDDIA\n", "1\n", "PROXYNOTICE\n", "1\n"}));

    // AutoCAD still shows its Save dialog; once the user deals with it, it takes what was typed.
    desk::Hwnd dialog = acad->dialogWindow(acadsim::DialogKind::SaveAs);
    ASSERT_NE(dialog, desk::kNullWindow);
    EXPECT_EQ(acad->engine().variable("FILEDIA"), "0");
    desk.clickButton(desk.findChild(dialog, desk::kNullWindow, "Button", "保存(&S)"));
    desk.sleep(100);
    EXPECT_EQ(plots().size(), 1u);
    expectRestored(o);
}

TEST_F(Pdf, SheetWithoutAHandOverIsNotAwaited) {
    Ploter& p = startPdf();
    kv->setMode(Mode::Silent);  // a wait would never end
    userSavesDialogs();
    std::replace(p.ModelMacro().begin(), p.ModelMacro().end(), std::string("#FILEPLOT"), std::string("n"));
    PlotRunOptions o = options({sample("a3-1to1.dwg")});
    run(p, o);
    EXPECT_EQ(kv->names(), (std::vector<std::string>{"finish"}));
    EXPECT_EQ(plots().size(), 1u);
    expectRestored(o);
}

TEST_F(Pdf, NameTooLongForKvSaveOK4AbandonsTheDrawingBeforeItsPlot) {
    // A drawing path of 250 characters: its base path with "_A3-1to100" is 256 characters long,
    // one too many for an atom; with "_A3-1to1" it is 254.
    std::string shortPath = base::pathToUtf8(dir / "x" / "three-layouts.dwg");
    fs::path folder = dir / std::string(250 - shortPath.size() + 1, 'x');
    fs::create_directories(folder);
    fs::copy_file(dir / "dwg" / "three-layouts.dwg", folder / "three-layouts.dwg");
    std::string drawing = base::pathToUtf8(folder / "three-layouts.dwg");
    ASSERT_EQ(drawing.size(), 250u);

    Ploter& p = startPdf();
    kv->setMode(Mode::FillDialog);
    PlotRunOptions o = options({drawing, sample("a3-1to1.dwg")});
    o.printMode = store::PrintMode::AllLayouts;
    run(p, o);
    std::string longBase = drawing.substr(0, 246) + "_A3-1to100";
    EXPECT_EQ(plottedLayouts(), (std::vector<std::string>{"three-layouts.dwg|A3-1to1", "a3-1to1.dwg|Layout1",
                                                          "a3-1to1.dwg|Layout2"}));
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, companions::nameTooLongMessage(longBase));
    EXPECT_EQ(boxes.shown()[0].owner, windows.record().handle);
    EXPECT_EQ(kv->names().size(), 4u) << "three sheets and finish";
    expectRestored(o);
}

}  // namespace
}  // namespace plot::test
