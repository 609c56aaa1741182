// Plot button presses: the checks in their order with their messages, the acquisition of AutoCAD,
// and whole runs against acadsim inside the FakeDesktop.
#include "fixture.h"

#include <sstream>

#include "acadsim/engine/journal.h"

namespace mainwin::test {
namespace {

class Press : public MainTest {
protected:
    // Started and shown, with one drawing in the tree.
    MainLogic& ready() {
        MainLogic& m = start();
        m.DropFiles({sample("a3-1to1.dwg")});
        return m;
    }
    PressResult press(int button) { return logic->PlotButtonClick(button); }
    std::vector<std::string> captions() const {
        std::vector<std::string> out;
        for (const auto& b : boxes.shown()) out.push_back(b.caption);
        return out;
    }
    bool acadStarted() const { return !desk.processStarts().empty() || !desk.shellOpens().empty(); }
};

TEST_F(Press, AnEmptyTreeGivesM1OnEveryButtonAndM8OnTheScaleCheck) {
    MainLogic& m = start();
    for (int i = 0; i < kPlotButtons; ++i) EXPECT_EQ(press(i), PressResult::Refused);
    EXPECT_EQ(m.ScaleCheckBitBtnClick(), PressResult::Refused);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"印刷するファイルを指定してください   ", "印刷するファイルを指定してください   ",
                                                    "印刷するファイルを指定してください   ", "印刷するファイルを指定してください   ",
                                                    "ファイルを指定してください   "}));
    for (const auto& b : boxes.shown()) {
        EXPECT_EQ(b.caption, "Dravex メッセージ");
        EXPECT_EQ(b.owner, mainWindow);
        EXPECT_EQ(b.buttons, desk::Buttons::Ok);
    }
    EXPECT_FALSE(acadStarted());
}

TEST_F(Press, TheChecksComeInTheirOrderAndButtonFourAsksTheSaveQuestionFirst) {
    const std::string M2 = "このボタンの用紙サイズが設定されていません。\r\n尺度計算のために設定して下さい。 ";
    const std::string M3 = "レイアウトのベース用紙サイズを設定して下さい。";
    const std::string M4 = "本当に印刷デバイスを保存しますか？";
    struct Case {
        const char* what;
        bool modelScale, layoutScale, modifySave, noPapers, paperSizeUnset;
        std::vector<desk::Answer> answers;
        std::vector<std::string> buttons1to3, button4;
    };
    const Case cases[] = {
        {"model scale, no paper size", true, false, false, false, true, {}, {M2}, {M2}},
        {"layout fit, no paper size", false, true, false, false, true, {}, {M2}, {M2}},
        {"M2 before M3 and M4", true, false, true, true, true, {}, {M2}, {M2}},
        {"no base paper, layout fit off", false, false, false, true, false, {}, {M3}, {M3}},
        {"no base paper with modify-save, Yes", false, false, true, true, false, {desk::Answer::Yes}, {M3}, {M4, M3}},
        {"no base paper with modify-save, No", false, false, true, true, false, {desk::Answer::No}, {M3}, {M4, M3}},
        {"M4 cancelled", false, false, true, false, false, {desk::Answer::Cancel}, {M4}, {M4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.noPapers) {
            store::writePaperDefinitions(base::ProfileFile(dir / "plot.ini"), {});
        } else {
            store::writePaperDefinitions(base::ProfileFile(dir / "plot.ini"), {"A3=420x297"});
        }
        logic.reset();
        ready();
        for (int button = 0; button < kPlotButtons; ++button) {
            view.controls.modelScalePrint = c.modelScale;
            view.controls.layoutScalePrint = c.layoutScale;
            view.controls.modifySave = c.modifySave;
            if (c.paperSizeUnset) logic->ploter(button).SetPaperSize("000x000");
            const std::vector<std::string>& expected = button == 3 ? c.button4 : c.buttons1to3;
            boxes.clear();
            // The answer goes to the question, for the buttons that ask it.
            if (!expected.empty() && expected[0] == M4)
                for (desk::Answer a : c.answers) boxes.queue(a);
            EXPECT_EQ(press(button), PressResult::Refused) << button;
            EXPECT_EQ(boxTexts(), expected) << button;
            if (!boxes.shown().empty() && boxes.shown()[0].text == M4) {
                EXPECT_EQ(boxes.shown()[0].buttons, desk::Buttons::YesNoCancel);
            }
            EXPECT_EQ(boxes.pending(), 0u);
        }
        EXPECT_FALSE(acadStarted()) << "nothing is sent before the acquisition";
    }
}

TEST_F(Press, AForeignAutoCADGivesM5AndNothingIsStarted) {
    acadRunsAlready();
    MainLogic& m = ready();
    EXPECT_EQ(m.Ploter1BtnClick(), PressResult::Refused);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"起動中のAuto CADを終了させてください。"}));
    EXPECT_TRUE(desk.processStarts().empty());
    EXPECT_EQ(reacquire.shown(), 0);
    EXPECT_TRUE(view.commands.at(MainCommand::Plot1)) << "enabled again";
    EXPECT_FALSE(m.runInProgress());
}

