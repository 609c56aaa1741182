// Dialogs off and back on, saving, opening, and the ways out of the waits for the command prompt.
#include "fixture.h"

#include "acad/texts.h"
#include "acadsim/fake/fake_acad.h"
#include "desk/guarded.h"

namespace acad::test {
namespace {

class Sequences : public AcadTest {
protected:
    acadsim::FakeAcad& run(acadsim::Settings s = {}) {
        acad = std::make_unique<acadsim::FakeAcad>(desk, dir, std::move(s));
        worker.SetAcadWindows({acad->mainWindow(), acad->commandLine(), acad->historyBox(), acad->textWindow()});
        worker.DialogsOff(0);
        desk.clearMessageLog();
        return *acad;
    }
    static acadsim::Settings generation2000() {
        acadsim::Settings s;
        s.generation = acadsim::Generation::Acad2000;
        return s;
    }
    // Lets the work go on for `rounds` more waits.
    void stopAfter(int rounds) {
        worker.SetKeepGoing([this, rounds]() mutable { return rounds-- > 0; });
    }

    std::unique_ptr<acadsim::FakeAcad> acad;
    KvControl worker{desk, boxes};
};

TEST_F(Sequences, DialogsOffAndRestoreDialogsTypeTheVariablesWithTheirPauses) {
    run();
    worker.SendCommand("FILEDIA\n1\n");
    desk.clearMessageLog();
    std::int64_t t0 = desk.nowMs();
    worker.DialogsOff(100);
    EXPECT_EQ(desk.nowMs() - t0, 6 * 60 + 6 * 100);
    EXPECT_EQ(typed(), (std::vector<std::string>{"FILEDIA\n", "0\n", "CMDDIA\n", "0\n", "PROXYNOTICE\n", "0\n"}));
    for (const char* v : {"FILEDIA", "CMDDIA", "PROXYNOTICE"}) EXPECT_EQ(acad->engine().variable(v), "0") << v;

    desk.clearMessageLog();
    t0 = desk.nowMs();
    worker.RestoreDialogs({100, 1, 0, 1});
    EXPECT_EQ(typed(), (std::vector<std::string>{"FILEDIA\n", "1\n", "CMDDIA\n", "0\n", "PROXYNOTICE\n", "1\n"}));
    // Pauses after FILEDIA, after CMDDIA and after its value only.
    auto copies = sent(desk::kWmCopyData);
    std::vector<std::int64_t> gaps;
    for (std::size_t i = 1; i < copies.size(); ++i) gaps.push_back(copies[i].atMs - copies[i - 1].atMs);
    EXPECT_EQ(gaps, (std::vector<std::int64_t>{160, 60, 160, 160, 60}));
    EXPECT_EQ(desk.nowMs() - t0, 6 * 60 + 3 * 100);
    EXPECT_EQ(acad->engine().variable("FILEDIA"), "1");
    EXPECT_EQ(acad->engine().variable("CMDDIA"), "0");
    EXPECT_EQ(acad->engine().variable("PROXYNOTICE"), "1");
}

TEST_F(Sequences, ANegativeCommandWaitCountsAsZero) {
    run();
    std::int64_t t0 = desk.nowMs();
    worker.DialogsOff(-250);
    EXPECT_EQ(desk.nowMs() - t0, 6 * 60);
    worker.RestoreDialogs({-1, 1, 1, 1});
    EXPECT_EQ(desk.nowMs() - t0, 12 * 60);
    EXPECT_EQ(acad->engine().variable("FILEDIA"), "1");
}

TEST_F(Sequences, SaveAsTemporaryWritesTheTemporaryDrawingAndAnswersTheOverwriteQuestion) {
    for (bool half : {false, true}) {
        SCOPED_TRACE(half ? "2000" : "2004");
        std::filesystem::remove(dir / "tmp.dwg");
        run(half ? generation2000() : acadsim::Settings{});
        std::string tmp = worker.TemporaryDrawingPath();
        EXPECT_EQ(tmp, base::pathToUtf8(dir / "tmp.dwg"));

        worker.SaveAsTemporary(100, tmp);
        EXPECT_TRUE(std::filesystem::exists(dir / "tmp.dwg"));
        EXPECT_EQ(typed(), (std::vector<std::string>{"saveas\n", "\n", tmp + "\n"}));

        desk.clearMessageLog();
        worker.SaveAsTemporary(100, tmp);  // now the file exists: AutoCAD asks first
        EXPECT_EQ(typed(), (std::vector<std::string>{"saveas\n", "\n", tmp + "\n", "y\n"}));
        EXPECT_TRUE(showsCommandPrompt(acad->engine().commandLine()));
        EXPECT_NE(acad->engine().historyText().find(half ? "上書きしますか? <N> y" : "置き換えますか? <N> y"),
                  std::string::npos);
        acad.reset();
    }
}

TEST_F(Sequences, TheOverwriteQuestionIsAnsweredOnlyWhenItIsTheWholeLine) {
    for (const char* line : {"上書きしますか? <N>", "置き換えますか? <N>", "図面を置き換えますか? <N> "}) {
        SCOPED_TRACE(line);
        desk.clearMessageLog();
        HandAcad a = makeHandAcad(desk, {.commandLine = line});
        worker.SetAcadWindows(a.windows());
        stopAfter(3);
        try {
            worker.SaveAsTemporary(0, "C:\\Dravex\\tmp.dwg");
            ADD_FAILURE() << "the wait ended without the prompt";
        } catch (const WaitEnded& e) {
            EXPECT_EQ(e.reason(), WaitEnded::Reason::Stopped);
        }
        EXPECT_EQ(typed(), (std::vector<std::string>{"saveas\n", "\n", "C:\\Dravex\\tmp.dwg\n"}));
        desk.destroyWindow(a.main);
        desk.destroyWindow(a.textWindow);
    }
}

TEST_F(Sequences, SaveCurrentAnswersTheNamePromptAndWaitsForTheSave) {
    acadsim::Settings s;
    s.delays.saveMs = 1500;
    run(s);
    ASSERT_EQ(worker.OpenDrawing(0, sample("a3-1to100.dwg"), FontControl::DoNothing, "", kNullWindow),
              OpenResult::Opened);
    worker.SetVariable("DIMSCALE", "45");
    ASSERT_TRUE(acad->engine().drawingChanged());
    desk.clearMessageLog();
    std::int64_t t0 = desk.nowMs();
    worker.SaveCurrent(100);
    EXPECT_FALSE(acad->engine().drawingChanged());
    EXPECT_GE(desk.nowMs() - t0, 1500);
    EXPECT_EQ(typed(), (std::vector<std::string>{"save\n", "\n"}));
    auto saved = acadsim::loadDrawing(dir / "dwg" / "a3-1to100.dwg");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->dimScale, 45);
}

TEST_F(Sequences, OpenDrawingOpensAndWaitsForTheCommandPrompt) {
    acadsim::Settings s;
    s.delays.openMs = 2000;
    run(s);
    EXPECT_EQ(worker.OpenDrawing(100, sample("平面図.dwg"), FontControl::DoNothing, "", kNullWindow),
              OpenResult::Opened);
    EXPECT_EQ(acad->engine().drawing().path, dir / "dwg" / base::pathFromUtf8("平面図.dwg"));
    EXPECT_GE(desk.nowMs(), 2000);
    EXPECT_EQ(typed(), (std::vector<std::string>{"fileopen\n", sample("平面図.dwg") + "\n"}));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Sequences, AMissingDrawingIsRefusedWithAMessageNamingItsFileAndEsc) {
    for (bool half : {false, true}) {
        SCOPED_TRACE(half ? "2000" : "2004");
        boxes.clear();
        run(half ? generation2000() : acadsim::Settings{});
        const Hwnd owner = 0x7777;
        std::string missing = base::pathToUtf8(dir / "dwg" / base::pathFromUtf8("存在しない図面.dwg"));
        EXPECT_EQ(worker.OpenDrawing(100, missing, FontControl::Replace, "bigfont.shx", owner), OpenResult::Refused);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].owner, owner);
        EXPECT_EQ(boxes.shown()[0].caption, "Dravex メッセージ");
        EXPECT_EQ(boxes.shown()[0].text, "存在しない図面.dwg は、開くことができません。\r\nこの図面の印刷はキャンセルされます。");
        EXPECT_EQ(boxes.shown()[0].buttons, desk::Buttons::Ok);
        EXPECT_EQ(typed(), (std::vector<std::string>{"fileopen\n", missing + "\n", "\x1b"}));
        EXPECT_TRUE(showsCommandPrompt(acad->engine().commandLine()));
        acad.reset();
    }
    EXPECT_EQ(fileNameOf("C:\\図面\\a.dwg"), "a.dwg");
    EXPECT_EQ(fileNameOf("/tmp/b.dwg"), "b.dwg");
    EXPECT_EQ(fileNameOf("c.dwg"), "c.dwg");
}

