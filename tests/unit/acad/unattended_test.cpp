// What a run left alone asks of the worker: AutoCAD's own dialogs answered after their wait, the
// open that such a dialog cut short, font questions answered with AutoCAD's default and named, the
// sends a stop left for a hung AutoCAD dropped by the next run, and AutoCAD ended and started again.
#include "fixture.h"

#include <fstream>

#include "acad/texts.h"
#include "acadsim/fake/fake_acad.h"

namespace acad::test {
namespace {

class Unattended : public AcadTest {
protected:
    acadsim::FakeAcad& run(acadsim::Settings s = {}) {
        acad = std::make_unique<acadsim::FakeAcad>(desk, dir, std::move(s));
        worker.SetAcadWindows(
            {acad->mainWindow(), acad->commandLine(), acad->historyBox(), acad->textWindow()});
        worker.DialogsOff(0);
        desk.clearMessageLog();
        return *acad;
    }
    static acadsim::Settings inUse(const std::string& drawing) {
        acadsim::Settings s;
        s.faults.dialogDrawings = {drawing};
        return s;
    }
    std::string currentDrawing() const { return base::pathToUtf8(acad->engine().drawing().path.filename()); }

    std::unique_ptr<acadsim::FakeAcad> acad;
    KvControl worker{desk, boxes};
};

// --- AutoCAD's own dialogs ---------------------------------------------------------------------

TEST_F(Unattended, ADialogThatStaysTheAnswerWaitGetsNoAndTheOpenCountsAsNotOpened) {
    run(inUse("a3-1to100.dwg"));
    std::vector<std::optional<std::string>> told;
    worker.SetWaitWindow({.acadHold = [&](const std::optional<std::string>& t) { told.push_back(t); }});
    worker.SetDialogAnswerWait(60000);
    const std::int64_t t0 = desk.nowMs();
    EXPECT_EQ(worker.TryOpenDrawing(0, sample("a3-1to100.dwg"), FontControl::NoFont, ""),
              OpenResult::DialogCancelled);
    EXPECT_GE(desk.nowMs() - t0, 60000);
    EXPECT_LT(desk.nowMs() - t0, 61000);
    EXPECT_EQ(currentDrawing(), "Drawing1.dwg") << "No leaves the drawing before";
    EXPECT_TRUE(acad->engine().dialogs().empty());
    EXPECT_TRUE(showsCommandPrompt(acad->engine().commandLine()));
    EXPECT_EQ(worker.TakeAnsweredDialog(), "図面ファイルは使用中です");
    EXPECT_EQ(worker.TakeAnsweredDialog(), std::nullopt) << "taken once";
    // The wait window named the dialog while it stood, and no longer once it was answered.
    EXPECT_EQ(told, (std::vector<std::optional<std::string>>{acadDialogNote("図面ファイルは使用中です"),
                                                             std::nullopt}));
    EXPECT_TRUE(boxes.shown().empty());

    // The next drawing opens as ever.
    EXPECT_EQ(worker.TryOpenDrawing(0, sample("a3-1to1.dwg"), FontControl::NoFont, ""), OpenResult::Opened);
    EXPECT_EQ(currentDrawing(), "a3-1to1.dwg");
    EXPECT_EQ(worker.TakeAnsweredDialog(), std::nullopt);
}

TEST_F(Unattended, WithoutAnAnswerWaitTheDialogIsLeftToTheUser) {
    for (int wait : {0, -5}) {
        SCOPED_TRACE(wait);
        run(inUse("a3-1to100.dwg"));
        worker.SetDialogAnswerWait(wait);
        worker.SetKeepGoing(keepGoingFor(desk, 120000));
        EXPECT_THROW(worker.TryOpenDrawing(0, sample("a3-1to100.dwg"), FontControl::NoFont, ""), WaitEnded);
        EXPECT_NE(acad->dialogWindow(acadsim::DialogKind::DrawingInUse), kNullWindow) << "still there";
        EXPECT_EQ(worker.TakeAnsweredDialog(), std::nullopt);
        worker.SetKeepGoing({});
        acad.reset();
    }
}

TEST_F(Unattended, ButtonsAreFoundByCaptionCancelBeforeNo) {
    for (const char* c :
         {"キャンセル", "ｷｬﾝｾﾙ", "Cancel", "CANCEL", "&Cancel", "キャンセル(&C)", " キャンセル "})
        EXPECT_TRUE(isCancelCaption(c)) << c;
    for (const char* c : {"いいえ(&N)", "いいえ", "ｲｲｴ(&N)", "No", "&No", "NO"})
        EXPECT_TRUE(isNoCaption(c)) << c;
    for (const char* c : {"OK", "はい(&Y)", "閉じる", "Cancelled", "キャンセルしない", "Not", ""}) {
        EXPECT_FALSE(isCancelCaption(c)) << c;
        EXPECT_FALSE(isNoCaption(c)) << c;
    }
}

struct HandDialog {
    Hwnd window = kNullWindow;
    std::vector<std::string> pressed;
};

TEST_F(Unattended, TheAnswerPressesCancelElseNoElseClosesAndClosesOneThatStays) {
    struct Case {
        const char* what;
        std::vector<std::string> buttons;
        bool buttonsWork;
        std::vector<std::string> pressed;
        std::int64_t closedAfterMs;  // -1: closed by its button
    };
    const Case cases[] = {
        {"Cancel among others", {"はい(&Y)", "いいえ(&N)", "キャンセル"}, true, {"キャンセル"}, -1},
        {"No without Cancel", {"はい(&Y)", "いいえ(&N)"}, true, {"いいえ(&N)"}, -1},
        {"OK only: closed", {"OK"}, true, {}, 5000},
        {"a Cancel that does nothing: closed after another wait", {"Cancel"}, false, {"Cancel"}, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desk::FakeDesktop d;
        KvControl w(d, boxes);
        HandAcad a = makeHandAcad(d);
        w.SetAcadWindows(a.windows());
        d.setText(a.commandLine, "");  // busy
        // A dialog made by hand in AutoCAD's process, its main window disabled meanwhile.
        HandDialog dialog;
        dialog.window =
            d.createWindow({.className = "#32770", .text = "警告", .owner = a.main, .processId = 0x4000});
        d.setEnabled(a.main, false);
        for (const std::string& caption : c.buttons) {
            d.createWindow({.className = "Button",
                            .text = caption,
                            .parent = dialog.window,
                            .processId = 0x4000,
                            .behavior = {.onClick = [&, caption, works = c.buttonsWork] {
                                dialog.pressed.push_back(caption);
                                if (works) d.destroyWindow(dialog.window);
                            }}});
        }
        std::int64_t closedAt = -1;
        d.setBehavior(dialog.window, {.onDestroy = [&] {
                          closedAt = d.nowMs();
                          d.setEnabled(a.main, true);
                          d.setText(a.commandLine, "コマンド: ");
                      }});
        w.SetDialogAnswerWait(5000);
        w.WaitForCommandPrompt();
        EXPECT_EQ(dialog.pressed, c.pressed);
        EXPECT_FALSE(d.isWindow(dialog.window));
        if (c.closedAfterMs >= 0) {
            EXPECT_GE(closedAt, c.closedAfterMs);
            EXPECT_LT(closedAt, c.closedAfterMs + 500);
        }
        EXPECT_EQ(w.TakeAnsweredDialog(), "警告");
    }
}

TEST_F(Unattended, AProgressDialogIsNeverAnswered) {
    for (const char* t : {"印刷の進行状況", "Plot Progress", "処理の進捗"})
        EXPECT_TRUE(isProgressTitle(t)) << t;
    for (const char* t : {"警告", "図面ファイルは使用中です", ""}) EXPECT_FALSE(isProgressTitle(t)) << t;

    HandAcad a = makeHandAcad(desk);
    worker.SetAcadWindows(a.windows());
    desk.setText(a.commandLine, "");
    const Hwnd progress = desk.createWindow(
        {.className = "#32770", .text = "印刷の進行状況", .owner = a.main, .processId = 0x4000});
    bool pressed = false;
    desk.createWindow({.className = "Button",
                       .text = "キャンセル",
                       .parent = progress,
                       .processId = 0x4000,
                       .behavior = {.onClick = [&] { pressed = true; }}});
    desk.setEnabled(a.main, false);
    worker.SetDialogAnswerWait(1000);
    worker.SetKeepGoing(keepGoingFor(desk, 10000));
    EXPECT_THROW(worker.WaitForCommandPrompt(), WaitEnded);
    EXPECT_FALSE(pressed);
    EXPECT_TRUE(desk.isWindow(progress));
    EXPECT_EQ(worker.TakeAnsweredDialog(), std::nullopt);
}

// --- font questions ----------------------------------------------------------------------------

TEST_F(Unattended, TheFontQuestionIsReadFromThePrompt) {
    const std::pair<const char*, std::optional<FontQuestion>> cases[] = {
        {"文字スタイル 注記 のフォント ファイル名を入力 <nosuchfont.shx>: ",
         FontQuestion{"注記", "nosuchfont.shx", ""}},
        {"文字ｽﾀｲﾙ Title のフォント ファイル名を入力 <nosuchbig.shx>: ",
         FontQuestion{"Title", "nosuchbig.shx", ""}},
        {"文字スタイル My Style のフォント ファイル名を入力 <a b.shx>: ",
         FontQuestion{"My Style", "a b.shx", ""}},
        {"文字スタイル STD フォントを指定 <txt>: ", FontQuestion{"STD", "txt", ""}},
        {"文字スタイル STD: ", FontQuestion{"STD:", "", ""}},
        {"コマンド: ", std::nullopt},
        {"シェイプ ファイル ltypeshp.shx を読み込めません。ファイル名を入力 <>: ", std::nullopt},
    };
    for (const auto& [line, question] : cases) EXPECT_EQ(fontQuestionOf(line), question) << line;
}

TEST_F(Unattended, FontQuestionsLeftToTheUserGetAutoCADsDefaultWhenAskedAndAreNamed) {
    for (bool half : {false, true}) {
        for (FontControl control : {FontControl::DoNothing, FontControl::None}) {
            SCOPED_TRACE(std::string(half ? "2000 " : "2004 ") + std::to_string(static_cast<int>(control)));
            acadsim::Settings s;
            if (half) s.generation = acadsim::Generation::Acad2000;
            run(s);
            worker.SetAnswerFontWithDefault(true);
            EXPECT_EQ(worker.TryOpenDrawing(0, sample("missing-font.dwg"), control, "bigfont.shx"),
                      OpenResult::Opened);
            EXPECT_EQ(typed(), (std::vector<std::string>{"fileopen\n", sample("missing-font.dwg") + "\n",
                                                         "\n", "\n"}));
            EXPECT_EQ(
                worker.TakeFontQuestions(),
                (std::vector<FontQuestion>{{"注記", "nosuchfont.shx", ""}, {"Title", "nosuchbig.shx", ""}}));
            EXPECT_TRUE(worker.TakeFontQuestions().empty()) << "taken once";
            // An open without questions leaves none.
            ASSERT_EQ(worker.TryOpenDrawing(0, sample("missing-font.dwg"), control, ""), OpenResult::Opened);
            EXPECT_EQ(worker.TryOpenDrawing(0, sample("a3-1to1.dwg"), control, ""), OpenResult::Opened);
            EXPECT_TRUE(worker.TakeFontQuestions().empty());
            worker.SetAnswerFontWithDefault(false);
            acad.reset();
        }
    }
}

TEST_F(Unattended, TheFontControlsOwnAnswersAreNamedTooAndWithoutTheSwitchNothingChanges) {
    run();
    worker.SetAnswerFontWithDefault(true);
    ASSERT_EQ(worker.TryOpenDrawing(0, sample("missing-font.dwg"), FontControl::Replace, "bigfont.shx"),
              OpenResult::Opened);
    EXPECT_EQ(worker.TakeFontQuestions(),
              (std::vector<FontQuestion>{{"注記", "nosuchfont.shx", "bigfont.shx"},
                                         {"Title", "nosuchbig.shx", "bigfont.shx"}}));

    // Off: the question stays for the user, as it always did.
    worker.SetAnswerFontWithDefault(false);
    desk.clearMessageLog();
    worker.SetKeepGoing(keepGoingFor(desk, 10000));
    EXPECT_THROW(worker.TryOpenDrawing(0, sample("missing-font.dwg"), FontControl::DoNothing, ""), WaitEnded);
    EXPECT_EQ(typed(), (std::vector<std::string>{"fileopen\n", sample("missing-font.dwg") + "\n"}));
    EXPECT_TRUE(worker.TakeFontQuestions().empty());
}

// --- what a stop left for a hung AutoCAD ---------------------------------------------------------

TEST_F(Unattended, SendsAStopLeftForAHungAutoCADNeverReachTheNextRun) {
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled by the next run" : "not cancelled");
        acadsim::Settings s;
        s.faults.hangAtCommand = 4;  // after the three of DialogsOff
        s.faults.hangForMs = 20000;
        run(s);
        desk.setAnswerBound(60000);
        worker.SendCommand("FILEDIA\n");            // taken; then AutoCAD does not answer for 20 s
        worker.SetKeepGoing([] { return false; });  // the user stopped
        EXPECT_FALSE(worker.EndAtStop(DialogValues{0, 1, 1, 1}, 5000));
        desk.clearMessageLog();
        worker.SetKeepGoing({});
        if (cancel) worker.CancelSendsLater();  // the next run starts
        desk.sleep(30000);                      // AutoCAD answers again meanwhile
        if (cancel) {
            EXPECT_TRUE(typed().empty());
            EXPECT_EQ(acad->engine().variable("FILEDIA"), "0") << "left as the stopped run set it";
        } else {
            EXPECT_EQ(typed(), (std::vector<std::string>{"\x1b", "FILEDIA\n", "1\n", "CMDDIA\n", "1\n",
                                                         "PROXYNOTICE\n", "1\n"}));
        }
        acad.reset();
    }
}

// --- AutoCAD ended and started again -------------------------------------------------------------

class Restart : public AcadTest {
protected:
    acadsim::FakeAcadLauncher& launch(acadsim::Settings s) {
        launcher = std::make_unique<acadsim::FakeAcadLauncher>(desk, dir, std::move(s));
        worker.SetAcadPath(launcher->programPath());
        return *launcher;
    }
    AcadWindows windowsOf(const acadsim::FakeAcad& a) const {
        return {a.mainWindow(), a.commandLine(), a.historyBox(), a.textWindow()};
    }