TEST_F(Press, WithoutAProgramPathEveryPressStartsAutoCADThroughTheShellOwnedByTheMainWindow) {
    writeSettings("AcadExePath", "");
    MainLogic& m = ready();  // nothing answers the shell: each start fails and is cancelled
    EXPECT_EQ(press(0), PressResult::Refused);
    EXPECT_EQ(press(3), PressResult::Refused);
    EXPECT_EQ(m.ScaleCheckBitBtnClick(), PressResult::Refused);
    ASSERT_EQ(desk.shellOpens().size(), 3u);
    for (const desk::ShellOpen& o : desk.shellOpens()) {
        EXPECT_EQ(o.file, base::pathToUtf8(desk.programFolder() / "Drawing1.dwg"));
        EXPECT_EQ(o.owner, mainWindow);
    }
}

TEST_F(Press, TheReacquireDialogCancelledGivesM6AndAFailedAttachM7) {
    MainLogic& m = ready();  // AcadExePath "None": the start fails
    EXPECT_EQ(m.Ploter2BtnClick(), PressResult::Refused);
    EXPECT_EQ(reacquire.shown(), 1);
    EXPECT_EQ(reacquire.owner(), mainWindow);
    reacquire.queue(acad::ReacquireChoice::Acad2004);  // the user names a generation, but no AutoCAD runs
    EXPECT_EQ(m.Ploter2BtnClick(), PressResult::Refused);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"印刷を中止します。", "DravexにてAutoCADが認識できません。\r印刷を終了します。"}));
    EXPECT_EQ(windows.record().created, 0) << "no run";

    // The scale check press has its own message for the cancel.
    boxes.clear();
    EXPECT_EQ(m.ScaleCheckBitBtnClick(), PressResult::Refused);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"尺度チェックを中止します。"}));
}

TEST_F(Press, ButtonOnePlotsTheDrawingsOfTheTreeThroughTheAutoCADItStarts) {
    acadCanStart();
    writeSettings("AcadCommandWait", "0");
    writeSettings("PrintMode", "0");
    writeSettings("ModelScalePrint", "1");
    writeSettings("FileSort", "1");
    MainLogic& m = start();
    m.DropFiles({sample("a3-1to1.dwg"), sample("a3-1to100.dwg")});
    std::vector<MainCommand> enabledDuringRun;
    desk.addPumpHook([&] {
        if (!m.runInProgress() || !enabledDuringRun.empty()) return;
        for (auto [c, on] : view.commands)
            if (on) enabledDuringRun.push_back(c);
        enabledDuringRun.push_back(MainCommand::Settings);  // marks that the hook ran
    });

    EXPECT_EQ(m.Ploter1BtnClick(), PressResult::Started);

    ASSERT_NE(launcher->last(), nullptr);
    const acadsim::Engine& engine = launcher->last()->engine();
    ASSERT_EQ(engine.plots().size(), 2u);
    // Descending file sort: a3-1to100 first.
    EXPECT_EQ(engine.plots()[0].drawing, sample("a3-1to100.dwg"));
    EXPECT_EQ(engine.plots()[0].scale, "1:100");
    EXPECT_EQ(engine.plots()[1].drawing, sample("a3-1to1.dwg"));
    EXPECT_EQ(engine.plots()[1].scale, "1:1");
    for (const auto& r : engine.plots()) {
        EXPECT_EQ(r.layout, "Model");
        EXPECT_EQ(r.device, "LBP-A3 Printer");
        EXPECT_EQ(r.paper, "A3");
        EXPECT_EQ(r.style, "monochrome.ctb");
        EXPECT_EQ(r.offset, "center");
    }
    // The plot journal on disk holds the same two sheets.
    auto record = [](const std::string& drawing, const char* scale) {
        return acadsim::jsonLine({drawing, "Model", "LBP-A3 Printer", "A3", "mm", "landscape", "extents",
                                  scale, "center", "monochrome.ctb", ""});
    };
    std::string journal = base::readFileBytes(engine.journal().plotPath()).value_or("");
    EXPECT_EQ(journal,
              record(sample("a3-1to100.dwg"), "1:100") + "\n" + record(sample("a3-1to1.dwg"), "1:1") + "\n");
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"   印刷が終わりました      "}));
    EXPECT_FALSE(launcher->last()->running()) << "AcadClose is on by default";
    EXPECT_EQ(windows.record().settingsFile, dir / "dravex20.ini");
    EXPECT_EQ(windows.record().owner, mainWindow) << "the progress window belongs to the main window";

    // During the run only the menu commands that are always off stayed off.
    EXPECT_EQ(enabledDuringRun, (std::vector<MainCommand>{MainCommand::Settings}));
    for (MainCommand c : {MainCommand::Plot1, MainCommand::Plot4, MainCommand::ButtonSetCombo})
        EXPECT_TRUE(view.commands.at(c));
    EXPECT_FALSE(m.runInProgress());
}

