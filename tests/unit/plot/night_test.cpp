// A batch left alone ("エラーで止めずに続ける"): whatever one drawing does, nobody is asked, the run
// finishes, the drawing is recorded with its reason (or plotted with a note), the others are plotted,
// and the last AutoCAD has its dialogs back.  Only what AutoCAD confirmed counts as plotted.
#include "fixture.h"

#include "acad/texts.h"
#include "plot/plot_run.h"
#include "store/owed_dialogs.h"

#include <fstream>
#include <functional>
#include <optional>

// The rows of the table name only what they set.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace plot::test {
namespace {

using Mode = companions::FakeCompanion::Mode;

class Night : public PlotTest {
public:
    // AutoCAD's Save dialogs of the drawings' own PDF devices are saved as a user would.
    void saveDialogsAsAUser() { userSavesDialogs(); }
    companions::FakeCompanion& kvSaveOK4() { return *kv; }
    // The acadsim the run talks to now (the last one started).
    acadsim::FakeAcad& acadNow() { return launcher ? *launcher->last() : *acad; }
    acadsim::FakeAcad* shownAcad() override { return &acadNow(); }
    void onPump(std::function<void()> hook) { desk.addPumpHook(std::move(hook)); }

protected:
    void TearDown() override {
        kv.reset();
        ploters.clear();
        launcher.reset();
        PlotTest::TearDown();
    }
    // acadsim started as a program that the run may end and start again, with a Ploter of button
    // `button` attached to it.
    Ploter& startLaunched(int button, const acadsim::Settings& s) {
        ploters.clear();
        acad.reset();
        launcher.reset();  // its handlers go before the new one sets its own
        launcher = std::make_unique<acadsim::FakeAcadLauncher>(desk, dir / "acad", s);
        desk.startProcess(launcher->programPath(), false);
        auto p = std::make_unique<Ploter>(desk, boxes, PlotPorts{&dialogs, &windows, &companion, mainWindow},
                                          dir / "dravex20.ini", "Ploter" + std::to_string(button) + "Fleld");
        p->LoadProfile("Base");
        p->SetAcadPath(launcher->programPath());
        const acadsim::FakeAcad& a = *launcher->last();
        p->SetAcadWindows({a.mainWindow(), a.commandLine(), a.historyBox(), a.textWindow()});
        ploters.push_back(std::move(p));
        return *ploters.back();
    }
    std::string fileOf(const std::string& path) const {
        return base::pathToUtf8(base::pathFromUtf8(path).filename());
    }
    std::vector<std::string> missedRows(const RunResult& r) const {
        std::vector<std::string> out;
        for (const MissedSheet& m : r.missed) out.push_back(fileOf(m.drawing) + "|" + m.reason);
        return out;
    }
    std::vector<std::string> notedRows(const RunResult& r) const {
        std::vector<std::string> out;
        for (const NotedSheet& n : r.noted) out.push_back(fileOf(n.drawing) + "|" + n.note);
        return out;
    }
    // What every acadsim of the test plotted, in order.
    std::vector<std::string> plottedDrawings() const {
        std::vector<std::string> out;
        auto add = [&](const acadsim::FakeAcad& a) {
            for (const auto& r : a.engine().plots()) out.push_back(fileOf(r.drawing));
        };
        if (launcher)
            for (const auto& a : launcher->started()) add(*a);
        if (acad) add(*acad);
        return out;
    }
    std::unique_ptr<companions::FakeCompanion> kv;
    std::unique_ptr<acadsim::FakeAcadLauncher> launcher;
};

// One row per fault, in the middle drawing of three.
struct Fault {
    const char* name;
    int button = 1;
    const char* faulty = "a3-1to100.dwg";
    // the drawings before and after it
    const char* first = "a3-1to1.dwg";
    const char* last = "平面図.dwg";
    std::function<void(acadsim::Settings&)> acadsim;
    std::function<void(Night&, Ploter&, PlotRunOptions&)> setUp;
    // "file|reason" of what did not come out; empty: the middle drawing came out with its note
    std::vector<std::string> missed;
    std::string noted;
    // what came out, in order; none given: every drawing but one that did not come out
    std::optional<std::vector<std::string>> plotted;
    // acadsim was started again this often
    std::size_t restarts = 0;
};

class NightFaults : public Night, public ::testing::WithParamInterface<Fault> {};

TEST_P(NightFaults, TheBatchFinishesWithoutAClickAndRecordsTheFaultyDrawing) {
    const Fault& f = GetParam();
    acadsim::Settings s;
    if (f.acadsim) f.acadsim(s);
    Ploter& p = startLaunched(f.button, s);
    if (f.button == 2) {
        kv = std::make_unique<companions::FakeCompanion>(desk);
        kv->setMode(Mode::FillDialog);
    }
    PlotRunOptions o = options({sample(f.first), sample(f.faulty), sample(f.last)});
    o.continueOnError = true;
    o.stepWaitSeconds = 60;
    o.dialogAnswerWaitSeconds = 5;
    if (f.setUp) f.setUp(*this, p, o);

    const RunState state = p.RunBatch(o);
    desk.sleep(10);

    EXPECT_TRUE(boxes.shown().empty()) << (boxes.shown().empty() ? "" : boxes.shown()[0].text);
    EXPECT_TRUE(dialogs.shown().empty()) << "no scale dialog";
    const RunResult& r = state.result;
    const std::vector<std::string> plotted = f.plotted ? *f.plotted
                                             : f.missed.empty()
                                                 ? std::vector<std::string>{f.first, f.faulty, f.last}
                                                 : std::vector<std::string>{f.first, f.last};
    if (!f.missed.empty()) {
        EXPECT_EQ(missedRows(r), f.missed);
        EXPECT_TRUE(r.noted.empty());
    } else {
        EXPECT_TRUE(r.missed.empty()) << missedRows(r)[0];
        EXPECT_EQ(notedRows(r), (std::vector<std::string>{std::string(f.faulty) + "|" + f.noted}));
    }
    // Counted is what AutoCAD plotted.
    EXPECT_EQ(plottedDrawings(), plotted);
    EXPECT_EQ(static_cast<std::size_t>(r.sheetsPlotted), plotted.size());
    EXPECT_EQ(launcher->started().size(), 1 + f.restarts);
    EXPECT_EQ(acadNow().engine().variable("FILEDIA"), "1");
    EXPECT_EQ(acadNow().engine().variable("CMDDIA"), "1");
    EXPECT_TRUE(acadNow().running());
    EXPECT_TRUE(r.closingLeftToResults);
    EXPECT_EQ(r.closing, kRunFinishedText);
    EXPECT_FALSE(store::readOwedDialogs(dir / "dravex20.ini")) << "nothing owed";
    EXPECT_FALSE(Ploter::RunInProgress());
    // The record holds every sheet as the result counts it, and how the run ended.
    const std::optional<RecordedRun> record = readRecord(r.record);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->end, RunEnd::kFinished);
    ASSERT_TRUE(record->counts);
    EXPECT_EQ(record->counts->sheetsPlotted, r.sheetsPlotted);
    EXPECT_EQ(record->counts->sheetsNoted, static_cast<int>(r.noted.size()));
    EXPECT_EQ(record->counts->sheetsMissed, static_cast<int>(r.missed.size()));
    EXPECT_EQ(record->drawingsPlotted(), r.drawingsPlotted);
}

