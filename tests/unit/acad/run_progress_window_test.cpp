// The logic of the long runs' progress window: its texts, the "n / N name" line, the progress bar,
// the stop flag and its place in the main settings file, a section per kind of run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "acad/run_progress_window.h"
#include "base/error.h"
#include "base/profile.h"

namespace acad::test {
namespace {

namespace fs = std::filesystem;

class RunProgressPlace : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("dv run progress " + std::string(info->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        ini = dir / "dravex20.ini";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    WindowBounds stored(const char* section) const {
        return base::loadWindowBounds(ini, section, WindowBounds{-1, -1, -1, -1});
    }
    fs::path dir, ini;
};

const WindowBounds kCentred{455, 505, 276, 140};

TEST(RunProgressTexts, EachRunSaysWhatRunsAndKeepsItsPlaceUnderItsOwnSection) {
    EXPECT_STREQ(runProgressTexts(LongRun::ScaleCheck).caption, "尺度チェック中");
    EXPECT_STREQ(runProgressTexts(LongRun::ScaleCheck).label, "ただいま尺度チェック中！！");
    EXPECT_STREQ(runProgressTexts(LongRun::ScaleCheck).section, "ScaleCheckProgressWindow");
    EXPECT_STREQ(runProgressTexts(LongRun::PaperAcquisition).caption, "用紙取得中");
    EXPECT_STREQ(runProgressTexts(LongRun::PaperAcquisition).label, "ただいま用紙取得中！！");
    EXPECT_STREQ(runProgressTexts(LongRun::PaperAcquisition).section, "PaperProgressWindow");
}

TEST(RunProgressSteps, TheLineShowsStepTotalAndNameAndTheBarTheStepsDone) {
    struct Case {
        int total, n;
        const char* name;
        const char* text;
        int done;
    };
    const Case cases[] = {
        {5, 1, "a.dwg", "1 / 5  a.dwg", 0},
        {5, 2, "C:\\図面 集\\b 2.dwg", "2 / 5  C:\\図面 集\\b 2.dwg", 1},
        {5, 5, "\\\\server\\プロッタ&A3", "5 / 5  \\\\server\\プロッタ&A3", 4},
        {3, 1, "", "1 / 3", 0},
        {2, 4, "z.dwg", "4 / 2  z.dwg", 2},  // a step past the total fills the bar, no more
        {0, 1, "x", "1 / 0  x", 0},
        {-3, 1, "x", "1 / 0  x", 0},  // a negative total counts as none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RunProgressState s(LongRun::ScaleCheck);
        s.Show({}, c.total, kCentred);
        EXPECT_EQ(s.total(), std::max(c.total, 0));
        s.Step(c.n, c.name);
        EXPECT_EQ(s.stepText(), c.text);
        EXPECT_EQ(s.done(), c.done);
    }
}

TEST(RunProgressStop, TheFlagStaysOnceAskedThroughStepsCloseAndAnotherShow) {
    RunProgressState s(LongRun::PaperAcquisition);
    EXPECT_FALSE(s.stopRequested());
    s.Show({}, 3, kCentred);
    s.Step(1, "a");
    EXPECT_FALSE(s.stopRequested());
    s.StopClick();
    s.StopClick();
    EXPECT_TRUE(s.stopRequested());
    s.Step(2, "b");
    s.Close(kCentred);
    s.Show({}, 3, kCentred);
    EXPECT_TRUE(s.stopRequested());
    EXPECT_EQ(s.done(), 0) << "a new showing starts with nothing done";
    EXPECT_EQ(s.stepText(), "");
}

TEST_F(RunProgressPlace, OpensCentredWithoutASectionAndWhereTheLastRunOfItsKindLeftIt) {
    RunProgressState first(LongRun::ScaleCheck);
    EXPECT_EQ(first.Show(ini, 5, kCentred), kCentred);
    first.Close({40, 30, 300, 150});
    EXPECT_EQ(stored("ScaleCheckProgressWindow"), (WindowBounds{40, 30, 300, 150}));
    EXPECT_EQ(stored("PaperProgressWindow"), (WindowBounds{-1, -1, -1, -1}))
        << "the other run's place is untouched";

    RunProgressState next(LongRun::ScaleCheck);
    EXPECT_EQ(next.Show(ini, 5, kCentred), (WindowBounds{40, 30, 300, 150}));
    // A later showing of the same window comes back where it was closed.
    next.Close({41, 31, 300, 150});
    EXPECT_EQ(next.Show(ini, 5, WindowBounds{60, 70, 300, 150}), (WindowBounds{41, 31, 300, 150}));

    RunProgressState paper(LongRun::PaperAcquisition);
    EXPECT_EQ(paper.Show(ini, 2, kCentred), kCentred);
}

TEST_F(RunProgressPlace, ANewWindowOfTheSameRunComesBackWhereTheLastClosedAlsoWhenTheFileWasNotWritten) {
    fs::path folder = dir / "dravex20.ini";  // a folder where the file should be: nothing is written
    fs::create_directories(folder);
    base::WindowPositions positions;
    RunProgressState first(LongRun::ScaleCheck, &positions);
    EXPECT_EQ(first.Show(folder, 5, kCentred), kCentred);
    EXPECT_THROW(first.Close({40, 30, 300, 150}), base::Error);

    RunProgressState next(LongRun::ScaleCheck, &positions);
    EXPECT_EQ(next.Show(folder, 5, kCentred), (WindowBounds{40, 30, 300, 150}));
    RunProgressState paper(LongRun::PaperAcquisition, &positions);
    EXPECT_EQ(paper.Show(folder, 1, kCentred), kCentred) << "each kind of run has its own place";
}

TEST_F(RunProgressPlace, AMissingOrBadKeyTakesTheCentredValue) {
    std::ofstream(ini, std::ios::binary) << "[PaperProgressWindow]\r\nLeft=12\r\nTop=abc\r\n";
    RunProgressState s(LongRun::PaperAcquisition);
    EXPECT_EQ(s.Show(ini, 1, kCentred), (WindowBounds{kCentred.top, 12, kCentred.width, kCentred.height}));
}

TEST_F(RunProgressPlace, OnlyTheFirstCloseOfAShowingWritesAndNothingIsWrittenUnshownOrWithoutAFile) {
    RunProgressState s(LongRun::ScaleCheck);
    s.Close({1, 2, 3, 4});
    EXPECT_FALSE(fs::exists(ini)) << "closed before it was shown";
    s.Show(ini, 1, kCentred);
    s.Close({10, 20, 300, 150});
    s.Close({99, 99, 99, 99});
    EXPECT_EQ(stored("ScaleCheckProgressWindow"), (WindowBounds{10, 20, 300, 150}));

    RunProgressState noFile(LongRun::ScaleCheck);
    EXPECT_EQ(noFile.Show({}, 1, kCentred), kCentred);
    EXPECT_NO_THROW(noFile.Close({1, 2, 3, 4}));
}

TEST_F(RunProgressPlace, ASettingsFileThatCannotBeWrittenFailsTheCloseOnceWithItsName) {
    fs::path folder = dir / "dravex20.ini";  // a folder where the file should be
    fs::create_directories(folder);
    RunProgressState s(LongRun::PaperAcquisition);
    s.Show(folder, 1, kCentred);
    try {
        s.Close(kCentred);
        ADD_FAILURE() << "no error";
    } catch (const base::Error& e) {
        EXPECT_NE(e.text().find("に書き込めません"), std::string::npos) << e.text();
    }
    EXPECT_FALSE(s.visible());
    EXPECT_NO_THROW(s.Close(kCentred)) << "closing again is harmless";
}

}  // namespace
}  // namespace acad::test