// The result window as the logic sees it: every showing recorded.
struct RecordedResults : RunResultUi {
    struct Shown {
        desk::Hwnd owner;
        plot::RunResult result;
        fs::path settingsFile;
    };
    std::vector<Shown> shown;
    void ShowRunResult(desk::Hwnd owner, const plot::RunResult& result,
                       const fs::path& settingsFile) override {
        shown.push_back({owner, result, settingsFile});
    }
};

TEST_F(Press, ARunThatMissesADrawingEndsInTheResultWindowAndTheSettingLeavesOutItsMessages) {
    acadsim::Settings refusing;
    refusing.faults.refusedDrawings = {"a3-1to100.dwg"};
    launcher = std::make_unique<acadsim::FakeAcadLauncher>(desk, dir / "acad", refusing);
    writeSettings("AcadExePath", launcher->programPath());
    writeSettings("AcadCommandWait", "0");
    writeSettings("PrintMode", "0");
    RecordedResults results;
    MainPorts p = ports();
    p.runResults = &results;
    logic = std::make_unique<MainLogic>(p);
    logic->FormCreate(mainWindow);
    logic->FormShow();
    MainLogic& m = *logic;
    m.DropFiles({sample("a3-1to1.dwg"), sample("a3-1to100.dwg")});

    EXPECT_EQ(m.Ploter1BtnClick(), PressResult::Started);
    ASSERT_EQ(results.shown.size(), 1u);
    EXPECT_EQ(results.shown[0].owner, mainWindow);
    EXPECT_EQ(results.shown[0].settingsFile, dir / "dravex20.ini");
    const plot::RunResult& r = results.shown[0].result;
    ASSERT_EQ(r.missed.size(), 1u);
    EXPECT_EQ(r.missed[0].drawing, sample("a3-1to100.dwg"));
    EXPECT_EQ(r.missed[0].reason, "開くことができません");
    EXPECT_EQ(drawingCountText(r), "2 図面中 1 図面を印刷しました");
    EXPECT_EQ(boxTexts(),
              (std::vector<std::string>{
                  "a3-1to100.dwg は、開くことができません。\r\nこの図面の印刷はキャンセルされます。",
                  "   印刷が終わりました      "}));

    // The setting, as the settings window stores it: no message until the result window.
    boxes.clear();
    m.settings().env.continueOnError = true;
    EXPECT_EQ(m.Ploter1BtnClick(), PressResult::Started);
    EXPECT_EQ(results.shown.size(), 2u);
    EXPECT_TRUE(boxTexts().empty());

    // Everything plotted: the closing message as ever and no result window.
    m.ClearBtnClick();
    m.DropFiles({sample("a3-1to1.dwg")});
    EXPECT_EQ(m.Ploter1BtnClick(), PressResult::Started);
    EXPECT_EQ(results.shown.size(), 2u);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"   印刷が終わりました      "}));
}