const std::string kMiddle = "a3-1to100.dwg|";

const Fault kFaults[] = {
    {.name = "FontQuestionUnderDoNothing",
     .faulty = "missing-font.dwg",
     .noted = std::string(kNoteFontStart) + "注記" + kNoteFontMiddle + "nosuchfont.shx" + kNoteFontEnd +
              "、" + kNoteFontStart + "Title" + kNoteFontMiddle + "nosuchbig.shx" + kNoteFontEnd},
    {.name = "AutoCADDialogOnOpen",
     .acadsim = [](acadsim::Settings& s) { s.faults.dialogDrawings = {"a3-1to100.dwg"}; },
     .missed = {kMiddle + kReasonDialogCancelled + "図面ファイルは使用中です"}},
    {.name = "LimitsNotSetWithScalePrinting",
     .faulty = "limits-unset.dwg",
     .setUp = [](Night&, Ploter&, PlotRunOptions& o) { o.modelScalePrint = true; },
     .noted = kNoteLimitsUnset},
    {.name = "DoubtfulScale",
     .faulty = "dimscale45.dwg",
     .first = "dimscale50.dwg",
     .last = "dimscale50.dwg",
     .setUp =
         [](Night&, Ploter&, PlotRunOptions& o) {
             o.modelScalePrint = true;
             o.scaleCalc = store::ScaleCalc::FromDimscale;
             o.dimMagnification = 2;
             o.scaleWarning = true;
         },
     .noted = std::string(kNoteScaleDoubtfulStart) + "1=22.5" + kNoteScaleDoubtfulEnd},
    // KvSaveOK4 answers "failure" for the middle drawing; the Save dialog it gave up on gets Cancel.
    {.name = "PdfFailure",
     .button = 2,
     .setUp =
         [](Night& t, Ploter&, PlotRunOptions&) {
             t.kvSaveOK4().queueModes({Mode::FillDialog, Mode::Fail});
         },
     .missed = {kMiddle + kReasonPdfNotSaved}},
    {.name = "KvSaveOK4Missing",
     .button = 2,
     .setUp = [](Night& t, Ploter&, PlotRunOptions&) { t.kvSaveOK4().setStartFails(true); },
     .missed = {std::string("a3-1to1.dwg|") + kReasonNoCompanion, kMiddle + kReasonNoCompanion,
                std::string("平面図.dwg|") + kReasonNoCompanion},
     .plotted = std::vector<std::string>{}},
    // KvSaveOK4 ends while the run waits for its reply for the middle drawing.
    {.name = "KvSaveOK4Gone",
     .button = 2,
     .setUp =
         [](Night& t, Ploter&, PlotRunOptions&) {
             t.kvSaveOK4().queueModes({Mode::FillDialog, Mode::Silent});
             t.onPump([&t] {
                 if (t.kvSaveOK4().running() && t.kvSaveOK4().names().size() == 2) t.kvSaveOK4().kill();
             });
         },
     .missed = {kMiddle + kReasonNoCompanion, std::string("平面図.dwg|") + kReasonNoCompanion},
     .plotted = std::vector<std::string>{"a3-1to1.dwg"}},
    // The drawing's own device, which AutoCAD asks for again.
    {.name = "RefusedDevice",
     .faulty = "unknown-device.dwg",
     .first = "three-layouts.dwg",
     .last = "三つのレイアウト.dwg",
     .setUp =
         [](Night& t, Ploter& p, PlotRunOptions&) {
             p.SetPrintDevice(kNone);
             t.saveDialogsAsAUser();
         },
     .missed = {std::string("unknown-device.dwg|") + kReasonDeviceMissing}},
    // From the middle drawing on, a save never comes back: the step of the last drawing (which
    // leaves the middle one) ends, and AutoCAD, still busy after ESC, is ended and started again.
    {.name = "SaveThatNeverReturns",
     .setUp =
         [](Night& t, Ploter&, PlotRunOptions&) {
             t.onPump([&t] {
                 acadsim::Engine& e = t.acadNow().engine();
                 if (e.drawing().name() == "a3-1to100.dwg" && e.settings().delays.saveMs == 0) {
                     acadsim::Delays d;
                     d.saveMs = 100000000;
                     e.setDelays(d);
                 }
             });
         },
     .missed = {std::string("平面図.dwg|") + kReasonAcadHungHere},
     .plotted = std::vector<std::string>{"a3-1to1.dwg", "a3-1to100.dwg"},
     .restarts = 1},
    {.name = "AutoCADEndsWhileOpening",
     .acadsim = [](acadsim::Settings& s) { s.faults.exitDrawings = {"a3-1to100.dwg"}; },
     .missed = {kMiddle + kReasonAcadEndedHere},
     .restarts = 1},
    {.name = "AutoCADHangsWhileOpening",
     .acadsim = [](acadsim::Settings& s) { s.faults.hangDrawings = {"a3-1to100.dwg"}; },
     .missed = {kMiddle + kReasonAcadHungHere},
     .restarts = 1},
};