TEST_F(Sequences, MissingShapesGetEnterAndMissingFontsTheAnswerOfTheFontControl) {
    struct Case {
        FontControl control;
        std::vector<std::string> fontAnswers;
    };
    const Case cases[] = {
        {FontControl::NoFont, {"\n", "\n"}},
        {FontControl::Replace, {"bigfont.shx\n", "bigfont.shx\n"}},
    };
    for (bool half : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(half ? "2000 " : "2004 ") + std::to_string(static_cast<int>(c.control)));
            run(half ? generation2000() : acadsim::Settings{});
            EXPECT_EQ(worker.OpenDrawing(0, sample("missing-font.dwg"), c.control, "bigfont.shx", kNullWindow),
                      OpenResult::Opened);
            std::vector<std::string> expected{"fileopen\n", sample("missing-font.dwg") + "\n"};
            expected.insert(expected.end(), c.fontAnswers.begin(), c.fontAnswers.end());
            EXPECT_EQ(typed(), expected);
            EXPECT_EQ(acad->engine().drawing().path.filename(), "missing-font.dwg");

            desk.clearMessageLog();
            EXPECT_EQ(worker.OpenDrawing(0, sample("missing-shape.dwg"), c.control, "bigfont.shx", kNullWindow),
                      OpenResult::Opened);
            EXPECT_EQ(typed(), (std::vector<std::string>{"fileopen\n", sample("missing-shape.dwg") + "\n", "\n"}));
            acad.reset();
        }
    }
}