TEST_F(Press, DuringARunClosingIsRefusedAndAnotherPressDoesNothing) {
    acadCanStart();
    writeSettings("AcadCommandWait", "0");
    writeSettings("AcadClose", "0");
    // A second button set, entry 0 of the combo, whose button No.1 has another name.
    base::ProfileFile(dir / "BottonSets" / "Other.ini").writeString("Ploter1Fleld", "USERNAME", "別セット");
    MainLogic& m = start();
    ASSERT_EQ(view.buttonSets, (std::vector<std::string>{"Other"}));
    m.DropFiles({sample("a3-1to1.dwg")});
    std::vector<bool> closeAnswers;
    std::vector<PressResult> pressAnswers;
    desk.addPumpHook([&] {
        if (!m.runInProgress() || !closeAnswers.empty()) return;
        closeAnswers.push_back(m.FormCloseQuery());
        pressAnswers.push_back(m.Ploter2BtnClick());
        pressAnswers.push_back(m.ScaleCheckBitBtnClick());
        m.BtnSetComboBoxChange(0);
    });
    EXPECT_EQ(m.Ploter1BtnClick(), PressResult::Started);
    const std::size_t sheets = launcher->last()->engine().plots().size();
    EXPECT_GT(sheets, 0u);
    EXPECT_EQ(closeAnswers, (std::vector<bool>{false}));
    EXPECT_EQ(pressAnswers, (std::vector<PressResult>{PressResult::Busy, PressResult::Busy}));
    // The set switch during the run changed nothing: neither the set nor the running button's profile.
    EXPECT_EQ(m.settings().currentBtnSet, "Base");
    EXPECT_EQ(m.ploter(0).UserName(), "A3 プリンタ");
    EXPECT_EQ(view.buttons[0].caption, "A3 プリンタ");
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"印刷中は終了できません。\r\n印刷が終わるか中止してから終了してください。",
                                                    "   印刷が終わりました      "}));
    EXPECT_EQ(launcher->started().size(), 1u);
    EXPECT_TRUE(m.FormCloseQuery());

    // The AutoCAD left running belongs to button No.1: foreign to No.2, its own to No.1 again.
    boxes.clear();
    EXPECT_EQ(m.Ploter2BtnClick(), PressResult::Refused);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"起動中のAuto CADを終了させてください。"}));
    EXPECT_EQ(m.Ploter1BtnClick(), PressResult::Started);
    EXPECT_EQ(launcher->started().size(), 1u);
    EXPECT_EQ(launcher->last()->engine().plots().size(), 2 * sheets);

    // Outside a run the same switch takes effect.
    m.BtnSetComboBoxChange(0);
    EXPECT_EQ(m.settings().currentBtnSet, "Other");
    EXPECT_EQ(view.buttons[0].caption, "別セット");
}

TEST_F(Press, ModifySaveAnsweredYesSavesEveryPlottedDrawingUnderItsOwnName) {
    acadCanStart();
    writeSettings("AcadCommandWait", "0");
    writeSettings("AcadClose", "0");
    writeSettings("PrintMode", "0");
    MainLogic& m = start();
    m.DropFiles({sample("a3-1to1.dwg"), sample("a3-1to100.dwg")});
    view.controls.modifySave = true;
    boxes.queue(desk::Answer::Yes);
    EXPECT_EQ(m.Ploter1BtnClick(), PressResult::Started);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"本当に印刷デバイスを保存しますか？",
                                                    "   印刷が終わりました      "}));

    // The empty drawing goes to the temporary file; each plotted drawing is saved under its own name,
    // before the next one is opened and at the end.
    std::vector<std::string> fileCommands;
    const acadsim::Engine& engine = launcher->last()->engine();
    std::istringstream input(base::readFileBytes(engine.journal().inputPath()).value_or(""));
    for (std::string line; std::getline(input, line);)
        if (line == "saveas\\n" || line == "save\\n" || line == "fileopen\\n") fileCommands.push_back(line);
    EXPECT_EQ(fileCommands,
              (std::vector<std::string>{"saveas\\n", "fileopen\\n", "save\\n", "fileopen\\n", "save\\n"}));
    // The page setup went into the user's drawings.
    for (const char* name : {"a3-1to1.dwg", "a3-1to100.dwg"}) {
        std::string drawing = base::readFileBytes(dir / "dwg" / name).value_or("");
        EXPECT_NE(drawing.find("LBP-A3 Printer"), std::string::npos) << name;
    }
}

TEST_F(Press, ModifySaveAnsweredNoRunsWithoutSavingAndAMagnificationInLettersStopsBeforeTheRun) {
    acadCanStart();
    writeSettings("AcadCommandWait", "0");
    writeSettings("AcadClose", "0");
    MainLogic& m = start();
    m.DropFiles({sample("a3-1to1.dwg")});
    view.controls.modifySave = true;
    boxes.queue(desk::Answer::No);
    EXPECT_EQ(m.Ploter1BtnClick(), PressResult::Started);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"本当に印刷デバイスを保存しますか？", "   印刷が終わりました      "}));
    std::string input = base::readFileBytes(launcher->last()->engine().journal().inputPath()).value_or("");
    EXPECT_EQ(input.find("save\\n\n"), std::string::npos) << "no save of the drawing under its own name";
    EXPECT_NE(input.find("saveas\\n"), std::string::npos);

    boxes.clear();
    view.controls.modifySave = false;
    view.controls.dimMag = "abc";
    EXPECT_THROW(
        {
            try {
                m.Ploter1BtnClick();
            } catch (const base::Error& e) {
                EXPECT_EQ(e.text(), "'abc' は浮動小数点数ではありません");
                throw;
            }
        },
        base::Error);
    EXPECT_EQ(windows.record().created, 1) << "no second run";
    EXPECT_TRUE(launcher->last()->running()) << "AutoCAD stays as found";
    EXPECT_FALSE(m.runInProgress());
    EXPECT_TRUE(view.commands.at(MainCommand::Plot1));
}

}  // namespace
}  // namespace mainwin::test
