// What a run records of the drawings and sheets that did not come out, and the setting that lets a
// batch go on without anyone at the PC: the per-drawing messages are left out, the questions are not.
#include "fixture.h"

#include "acad/texts.h"
#include "plot/plot_run.h"

#include <algorithm>
#include <fstream>

namespace plot::test {
namespace {

class Results : public PlotTest {
protected:
    std::vector<std::string> samples(std::initializer_list<const char*> names) const {
        std::vector<std::string> out;
        for (const char* n : names) out.push_back(sample(n));
        return out;
    }
    std::vector<std::string> rows(const RunResult& r) const {
        std::vector<std::string> out;
        for (const MissedSheet& m : r.missed)
            out.push_back(base::pathToUtf8(base::pathFromUtf8(m.drawing).filename()) + "|" + m.layout + "|" +
                          m.reason);
        return out;
    }
};

TEST(ResultReason, FirstLineOfTheMessageWithoutTheDrawingsNameAndFullStop) {
    struct Case {
        const char* message;
        const char* fileName;
        const char* reason;
    };
    const Case cases[] = {
        {"a.dwg は、開くことができません。\r\nこの図面の印刷はキャンセルされます。", "a.dwg",
         "開くことができません"},
        {"a.dwg の LIMMIN を数値として読み取れません（なし）。\r\nこの図面の印刷はキャンセルされます。",
         "a.dwg", "LIMMIN を数値として読み取れません（なし）"},
        {"AutoCADに送るコマンドが長すぎます（300 バイト。送れるのは 255 バイトまでです）。\r\nfileopen",
         "a.dwg", "AutoCADに送るコマンドが長すぎます（300 バイト。送れるのは 255 バイトまでです）"},
        // a name that only begins the same way is not cut
        {"a.dwgx は、開くことができません。", "a.dwg", "x は、開くことができません"},
        {"", "a.dwg", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(reasonOf(c.message, c.fileName), c.reason) << c.message;
}

// Six drawings: one AutoCAD cannot open, one whose own device AutoCAD lacks.  As a user leaves a
// batch running, with the setting off and on.
class SixDrawings : public Results, public ::testing::WithParamInterface<bool> {};

TEST_P(SixDrawings, FailedDrawingsAreRecordedAndTheSettingLeavesOutTheirMessagesAndTheClosingOne) {
    const bool continueOnError = GetParam();
    userSavesDialogs();  // the drawings' own devices are PDF devices
    fs::copy_file(dir / "dwg" / "three-layouts.dwg", dir / "dwg" / "copy.dwg");
    Ploter& p = start(1);
    p.SetPrintDevice(kNone);
    PlotRunOptions o = options(samples({"three-layouts.dwg", "nosuch.dwg", "unknown-device.dwg",
                                        "三つのレイアウト.dwg", "layout-current.dwg", "copy.dwg"}));
    o.continueOnError = continueOnError;
    RunState st = p.RunBatch(o);

    EXPECT_EQ(plots().size(), 4u);
    const RunResult& r = st.result;
    EXPECT_EQ(rows(r), (std::vector<std::string>{
                           "nosuch.dwg||開くことができません",
                           "unknown-device.dwg||図面に設定されている印刷デバイスが見つかりません"}));
    EXPECT_EQ(r.drawings, 6);
    EXPECT_EQ(r.drawingsPlotted, 4);
    EXPECT_EQ(r.sheetsPlotted, 4);
    EXPECT_EQ(r.sheets(), 6);
    EXPECT_EQ(r.closing, kRunFinishedText);
    EXPECT_EQ(windows.record().missedCounts, (std::vector<int>{1, 2}));
    if (continueOnError) {
        EXPECT_TRUE(boxTexts().empty()) << "nobody has to click anything";
        EXPECT_TRUE(r.closingLeftToResults);
    } else {
        EXPECT_EQ(
            boxTexts(),
            (std::vector<std::string>{
                "nosuch.dwg は、開くことができません。\r\nこの図面の印刷はキャンセルされます。",
                "図面に設定されている印刷デバイスが見つかりません。\r\nこの図面の印刷はキャンセルされます。",
                kRunFinishedText}));
        EXPECT_FALSE(r.closingLeftToResults);
    }
    expectRestored(o);
}

INSTANTIATE_TEST_SUITE_P(Setting, SixDrawings, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? "ContinueOnError" : "Messages";
                         });

TEST_F(Results, RunThatPlotsEverythingRecordsNothingAndShowsItsClosingMessage) {
    Ploter& p = start(1);
    PlotRunOptions o = options(samples({"three-layouts.dwg", "a3-1to1.dwg"}));
    o.printMode = store::PrintMode::AllLayouts;
    o.continueOnError = true;
    RunState st = p.RunBatch(o);

    EXPECT_TRUE(st.result.complete());
    EXPECT_EQ(st.result.drawingsPlotted, 2);
    EXPECT_EQ(st.result.sheetsPlotted, static_cast<int>(plots().size()));
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{kRunFinishedText}));
    EXPECT_FALSE(st.result.closingLeftToResults);
    EXPECT_TRUE(windows.record().missedCounts.empty());
}

TEST_F(Results, AScaleQuestionCancelledAtThePCOrADrawingWithoutLayoutsIsRecorded) {
    std::ofstream(dir / "dwg" / "model-only.dwg", std::ios::binary)
        << "0\nSECTION\n2\nOBJECTS\n0\nLAYOUT\n100\nAcDbLayout\n1\nModel\n71\n0\n0\nENDSEC\n0\nEOF\n";
    Ploter& p = start(1);
    PlotRunOptions o = options(samples({"limits-unset.dwg", "a3-1to1.dwg"}));
    o.modelScalePrint = true;
    RunState st = p.RunBatch(o);
    ASSERT_EQ(dialogs.shown().size(), 1u) << "the scale question is asked";
    EXPECT_EQ(rows(st.result),
              (std::vector<std::string>{"limits-unset.dwg||尺度の確認で「印刷中止」が選ばれました"}));

    o = options(samples({"model-only.dwg", "a3-1to1.dwg"}));
    o.printMode = store::PrintMode::AllLayouts;
    o.continueOnError = true;
    st = p.RunBatch(o);
    EXPECT_EQ(rows(st.result), (std::vector<std::string>{"model-only.dwg||印刷するレイアウトがありません"}));
    EXPECT_EQ(st.result.drawingsPlotted, 1);
}

TEST_F(Results, StopRecordsTheSheetsLeftOfTheDrawingAtHandAndTheDrawingsNotReached) {
    Ploter& p = start(1);
    PlotRunOptions o = options(samples({"a3-1to1.dwg", "three-layouts.dwg", "a3-1to100.dwg"}));
    o.printMode = store::PrintMode::AllLayouts;
    // Stop while the second layout of the second drawing is being plotted (two sheets each: Layout1
    // and Layout2 of the first drawing, then three layouts).
    std::size_t mark = inputs().size();
    windows.pressStopWhen([&] {
        auto in = inputsFrom(mark);
        return std::count(in.begin(), in.end(), "-plot\\n") == 4;
    });
    RunState st = p.RunBatch(o);

    ASSERT_EQ(plots().size(), 3u);
    const RunResult& r = st.result;
    ASSERT_EQ(st.layoutList.size(), 3u);
    EXPECT_EQ(rows(r), (std::vector<std::string>{
                           "three-layouts.dwg|" + st.layoutList[1] + "|「印刷中止」で中止しました",
                           "three-layouts.dwg|" + st.layoutList[2] + "|「印刷中止」で中止しました",
                           "a3-1to100.dwg||印刷を中止したため、印刷されませんでした"}));
    EXPECT_EQ(r.drawingsPlotted, 1);
    EXPECT_EQ(r.sheetsPlotted, 3);
    EXPECT_EQ(r.sheets(), 6);
    EXPECT_EQ(r.closing, kRunStoppedText);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{kRunStoppedText}));
}