TEST_F(Sequences, WithFontControlZeroOrNoneChosenTheFontPromptIsLeftToTheUser) {
    for (FontControl control : {FontControl::DoNothing, FontControl::None}) {
        SCOPED_TRACE(static_cast<int>(control));
        run();
        desk.clearMessageLog();
        std::int64_t start = desk.nowMs();
        // The user answers the prompt in AutoCAD after a while, twice.
        desk.scheduleAfter(5000, [&] { acad->type("\n"); });
        desk.scheduleAfter(9000, [&] { acad->type("romans.shx\n"); });
        EXPECT_EQ(worker.OpenDrawing(100, sample("missing-font.dwg"), control, "bigfont.shx", kNullWindow),
                  OpenResult::Opened);
        EXPECT_EQ(typed(), (std::vector<std::string>{"fileopen\n", sample("missing-font.dwg") + "\n"}));
        EXPECT_GE(desk.nowMs() - start, 9000);
        acad.reset();
    }
}

// --- the ways out of a wait ------------------------------------------------------------------------

TEST_F(Sequences, TheStopButtonEndsAWaitForThePrompt) {
    run();
    bool keepGoing = true;
    worker.SetKeepGoing([&] { return keepGoing; });
    // The stop button is pressed at 3 s; it is served while the worker waits.
    desk.queueInput([&] { keepGoing = false; }, desk.nowMs() + 3000);
    try {
        worker.OpenDrawing(100, sample("missing-font.dwg"), FontControl::DoNothing, "", kNullWindow);
        ADD_FAILURE() << "the wait did not end";
    } catch (const WaitEnded& e) {
        EXPECT_EQ(e.reason(), WaitEnded::Reason::Stopped);
        EXPECT_EQ(e.text(), "処理を中止しました。");
    }
    EXPECT_GE(desk.nowMs(), 3000);
    EXPECT_LT(desk.nowMs(), 4000);
    EXPECT_TRUE(acad->running());
}

