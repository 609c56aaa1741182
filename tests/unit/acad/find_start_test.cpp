// Finding, starting and attaching to AutoCAD: against the stand-in started through FakeDesktop, and
// against hand-made windows for the title rules the stand-in never breaks.
#include "fixture.h"

#include <fstream>

#include "acad/fake/scripted_reacquire_ui.h"
#include "acad/reacquire.h"
#include "acad/texts.h"
#include "acadsim/fake/fake_acad.h"

namespace acad::test {
namespace {

class FindStart : public AcadTest {
protected:
    acadsim::FakeAcadLauncher& launch(acadsim::Settings s = {}) {
        launcher = std::make_unique<acadsim::FakeAcadLauncher>(desk, dir, std::move(s));
        worker.SetAcadPath(launcher->programPath());
        return *launcher;
    }
    static AcadWindows windowsOf(const acadsim::FakeAcad& a) {
        return {a.mainWindow(), a.commandLine(), a.historyBox(), a.textWindow()};
    }
    void touch(const std::string& name) { std::ofstream(dir / name) << "@echo off\r\n"; }

    std::unique_ptr<acadsim::FakeAcadLauncher> launcher;
    KvControl worker{desk, boxes};
};

TEST_F(FindStart, StartsAcadFromAPathWithBlanksAndHoldsItsFourWindows) {
    launch();
    ASSERT_NE(launcher->programPath().find(' '), std::string::npos);
    EXPECT_EQ(worker.FindOrStartAcad(15), FindResult::Attached);
    ASSERT_NE(launcher->last(), nullptr);
    EXPECT_EQ(worker.GetAcadWindows(), windowsOf(*launcher->last()));
    EXPECT_TRUE(worker.IsAttached());
    // The path is quoted, and no blank follows it without arguments.
    ASSERT_EQ(desk.processStarts().size(), 1u);
    EXPECT_EQ(desk.processStarts()[0].commandLine, "\"" + launcher->programPath() + "\"");
    EXPECT_FALSE(desk.processStarts()[0].hidden);
    EXPECT_TRUE(worker.IsAcadAlive());

    // Asked again, the worker recognises its own AutoCAD and starts nothing.
    EXPECT_EQ(worker.FindOrStartAcad(15), FindResult::Attached);
    EXPECT_EQ(desk.processStarts().size(), 1u);
}

TEST_F(FindStart, AnAcadAnotherWorkerHoldsIsForeignAndNothingIsStarted) {
    launch();
    ASSERT_EQ(worker.FindOrStartAcad(15), FindResult::Attached);
    KvControl other(desk, boxes);
    other.SetAcadPath(launcher->programPath());
    HandAcad stale = makeHandAcad(desk, {.mainTitle = "old", .textTitle = "old"});
    other.SetAcadWindows(stale.windows());
    EXPECT_EQ(other.FindOrStartAcad(15), FindResult::Foreign);
    EXPECT_EQ(other.GetAcadWindows(), stale.windows());  // left as they were
    EXPECT_FALSE(other.IsAcadAlive());
    EXPECT_EQ(desk.processStarts().size(), 1u);
}

TEST_F(FindStart, ArgumentsFollowThePathAfterOneBlank) {
    EXPECT_EQ(acadCommandLine("C:\\Program Files\\AutoCAD LT 2004\\acadlt.exe", ""),
              "\"C:\\Program Files\\AutoCAD LT 2004\\acadlt.exe\"");
    EXPECT_EQ(acadCommandLine("C:\\ACAD\\acad.exe", "/nologo /p Dravex"), "C:\\ACAD\\acad.exe /nologo /p Dravex");
    EXPECT_EQ(acadCommandLine("\"C:\\Program Files\\acad.exe\"", "/nologo"), "\"C:\\Program Files\\acad.exe\" /nologo");
    EXPECT_EQ(acadCommandLine("None", ""), "None");

    launch();
    worker.SetAcadArgs("/nologo");
    EXPECT_EQ(worker.FindOrStartAcad(15), FindResult::Attached);
    EXPECT_EQ(desk.processStarts().back().commandLine, "\"" + launcher->programPath() + "\" /nologo");
}

TEST_F(FindStart, WithoutProgramPathTheShellOpensDrawing1AndArgumentsAreNotUsed) {
    launch();
    worker.SetAcadPath("");
    worker.SetAcadArgs("/nologo");
    const desk::Hwnd mainWindow = desk.createWindow({.className = "TMainForm"});
    worker.SetOwner(mainWindow);
    EXPECT_EQ(worker.FindOrStartAcad(15), FindResult::Attached);
    ASSERT_EQ(desk.shellOpens().size(), 1u);
    EXPECT_EQ(desk.shellOpens()[0].file, base::pathToUtf8(dir / "Drawing1.dwg"));
    EXPECT_EQ(desk.shellOpens()[0].verb, "open");
    EXPECT_EQ(desk.shellOpens()[0].owner, mainWindow) << "the application's window owns the start";
    EXPECT_TRUE(desk.processStarts().empty());
    EXPECT_EQ(worker.GetAcadWindows(), windowsOf(*launcher->last()));
}

TEST_F(FindStart, AFailedStartGivesZeroAtOnceWithNullHandles) {
    launch();
    worker.SetAcadWindows(makeHandAcad(desk, {.textTitle = "not a text window"}).windows());
    worker.SetAcadPath("None");  // the default of a missing AcadExePath: an ordinary path
    std::int64_t before = desk.nowMs();
    EXPECT_EQ(worker.FindOrStartAcad(15), FindResult::Failed);
    EXPECT_EQ(desk.nowMs(), before);  // no polling
    EXPECT_EQ(worker.GetAcadWindows(), AcadWindows{});
    ASSERT_EQ(desk.processStarts().size(), 1u);
    EXPECT_FALSE(desk.processStarts()[0].started);
}

TEST_F(FindStart, TheStartWaitBoundsThePolling) {
    struct Case {
        int startWait;
        int startupDelayMs;
        FindResult result;
        std::int64_t elapsedMs;
    };
    const Case cases[] = {
        {0, 100, FindResult::Attached, 100},   // one poll after 100 ms
        {0, 150, FindResult::Failed, 100},
        {2, 1500, FindResult::Attached, 1500},
        {2, 2500, FindResult::Failed, 2100},   // 21 polls
        {-1, 0, FindResult::Failed, 0},        // started, never polled
        {-5, 0, FindResult::Failed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("start wait " + std::to_string(c.startWait) + ", start-up " + std::to_string(c.startupDelayMs));
        acadsim::Settings s;
        s.delays.startupMs = c.startupDelayMs;
        launcher.reset();
        launch(s);
        std::size_t starts = desk.processStarts().size();
        std::int64_t before = desk.nowMs();
        EXPECT_EQ(worker.FindOrStartAcad(c.startWait), c.result);
        EXPECT_EQ(desk.nowMs() - before, c.elapsedMs);
        EXPECT_EQ(desk.processStarts().size(), starts + 1);
        EXPECT_EQ(worker.IsAttached(), c.result == FindResult::Attached);
        if (c.result == FindResult::Failed) {
            EXPECT_EQ(worker.GetAcadWindows(), AcadWindows{});
        }
    }
}

TEST_F(FindStart, TheHalfWidthGenerationIsRecognisedWhileStarting) {
    acadsim::Settings s;
    s.generation = acadsim::Generation::Acad2000;
    launch(s);
    EXPECT_EQ(worker.FindOrStartAcad(15), FindResult::Attached);
    EXPECT_EQ(worker.GetAcadWindows(), windowsOf(*launcher->last()));
}

TEST_F(FindStart, WithoutHistoryBoxTheResultIsZeroAlthoughAcadRuns) {
    acadsim::Settings s;
    s.faults.noHistoryBox = true;
    launch(s);
    EXPECT_EQ(worker.FindOrStartAcad(1), FindResult::Failed);
    EXPECT_EQ(worker.GetAcadWindows(), AcadWindows{});
    EXPECT_TRUE(launcher->last()->running());
    EXPECT_EQ(desk.nowMs(), 100);  // polling ends with main and text window; the history box is not awaited
}

// Title and text rules while starting, with windows made by hand when the process starts.
TEST_F(FindStart, TitleAndCommandLineRulesWhileStarting) {
    struct Case {
        const char* what;
        HandAcadSpec form;
        FindResult result;
    };
    const Case cases[] = {
        {"full-width prompt with colon", {}, FindResult::Attached},
        {"half-width label without colon", {.commandLine = "ｺﾏﾝﾄﾞ"}, FindResult::Attached},
        {"full-width label without colon", {.commandLine = "コマンド"}, FindResult::Failed},
        {"label not at the start", {.commandLine = " コマンド: "}, FindResult::Failed},
        {"half-width text window", {.textTitle = "AutoCAD ﾃｷｽﾄ ｳｨﾝﾄﾞｳ"}, FindResult::Attached},
        {"text word but not beginning with Auto", {.textTitle = "図面 テキスト ウィンドウ"}, FindResult::Failed},
        {"text window begins with Auto only", {.textTitle = "Auto テキスト"}, FindResult::Attached},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desk::FakeDesktop fresh;
        fresh.setProgramFolder(dir);
        HandAcad made;
        fresh.onStartProcess([&](const std::string&, bool, std::uint32_t pid) {
            HandAcadSpec form = c.form;
            form.processId = pid;
            made = makeHandAcad(fresh, form);
            return true;
        });
        KvControl w(fresh, boxes);
        w.SetAcadPath("C:\\acad\\acad.exe");
        EXPECT_EQ(w.FindOrStartAcad(0), c.result);
        if (c.result == FindResult::Attached) {
            EXPECT_EQ(w.GetAcadWindows(), made.windows());
        }
    }
}

TEST_F(FindStart, ANewWindowWithTheTextWordButNotBeginningWithAutoIsSearchedForTheCommandLine) {
    HandAcad made;
    desk.onStartProcess([&](const std::string&, bool, std::uint32_t pid) {
        made = makeHandAcad(desk, {.mainTitle = "図面テキスト - AutoCAD", .processId = pid});
        return true;
    });
    worker.SetAcadPath("C:\\acad\\acad.exe");
    EXPECT_EQ(worker.FindOrStartAcad(0), FindResult::Attached);
    EXPECT_EQ(worker.GetAcadWindows().mainWindow, made.main);
}

TEST_F(FindStart, TwoTextWindowsAreJudgedByTheLastInEnumerationOrder) {
    HandAcad older = makeHandAcad(desk);
    HandAcad newer = makeHandAcad(desk);  // on top, so enumerated first
    worker.SetAcadWindows(older.windows());
    EXPECT_EQ(worker.FindOrStartAcad(15), FindResult::Attached);
    EXPECT_TRUE(worker.IsAcadAlive());
    worker.SetAcadWindows(newer.windows());
    EXPECT_EQ(worker.FindOrStartAcad(15), FindResult::Foreign);
    EXPECT_FALSE(worker.IsAcadAlive());
    EXPECT_TRUE(desk.processStarts().empty());
    EXPECT_TRUE(desk.shellOpens().empty());
}

TEST_F(FindStart, AHungWindowIsPassedOverInTheFirstLook) {
    HandAcad hung = makeHandAcad(desk);
    desk.setHung(hung.textWindow, true);
    launch();
    EXPECT_EQ(worker.FindOrStartAcad(15), FindResult::Attached);
    EXPECT_EQ(worker.GetAcadWindows(), windowsOf(*launcher->last()));
    EXPECT_GE(desk.nowMs(), 1000);  // the title request waited out its time-out
}

TEST_F(FindStart, IsAcadAliveTellsWhenTheHeldAcadIsGone) {
    launch();
    ASSERT_EQ(worker.FindOrStartAcad(15), FindResult::Attached);
    launcher->last()->kill();
    EXPECT_FALSE(worker.IsAcadAlive());
    // A later find starts a new AutoCAD.
    EXPECT_EQ(worker.FindOrStartAcad(15), FindResult::Attached);
    EXPECT_EQ(launcher->started().size(), 2u);
    EXPECT_TRUE(worker.IsAcadAlive());
}

// --- KvStCel -------------------------------------------------------------------------------------

TEST_F(FindStart, KvStCelIsStartedHiddenByItsQuotedPathAndGivenAHundredMilliseconds) {
    struct Case {
        std::vector<std::string> files;
        std::string expected;  // empty: nothing runs
    };
    std::string folder = base::pathToUtf8(dir);
    auto path = [&](const char* name) { return "\"" + base::pathToUtf8(dir / name) + "\""; };
    const Case cases[] = {
        {{}, ""},
        {{"KvStCel.exe"}, path("KvStCel.exe")},
        {{"KvStCel.com"}, path("KvStCel.com")},
        {{"KvStCel.bat"}, "cmd.exe /c \"" + path("KvStCel.bat") + "\""},
        {{"KvStCel.cmd"}, "cmd.exe /c \"" + path("KvStCel.cmd") + "\""},
        {{"KvStCel.bat", "KvStCel.exe"}, path("KvStCel.exe")},
        {{"KvStCel.cmd", "KvStCel.com"}, path("KvStCel.com")},
        {{"KvStCel"}, ""},  // without extension it is not run
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files.empty() ? std::string("none") : c.files[0]);
        for (const char* ext : {"", ".exe", ".com", ".bat", ".cmd"})
            std::filesystem::remove(dir / (std::string("KvStCel") + ext));
        for (const std::string& f : c.files) touch(f);
        std::size_t starts = desk.processStarts().size();
        std::int64_t before = desk.nowMs();
        worker.RunStCel();
        if (c.expected.empty()) {
            EXPECT_EQ(desk.processStarts().size(), starts);
            EXPECT_EQ(desk.nowMs(), before);
        } else {
            ASSERT_EQ(desk.processStarts().size(), starts + 1);
            EXPECT_EQ(desk.processStarts().back().commandLine, c.expected);
            EXPECT_TRUE(desk.processStarts().back().hidden);
            EXPECT_EQ(desk.nowMs() - before, 100);
        }
    }
}

TEST_F(FindStart, KvStCelRunsBeforeAcadStarts) {
    touch("KvStCel.bat");
    launch();
    EXPECT_EQ(worker.FindOrStartAcad(15), FindResult::Attached);
    ASSERT_EQ(desk.processStarts().size(), 2u);
    EXPECT_NE(desk.processStarts()[0].commandLine.find("KvStCel.bat"), std::string::npos);
    EXPECT_EQ(desk.processStarts()[1].commandLine, "\"" + launcher->programPath() + "\"");
    EXPECT_EQ(desk.processStarts()[1].atMs - desk.processStarts()[0].atMs, 100);
}

// --- attaching by labels and the acquisition sequence ----------------------------------------------

TEST_F(FindStart, AttachesByTheLabelsOfTheGenerationAfterAStartWhoseWindowsWereNotRecognised) {
    for (auto generation : {acadsim::Generation::Acad2004, acadsim::Generation::Acad2000}) {
        bool half = generation == acadsim::Generation::Acad2000;
        SCOPED_TRACE(half ? "2000" : "2004");
        acadsim::Settings s;
        s.generation = generation;
        launcher.reset();
        launch(s);
        ASSERT_EQ(worker.FindOrStartAcad(-1), FindResult::Failed);
        ASSERT_TRUE(launcher->last()->running());

        // The other generation's labels find nothing, and the held windows stay.
        HandAcad held = makeHandAcad(desk, {.mainTitle = "held", .textTitle = "held"});
        worker.SetAcadWindows(held.windows());
        auto wrong = labelsForGeneration(half ? ReacquireChoice::Acad2004 : ReacquireChoice::Acad2000);
        EXPECT_FALSE(worker.AttachAcad(wrong->commandLine, wrong->textWindow));
        EXPECT_EQ(worker.GetAcadWindows(), held.windows());
        desk.destroyWindow(held.main);
        desk.destroyWindow(held.textWindow);

        auto right = labelsForGeneration(half ? ReacquireChoice::Acad2000 : ReacquireChoice::Acad2004);
        EXPECT_TRUE(worker.AttachAcad(right->commandLine, right->textWindow));
        EXPECT_EQ(worker.GetAcadWindows(), windowsOf(*launcher->last()));
    }
}

TEST_F(FindStart, AttachNeedsTheHistoryBox) {
    acadsim::Settings s;
    s.faults.noHistoryBox = true;
    acadsim::FakeAcad acad(desk, dir, s);
    EXPECT_FALSE(worker.AttachAcad("コマンド", "テキスト"));
    EXPECT_EQ(worker.GetAcadWindows(), AcadWindows{});
}

TEST_F(FindStart, AttachLooksOnlyIntoWindowsWhoseTitleBeginsWithAutoCAD) {
    HandAcad a = makeHandAcad(desk, {.mainTitle = "Drawing1 - AutoCAD"});
    EXPECT_FALSE(worker.AttachAcad("コマンド", "テキスト"));
    desk.setText(a.main, "AutoCAD - Drawing1");
    EXPECT_TRUE(worker.AttachAcad("コマンド", "テキスト"));
    EXPECT_EQ(worker.GetAcadWindows(), a.windows());
}

TEST_F(FindStart, TheAcquisitionSequence) {
    struct Case {
        const char* what;
        bool foreignRuns;
        std::vector<ReacquireChoice> answers;
        Acquisition result;
        int dialogShown;
    };
    const Case cases[] = {
        {"foreign AutoCAD", true, {}, Acquisition::ForeignAcad, 0},
        {"2004 named", false, {ReacquireChoice::Acad2004}, Acquisition::Attached, 1},
        {"cancelled", false, {ReacquireChoice::Cancel}, Acquisition::Cancelled, 1},
        {"wrong generation", false, {ReacquireChoice::Acad2000}, Acquisition::NotRecognised, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desk::FakeDesktop fresh;
        fresh.setProgramFolder(dir);
        acadsim::FakeAcadLauncher starter(fresh, dir, acadsim::Settings{});
        std::unique_ptr<acadsim::FakeAcad> foreign;
        if (c.foreignRuns) foreign = std::make_unique<acadsim::FakeAcad>(fresh, dir, acadsim::Settings{});
        KvControl w(fresh, boxes);
        w.SetAcadPath(starter.programPath());
        ScriptedReacquireUi dialog;
        for (ReacquireChoice a : c.answers) dialog.queue(a);
        // A negative start wait: AutoCAD starts but its windows are never looked for.
        EXPECT_EQ(acquireAcad(w, -1, dialog, desk::kNullWindow), c.result);
        EXPECT_EQ(dialog.shown(), c.dialogShown);
        EXPECT_EQ(w.IsAttached(), c.result == Acquisition::Attached);
    }
}

TEST(Reacquire, EveryShowingStartsFromCancelAndTheLabelsFollowTheAnswer) {
    ReacquireAnswer dialog;
    dialog.begin();
    dialog.GetAcad2004ButtonClick();
    EXPECT_EQ(dialog.answer(), ReacquireChoice::Acad2004);
    dialog.begin();
    EXPECT_EQ(dialog.answer(), ReacquireChoice::Cancel);  // closed without a button
    dialog.GetAcad2000ButtonClick();
    EXPECT_EQ(dialog.answer(), ReacquireChoice::Acad2000);
    dialog.begin();
    dialog.CancelButtonClick();
    EXPECT_EQ(dialog.answer(), ReacquireChoice::Cancel);

    EXPECT_EQ(labelsForGeneration(ReacquireChoice::Acad2000)->commandLine, "ｺﾏﾝﾄﾞ");
    EXPECT_EQ(labelsForGeneration(ReacquireChoice::Acad2000)->textWindow, "ﾃｷｽﾄ");
    EXPECT_EQ(labelsForGeneration(ReacquireChoice::Acad2004)->commandLine, "コマンド");
    EXPECT_EQ(labelsForGeneration(ReacquireChoice::Acad2004)->textWindow, "テキスト");
    EXPECT_FALSE(labelsForGeneration(ReacquireChoice::Cancel));
}

}  // namespace
}  // namespace acad::test