// A device AutoCAD asks for again is refused: every sheet is recorded, none counts, with someone at
// the PC or not, and without a message.
TEST_F(Night, ADeviceAutoCADAsksAgainForIsRecordedForEverySheetAndNothingCounts) {
    for (bool leftAlone : {false, true}) {
        SCOPED_TRACE(leftAlone);
        Ploter& p = start(1);
        p.SetPrintDevice("どこにもないプリンタ");
        const std::size_t shownBefore = boxes.shown().size();
        PlotRunOptions o = options({sample("a3-1to1.dwg"), sample("three-layouts.dwg")});
        o.printMode = store::PrintMode::AllLayouts;
        o.continueOnError = leftAlone;
        const RunState st = p.RunBatch(o);
        EXPECT_TRUE(plots().empty());
        EXPECT_EQ(st.result.sheetsPlotted, 0);
        const std::string reason =
            std::string(kReasonRefusedDeviceStart) + "どこにもないプリンタ" + kReasonRefusedEnd;
        ASSERT_EQ(st.result.missed.size(), 5u) << "two layouts and three";
        for (const MissedSheet& m : st.result.missed) EXPECT_EQ(m.reason, reason);
        std::vector<std::string> shown = boxTexts();
        shown.erase(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(shownBefore));
        EXPECT_EQ(shown, leftAlone ? std::vector<std::string>{} : std::vector<std::string>{kRunFinishedText});
        EXPECT_TRUE(acad::showsCommandPrompt(acad->engine().commandLine()))
            << "taken back to the command prompt";
        EXPECT_EQ(acad->engine().variable("FILEDIA"), "1");
    }
}

