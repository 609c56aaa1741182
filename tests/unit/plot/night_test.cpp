// A batch left alone ("エラーで止めずに続ける"): whatever one drawing does, nobody is asked, the run
// finishes, the drawing is recorded with its reason (or plotted with a note), the others are plotted,
// and the last AutoCAD has its dialogs back.  Only what AutoCAD confirmed counts as plotted.
#include "fixture.h"

#include "acad/texts.h"
#include "plot/plot_run.h"

#include <functional>

// The rows of the table name only what they set.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace plot::test {
namespace {

using Mode = companions::FakeCompanion::Mode;

class Night : public PlotTest {
public:
    // AutoCAD's Save dialogs of the drawings' own PDF devices are saved as a user would.
    void saveDialogsAsAUser() { userSavesDialogs(); }

protected:
    void TearDown() override {
        kv.reset();
        PlotTest::TearDown();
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
    std::vector<std::string> plottedDrawings() const {
        std::vector<std::string> out;
        for (const auto& r : plots()) out.push_back(fileOf(r.drawing));
        return out;
    }
    std::unique_ptr<companions::FakeCompanion> kv;
};

// One row per fault, in the middle drawing of three.
struct Fault {
    const char* name;
    int button = 1;
    const char* faulty = "a3-1to100.dwg";
    // the drawings before and after it, which come out
    const char* first = "a3-1to1.dwg";
    const char* last = "平面図.dwg";
    std::function<void(acadsim::Settings&)> acadsim;
    std::function<void(Night&, Ploter&, PlotRunOptions&)> setUp;
    // the middle drawing's row: "file|reason" when it did not come out, or its note
    std::string missed;
    std::string noted;
};

class NightFaults : public Night, public ::testing::WithParamInterface<Fault> {};

TEST_P(NightFaults, TheBatchFinishesWithoutAClickAndRecordsTheFaultyDrawing) {
    const Fault& f = GetParam();
    acadsim::Settings s;
    if (f.acadsim) f.acadsim(s);
    Ploter& p = start(f.button, s);
    if (f.button == 2) {
        kv = std::make_unique<companions::FakeCompanion>(desk);
        kv->setMode(Mode::FillDialog);
    }
    PlotRunOptions o = options({sample(f.first), sample(f.faulty), sample(f.last)});
    o.continueOnError = true;
    o.stepWaitSeconds = 60;
    if (f.setUp) f.setUp(*this, p, o);

    const RunState state = p.RunBatch(o);
    desk.sleep(10);

    EXPECT_TRUE(boxes.shown().empty()) << (boxes.shown().empty() ? "" : boxes.shown()[0].text);
    EXPECT_TRUE(dialogs.shown().empty()) << "no scale dialog";
    const RunResult& r = state.result;
    if (!f.missed.empty()) {
        EXPECT_EQ(missedRows(r), (std::vector<std::string>{f.missed}));
        EXPECT_EQ(r.drawingsPlotted, 2);
    } else {
        EXPECT_TRUE(r.missed.empty()) << missedRows(r)[0];
        EXPECT_EQ(notedRows(r), (std::vector<std::string>{std::string(f.faulty) + "|" + f.noted}));
        EXPECT_EQ(r.drawingsPlotted, 3);
    }
    // Counted is what AutoCAD plotted.
    EXPECT_EQ(static_cast<std::size_t>(r.sheetsPlotted), plots().size());
    std::vector<std::string> plotted = plottedDrawings();
    ASSERT_FALSE(plotted.empty());
    EXPECT_EQ(plotted.front(), f.first);
    EXPECT_EQ(plotted.back(), f.last);
    EXPECT_EQ(acad->engine().variable("FILEDIA"), "1");
    EXPECT_EQ(acad->engine().variable("CMDDIA"), "1");
    EXPECT_TRUE(r.closingLeftToResults);
    EXPECT_FALSE(Ploter::RunInProgress());
}

const Fault kFaults[] = {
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
     .missed = std::string("unknown-device.dwg|") + kReasonDeviceMissing},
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

std::string faultName(const ::testing::TestParamInfo<Fault>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Rows, NightFaults, ::testing::ValuesIn(kFaults), faultName);

}  // namespace
}  // namespace plot::test