    std::unique_ptr<acadsim::FakeAcadLauncher> launcher;
    KvControl worker{desk, boxes};
};

TEST_F(Restart, AutoCADHungForGoodIsEndedAndANewOneStartedAndHeld) {
    acadsim::Settings s;
    s.faults.hangAtCommand = 4;  // hangForMs 0: for good
    launch(s);
    std::ofstream(dir / "KvStCel.bat") << "@echo off\r\n";
    ASSERT_EQ(worker.FindOrStartAcad(15), FindResult::Attached);
    acadsim::FakeAcad& hung = *launcher->last();
    worker.DialogsOff(0);
    desk.setAnswerBound(10000);
    worker.SendCommand("FILEDIA\n");
    EXPECT_THROW(worker.WaitForCommandPrompt(), WaitEnded);
    ASSERT_TRUE(hung.running());

    const std::int64_t t0 = desk.nowMs();
    EXPECT_TRUE(worker.EndAcadProcess(5000));
    EXPECT_LT(desk.nowMs() - t0, 100);
    EXPECT_EQ(desk.terminations(), (std::vector<std::uint32_t>{hung.processId()}));
    EXPECT_FALSE(hung.running());
    EXPECT_FALSE(worker.IsAttached());

    launcher->settings()->faults = {};
    const std::size_t starts = desk.processStarts().size();
    EXPECT_EQ(worker.RestartAcad(15), FindResult::Attached);
    ASSERT_EQ(launcher->started().size(), 2u);
    EXPECT_EQ(worker.GetAcadWindows(), windowsOf(*launcher->last()));
    // KvStCel first, then AutoCAD, as at the start of a run.
    ASSERT_EQ(desk.processStarts().size(), starts + 2);
    EXPECT_TRUE(desk.processStarts()[starts].hidden);
    EXPECT_EQ(desk.processStarts()[starts + 1].commandLine, "\"" + launcher->programPath() + "\"");
    worker.DialogsOff(0);
    worker.WaitForCommandPrompt();
    EXPECT_EQ(launcher->last()->engine().variable("FILEDIA"), "0");
}

TEST_F(Restart, AutoCADThatEndedIsStartedAgain) {
    acadsim::Settings s;
    s.faults.exitInCommand = 4;
    launch(s);
    ASSERT_EQ(worker.FindOrStartAcad(15), FindResult::Attached);
    worker.DialogsOff(0);
    worker.SendCommand("FILEDIA\n");
    EXPECT_FALSE(launcher->last()->running());
    try {
        worker.WaitForCommandPrompt();
        ADD_FAILURE() << "the wait did not end";
    } catch (const WaitEnded& e) {
        EXPECT_EQ(e.reason(), WaitEnded::Reason::AcadGone);
    }
    EXPECT_TRUE(worker.EndAcadProcess(5000)) << "gone already";
    EXPECT_TRUE(desk.terminations().empty());
    launcher->settings()->faults = {};
    EXPECT_EQ(worker.RestartAcad(15), FindResult::Attached);
    EXPECT_EQ(worker.GetAcadWindows(), windowsOf(*launcher->last()));
    EXPECT_TRUE(worker.IsAcadAlive());
}

TEST_F(Restart, AProcessThatDoesNotEndInTimeLeavesTheWorkerAsItWas) {
    launch({});
    ASSERT_EQ(worker.FindOrStartAcad(15), FindResult::Attached);
    const AcadWindows held = worker.GetAcadWindows();
    desk.setProcessEndDelay(launcher->last()->processId(), -1);
    const std::int64_t t0 = desk.nowMs();
    EXPECT_FALSE(worker.EndAcadProcess(3000));
    EXPECT_EQ(desk.nowMs() - t0, 3000);
    EXPECT_EQ(worker.GetAcadWindows(), held);

    // One that ends a little later is waited for.
    desk.setProcessEndDelay(launcher->last()->processId(), 1000);
    EXPECT_TRUE(worker.EndAcadProcess(3000));
    EXPECT_FALSE(launcher->last()->running());
}

TEST_F(Restart, AnAutoCADTheWorkerDoesNotHoldIsNotTakenOnARestart) {
    launch({});
    acadsim::FakeAcad other(desk, dir);  // the user started one meanwhile
    EXPECT_EQ(worker.RestartAcad(15), FindResult::Foreign);
    EXPECT_TRUE(launcher->started().empty());
    EXPECT_FALSE(worker.IsAttached());
}

}  // namespace
}  // namespace acad::test