// Drawings that end AutoCAD every time: AutoCAD is started again RestartLimit times, then the rest are
// listed as not reached; the settings no AutoCAD was left to take are owed, and the next run that
// reaches AutoCAD gives them back before anything else.
TEST_F(Night, PastTheRestartLimitTheRestIsNotReachedAndTheSettingsAreOwedToTheNextRun) {
    acadsim::Settings s;
    s.faults.exitDrawings = {"a3-1to100.dwg", "dimscale50.dwg"};
    Ploter& p = startLaunched(1, s);
    PlotRunOptions o = options(
        {sample("a3-1to1.dwg"), sample("a3-1to100.dwg"), sample("dimscale50.dwg"), sample("平面図.dwg")});
    o.continueOnError = true;
    o.restartLimit = 1;
    o.dynStop = true;
    const RunState st = p.RunBatch(o);

    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(missedRows(st.result),
              (std::vector<std::string>{
                  kMiddle + kReasonAcadEndedHere, std::string("dimscale50.dwg|") + kReasonAcadEndedHere,
                  std::string("平面図.dwg|") + kReasonRestartLimitStart + "1" + kReasonRestartLimitEnd}));
    EXPECT_EQ(plottedDrawings(), (std::vector<std::string>{"a3-1to1.dwg"}));
    EXPECT_EQ(launcher->started().size(), 2u);
    EXPECT_FALSE(acadNow().running());
    EXPECT_EQ(st.result.closing, std::string(kAcadGoneText) + kDialogsOwedText);
    const std::optional<RecordedRun> record = readRecord(st.result.record);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->end, RunEnd::kAcadEnded);
    EXPECT_EQ(record->drawings.back().state, DrawingState::kMissed) << "not reached, and written so";
    const fs::path ini = dir / "dravex20.ini";
    EXPECT_EQ(store::readOwedDialogs(ini), (store::OwedDialogs{1, 1, 1, "3"}));

    // The next run finds AutoCAD as the night left it, with DYNMODE 0.
    Ploter& q = startLaunched(1, {});
    acadNow().type("DYNMODE\n");
    acadNow().type("0\n");
    PlotRunOptions next = options({sample("a3-1to1.dwg")});
    next.dynStop = true;
    q.RunBatch(next);
    EXPECT_EQ(acadNow().engine().variable("DYNMODE"), "3");
    EXPECT_FALSE(store::readOwedDialogs(ini));
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{kRunFinishedText}));
}