TEST_F(Results, AutoCADThatEndsLeavesTheRestRecordedAsNotReached) {
    Ploter& p = start(1);
    PlotRunOptions o = options(samples({"a3-1to1.dwg", "a3-1to100.dwg", "dimscale50.dwg"}));
    o.continueOnError = true;
    o.restartLimit = 0;  // AutoCAD is not started again
    std::size_t mark = inputs().size();
    desk.addPumpHook([&] {
        auto in = inputsFrom(mark);
        if (acad->running() && std::count(in.begin(), in.end(), "A3\\n") == 2) acad->kill();
    });
    RunState st = p.RunBatch(o);

    EXPECT_EQ(rows(st.result),
              (std::vector<std::string>{"a3-1to100.dwg||AutoCADが終了したため、印刷されませんでした",
                                        "dimscale50.dwg||AutoCADが終了したため、印刷されませんでした"}));
    EXPECT_EQ(st.result.drawingsPlotted, 1);
    EXPECT_EQ(st.result.closing, std::string(kAcadGoneText) + kDialogsOwedText);
    EXPECT_TRUE(boxTexts().empty()) << "the result window tells why";

    // Gone before the run began: every drawing is recorded, and the closing message is shown
    // only when the setting is off.
    for (bool continueOnError : {false, true}) {
        boxes.clear();
        Ploter& q = start(1);
        acad->kill();
        o.continueOnError = continueOnError;
        st = q.RunBatch(o);
        EXPECT_EQ(st.result.missed.size(), 3u);
        EXPECT_EQ(st.result.missed[0].reason, kReasonAcadGone);
        EXPECT_EQ(boxTexts().size(), continueOnError ? 0u : 1u);
        ploters.clear();
    }
}

}  // namespace
}  // namespace plot::test
