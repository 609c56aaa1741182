// The frame of the long runs: what entering and leaving it do to the worker, the window and AutoCAD,
// whatever way the run's own work ended.
#include "fixture.h"

#include "acad/fake/fake_run_progress.h"
#include "acad/long_run.h"
#include "acad/texts.h"
#include "acadsim/fake/fake_acad.h"

namespace acad::test {
namespace {

constexpr LongRunTexts kTexts{"AutoCADが終了しました。", "AutoCADがESCを受け付けませんでした。",
                              "Dravex メッセージ"};
constexpr Hwnd kStarter = 0x777;

class Frame : public AcadTest {
protected:
    acadsim::FakeAcad& run(acadsim::Settings s = {}) {
        acad = std::make_unique<acadsim::FakeAcad>(desk, dir, std::move(s));
        worker.SetAcadWindows(
            {acad->mainWindow(), acad->commandLine(), acad->historyBox(), acad->textWindow()});
        return *acad;
    }
    LongRunSetup setup(StopReading stop = StopReading::InWaits) const {
        return {kStarter, {0, 1, 0, 1}, stop, kTexts};
    }
    std::unique_ptr<RunProgress> window(int total = 3) {
        progress.handle = 0x555;
        return showRunProgress(&progress, LongRun::ScaleCheck, kStarter, dir / "dravex20.ini", total);
    }
    void expectGivenBack() const {
        EXPECT_EQ(acad->engine().variable("FILEDIA"), "1");
        EXPECT_EQ(acad->engine().variable("CMDDIA"), "0");
        EXPECT_EQ(acad->engine().variable("PROXYNOTICE"), "1");
    }

    std::unique_ptr<acadsim::FakeAcad> acad;
    KvControl worker{desk, boxes};
    FakeRunProgressFactory progress;
};

TEST_F(Frame, TheWindowBelongsToTheStarterAndLeavingGivesTheDialogsBackAndClosesItOnce) {
    run();
    auto w = window();
    EXPECT_EQ(progress.record.owner, kStarter);
    {
        LongRunFrame frame(worker, w.get(), setup());
        EXPECT_EQ(frame.owner(), 0x555u) << "the window owns the run's messages while it is open";
        worker.DialogsOff(0);
        EXPECT_EQ(frame.leave(), "");
        EXPECT_EQ(frame.owner(), kStarter) << "and the starter once it is closed";
        expectGivenBack();
        EXPECT_EQ(progress.record.closes, 1);
    }
    EXPECT_EQ(progress.record.closes, 1) << "leaving closed it; the end of the frame does not again";
}

TEST_F(Frame, TheStopEndsTheWaitsOnlyWhenTheRunReadsItInWaits) {
    acadsim::Settings s;
    s.delays.saveMs = 20000;
    for (StopReading stop : {StopReading::InWaits, StopReading::BetweenSteps}) {
        SCOPED_TRACE(stop == StopReading::InWaits ? "in waits" : "between steps");
        run(s);
        progress = {};
        progress.stopWhen = [] { return true; };
        auto w = window();
        LongRunFrame frame(worker, w.get(), setup(stop));
        const std::int64_t t0 = desk.nowMs();
        try {
            worker.SaveCurrent(0);
        } catch (const WaitEnded& e) {
            frame.waitEnded(e);
        }
        if (stop == StopReading::InWaits) {
            EXPECT_TRUE(frame.stoppedInWait());
            EXPECT_LT(desk.nowMs() - t0, 1000);
        } else {
            EXPECT_FALSE(frame.stoppedInWait());
            EXPECT_GE(desk.nowMs() - t0, 20000) << "the save was waited for";
        }
        EXPECT_EQ(frame.leave(), "");
    }
}

TEST_F(Frame, AStopInAWaitEndsWithEscAndThePromptBeforeTheDialogsGoBack) {
    acadsim::Settings s;
    s.delays.saveMs = 5000;
    run(s);
    worker.DialogsOff(0);
    progress.stopWhen = [this] { return desk.nowMs() > 1000; };
    auto w = window();
    LongRunFrame frame(worker, w.get(), setup());
    try {
        worker.SendCommand("save\n");
        worker.WaitForCommandPrompt();
        ADD_FAILURE() << "the stop did not end the wait";
    } catch (const WaitEnded& e) {
        frame.waitEnded(e);
    }
    desk.clearMessageLog();
    EXPECT_EQ(frame.leave(), "");
    std::vector<std::string> t = typed();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.front(), kEsc);
    expectGivenBack();
    EXPECT_TRUE(progress.record.closed);
}

// A stop that AutoCAD did not answer leaves the ESC and the dialogs for later; the next run's frame
// drops them before they could reach its work.
TEST_F(Frame, ANewRunDropsWhatAnEarlierStopLeftForAHungAutoCAD) {
    acadsim::Settings s;
    s.faults.hangAtCommand = 1;
    s.faults.hangForMs = 20000;
    acadsim::FakeAcad& a = run(s);
    desk.setAnswerBound(60000);
    {
        LongRunFrame stopped(worker, nullptr, setup());
        worker.SendCommand("FILEDIA\n");
        worker.SetKeepGoing([] { return false; });
        EXPECT_FALSE(worker.EndAtStop(setup().dialogs, 5000));
    }
    desk.clearMessageLog();
    LongRunFrame next(worker, nullptr, setup());
    desk.sleep(30000);  // AutoCAD answers again meanwhile
    EXPECT_TRUE(typed().empty());
    EXPECT_EQ(a.engine().variable("FILEDIA"), "1") << "the FILEDIA typed before the hang waits for its value";
}

TEST_F(Frame, AutoCADGoneIsToldInTheRunsWordsAndNothingIsSentToIt) {
    run();
    auto w = window();
    LongRunFrame frame(worker, w.get(), setup());
    acad->kill();
    try {
        worker.WaitForCommandPrompt();
    } catch (const WaitEnded& e) {
        frame.waitEnded(e);
    }
    desk.clearMessageLog();
    EXPECT_TRUE(frame.acadLost());
    EXPECT_TRUE(frame.acadEnded());
    EXPECT_EQ(frame.leave(), kTexts.acadGone);
    EXPECT_TRUE(typed().empty());
    EXPECT_TRUE(progress.record.closed);
}

TEST_F(Frame, EndTextForEachWayAWaitEnds) {
    EXPECT_EQ(endTextFor(WaitEnded(WaitEnded::Reason::Stopped), "gone"), "");
    EXPECT_EQ(endTextFor(WaitEnded(WaitEnded::Reason::AcadGone), "gone"), "gone");
    EXPECT_EQ(endTextFor(WaitEnded(WaitEnded::Reason::NoAnswer), "gone"),
              WaitEnded(WaitEnded::Reason::NoAnswer).text());
}

TEST_F(Frame, AFrameLeftByAnErrorStillLeavesTheWorkerAsItWas) {
    run();
    auto w = window();
    try {
        LongRunFrame frame(worker, w.get(), setup());
        throw std::runtime_error("the run's own error");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(progress.record.closed);
    // No keep-going source of a window that is gone: a later wait is not ended by its stop.
    progress.stopWhen = [] { return true; };
    EXPECT_NO_THROW(worker.WaitForCommandPrompt());
}

}  // namespace
}  // namespace acad::test