// The pause after every sheet is a question like any other: left alone, it is answered in advance.
TEST_F(Night, ThePauseAfterEverySheetAsksNobody) {
    Ploter& p = startLaunched(1, {});
    p.SetPageStop(true);
    PlotRunOptions o = options({sample("three-layouts.dwg"), sample("a3-1to1.dwg")});
    o.printMode = store::PrintMode::AllLayouts;
    o.continueOnError = true;
    const RunState st = p.RunBatch(o);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{kRunFinishedText})) << "only the closing message";
    EXPECT_EQ(st.result.sheetsPlotted, 5);
    EXPECT_EQ(plottedDrawings().size(), 5u);
}

// A record that cannot be written is told once, at the start with someone at the PC and at the end
// when left alone; the run goes on.
TEST_F(Night, ARecordThatCannotBeWrittenIsToldOnceAndTheRunGoesOn) {
    std::ofstream(dir / "log") << "a file where the folder goes";
    for (bool leftAlone : {false, true}) {
        SCOPED_TRACE(leftAlone);
        boxes.clear();
        Ploter& p = startLaunched(1, {});
        PlotRunOptions o = options({sample("a3-1to1.dwg"), sample("a3-1to100.dwg")});
        o.continueOnError = leftAlone;
        const RunState st = p.RunBatch(o);
        ASSERT_FALSE(st.result.recordError.empty());
        EXPECT_NE(st.result.recordError.find("に書き込めません"), std::string::npos) << st.result.recordError;
        EXPECT_EQ(st.result.sheetsPlotted, 2);
        if (leftAlone)
            EXPECT_EQ(boxTexts(), (std::vector<std::string>{std::string(kRunFinishedText) + "\r\n" +
                                                            st.result.recordError}));
        else EXPECT_EQ(boxTexts(), (std::vector<std::string>{st.result.recordError, kRunFinishedText}));
    }
}

// The record names what each sheet was: the model, a layout, or the layout the drawing showed.
TEST_F(Night, TheRecordTellsTheModelFromTheLayoutADrawingShowed) {
    Ploter& p = startLaunched(1, {});
    const RunState st = p.RunBatch(options({sample("a3-1to1.dwg"), sample("layout-current.dwg")}));
    const std::string bytes = base::readFileBytes(st.result.record).value_or("");
    EXPECT_NE(bytes.find(",a3-1to1.dwg,"), std::string::npos);
    EXPECT_NE(bytes.find(std::string(",layout-current.dwg,") + base::pathToUtf8(dir / "dwg") + "," +
                         kRecordCurrentLayout + ","),
              std::string::npos)
        << bytes;
}

std::string faultName(const ::testing::TestParamInfo<Fault>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Rows, NightFaults, ::testing::ValuesIn(kFaults), faultName);

}  // namespace
}  // namespace plot::test