TEST_F(Sequences, AcadClosedDuringAWaitEndsItWithAMessage) {
    acadsim::Settings s;
    s.delays.saveMs = 60000;
    run(s);
    desk.scheduleAfter(2000, [&] { acad->kill(); });
    try {
        worker.SaveCurrent(100);
        ADD_FAILURE() << "the wait did not end";
    } catch (const WaitEnded& e) {
        EXPECT_EQ(e.reason(), WaitEnded::Reason::AcadGone);
    }
    EXPECT_LT(desk.nowMs(), 3000);

    // A caller that does not catch it still ends with the message, as every event handler does.
    EXPECT_FALSE(desk::runGuarded(boxes, kNullWindow, "Dravex", [&] { worker.WaitForCommandPrompt(); }));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "AutoCADが終了したため、処理を中止します。");
}

TEST_F(Sequences, AutoCADThatStopsAnsweringEndsTheWorkAfterTheAnswerBound) {
    acadsim::Settings s;
    s.faults.hangAtCommand = 4;  // after the three of DialogsOff
    run(s);
    desk.setAnswerBound(10000);
    worker.SendCommand("save\n\n");  // taken; then AutoCAD stops answering for good
    std::int64_t t0 = desk.nowMs();
    try {
        worker.WaitForCommandPrompt();
        ADD_FAILURE() << "the wait did not end";
    } catch (const WaitEnded& e) {
        EXPECT_EQ(e.reason(), WaitEnded::Reason::NoAnswer);
        EXPECT_TRUE(e.text().starts_with("AutoCADが応答しません"));
    }
    EXPECT_GE(desk.nowMs() - t0, 10000);
    EXPECT_LT(desk.nowMs() - t0, 10000 + 1000);
    // Every other conversation ends the same way, the stop source being no way out of it.
    worker.SetKeepGoing([] { return true; });
    EXPECT_THROW(worker.SendCommand("FILEDIA\n"), WaitEnded);
    EXPECT_THROW(worker.CopyHistoryToClipboard(), WaitEnded);
    EXPECT_THROW(worker.QueryVariable("CMDDIA"), WaitEnded);
    EXPECT_TRUE(acad->running());
}

TEST_F(Sequences, AutoCADThatAnswersAgainWithinTheBoundIsWaitedFor) {
    acadsim::Settings s;
    s.faults.hangAtCommand = 4;
    s.faults.hangForMs = 8000;
    run(s);
    desk.setAnswerBound(10000);
    std::int64_t t0 = desk.nowMs();
    worker.SendCommand("FILEDIA\n");
    worker.SendCommand("0\n");  // waits until AutoCAD answers again
    EXPECT_GE(desk.nowMs() - t0, 8000);
    worker.WaitForCommandPrompt();
    EXPECT_EQ(acad->engine().variable("FILEDIA"), "0");
}

TEST_F(Sequences, AfterAStopAWaitCanBeGivenATimeLimit) {
    acadsim::Settings s;
    s.delays.saveMs = 60000;
    run(s);
    worker.SendCommand("save\n\n");  // AutoCAD stays busy for a minute
    worker.SetKeepGoing(keepGoingFor(desk, 5000));
    std::int64_t t0 = desk.nowMs();
    EXPECT_THROW(worker.WaitForCommandPrompt(), WaitEnded);
    EXPECT_GE(desk.nowMs() - t0, 5000);
    EXPECT_LT(desk.nowMs() - t0, 5100);

    worker.SetKeepGoing(keepGoingFor(desk, 60000));
    worker.WaitForCommandPrompt();  // the save ends in time
    EXPECT_TRUE(showsCommandPrompt(acad->engine().commandLine()));
}

TEST_F(Sequences, WaitForCommandPromptReturnsAtOnceAtThePromptWhateverTheStopFlag) {
    run();
    worker.SetKeepGoing([] { return false; });
    std::int64_t t0 = desk.nowMs();
    worker.WaitForCommandPrompt();
    EXPECT_EQ(desk.nowMs() - t0, 50);
    worker.SetKeepGoing({});
    worker.SendCommand("save\n");
    desk.scheduleAfter(1000, [&] { acad->type("\n"); });
    worker.WaitForCommandPrompt();
    EXPECT_GE(desk.nowMs() - t0, 1000);
}

}  // namespace
}  // namespace acad::test
