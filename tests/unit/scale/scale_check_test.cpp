// The scale check run against acadsim: what each drawing's row shows, the macro, the run's ends.
#include "fixture.h"

#include "scale/texts.h"

namespace scale::test {

namespace {

struct Expected {
    std::vector<std::string> scales;  // A0..A4
    bool ok;
};

std::vector<std::string> scalesOf(const ScaleStruct& s) {
    return {s.ScaleA0, s.ScaleA1, s.ScaleA2, s.ScaleA3, s.ScaleA4};
}

}  // namespace

TEST_F(ScaleTest, EachDrawingShowsItsScalesOrItsMarker) {
    start();
    const std::vector<std::string> drawings = {
        drawing("a3-100.dwg", 0, 0, 42000, 29700), drawing("a3.dwg", 0, 0, 420, 297),
        drawing("unset.dwg", 0, 0, 12, 9),         drawing("almost.dwg", 0, 0, 12, 9.0001),
        drawing("equal.dwg", 5, 5, 5, 5),          drawing("inverted.dwg", 420, 297, 0, 0),
        drawing("flat.dwg", 0, 0, 2058.4, 0),      sample("layout-current.dwg"),
    };
    run(drawings);

    ASSERT_EQ(table.shows, 1);
    const ScaleArr& r = table.results;
    ASSERT_EQ(r.size(), drawings.size());
    const Expected expected[] = {
        {{"1/35.32", "1/49.96", "1/70.71", "1/100", "1/141.42"}, true},
        {{"1/0.35", "1/0.5", "1/0.71", "1/1", "1/1.41"}, true},
        {{"図面範囲", "設定され", "ず", "", ""}, false},
        {{"1/0.01", "1/0.01", "1/0.02", "1/0.03", "1/0.04"}, false},
        // Limits without an area are doubtful, whatever the scales read.
        {{"1/0", "1/0", "1/0", "1/0", "1/0"}, false},
        {{"1/0.35", "1/0.5", "1/0.71", "1/1", "1/1.41"}, false},
        {{"1/1.41", "1/2", "1/2.83", "1/4", "1/5.66"}, false},
        {{"レイアウ", "トが印刷", "されます", "", ""}, true},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(drawings[i]);
        EXPECT_EQ(r[i].FileName, drawings[i]);
        EXPECT_EQ(scalesOf(r[i]), expected[i].scales);
        EXPECT_EQ(r[i].ScaleOk, expected[i].ok);
    }
    // The limits as AutoCAD shows them, also for unset limits; none for a layout.
    EXPECT_EQ(r[0].LimMin, "0.0000,0.0000");
    EXPECT_EQ(r[0].LimMax, "42000.0000,29700.0000");
    EXPECT_EQ(r[0].DimScale, "50.0000");
    EXPECT_EQ(r[2].LimMax, "12.0000,9.0000");
    EXPECT_EQ(r[7].LimMin, "");
    EXPECT_EQ(r[7].LimMax, "");
    // The table: header, then the file name without its folder and the members in column order.
    ASSERT_EQ(table.cells.size(), drawings.size() + 1);
    EXPECT_EQ(table.cells[0], (std::vector<std::string>{"図面名", "A0", "A1", "A2", "A3", "A4", "DIMSCALE",
                                                        "LIMMIN", "LIMMAX"}));
    EXPECT_EQ(table.cells[1],
              (std::vector<std::string>{"a3-100.dwg", "1/35.32", "1/49.96", "1/70.71", "1/100", "1/141.42",
                                        "50.0000", "0.0000,0.0000", "42000.0000,29700.0000"}));
    expectDialogsBack();
    EXPECT_TRUE(boxes.shown().empty());
    // After the run the temporary drawing is the one open in AutoCAD.
    EXPECT_EQ(acad->engine().drawing().path, dir / "tmp.dwg");
}

TEST_F(ScaleTest, TheMacroRunsAsTypedAroundItsKeyword) {
    start();
    // A second reading replaces the first; "#ENTER" is no keyword of this macro.
    check->MacroLines() = {"#SCALECHECK", "LIMMAX", "840,594", "#ENTER", "#SCALECHECK"};
    std::string a = drawing("a.dwg", 0, 0, 420, 297);
    run({a});
    ASSERT_EQ(table.results.size(), 1u);
    EXPECT_EQ(table.results[0].LimMax, "840.0000,594.0000");
    EXPECT_EQ(table.results[0].ScaleA1, "1/1");
    std::vector<std::string> in = inputs();
    EXPECT_NE(std::find(in.begin(), in.end(), "#ENTER\\n"), in.end());
}

TEST_F(ScaleTest, AMacroWithoutTheKeywordReadsNothing) {
    start();
    check->MacroLines() = {"REDRAW"};
    run({drawing("a.dwg", 0, 0, 420, 297), drawing("b.dwg", 0, 0, 420, 297)});
    ASSERT_EQ(table.results.size(), 2u);
    for (const ScaleStruct& s : table.results) {
        EXPECT_EQ(s.FileName, "");
        EXPECT_EQ(s.ScaleA0, "");
    }
    EXPECT_EQ(table.cells[1][0], "");
    expectDialogsBack();
}

TEST_F(ScaleTest, AnEmptyListStillSwitchesTheDialogsAndShowsTheHeader) {
    start();
    run({});
    std::vector<std::string> in = inputs();
    const std::vector<std::string> expected = {
        "FILEDIA\\n", "0\\n", "CMDDIA\\n", "0\\n", "PROXYNOTICE\\n", "0\\n", "saveas\\n", "\\n",
    };
    ASSERT_GE(in.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(in.begin(), in.begin() + 8), expected);
    EXPECT_EQ(in.back(), "1\\n");
    expectDialogsBack();
    ASSERT_EQ(table.shows, 1);
    EXPECT_EQ(table.cells.size(), 1u);
}

TEST_F(ScaleTest, ADrawingAutoCadCannotOpenKeepsItsNameAndANote) {
    start();
    std::string missing = base::pathToUtf8(dir / "dwg" / "missing.dwg");
    std::string b = drawing("b.dwg", 0, 0, 420, 297);
    run({missing, b});
    ASSERT_EQ(table.results.size(), 2u);
    const ScaleStruct& note = table.results[0];
    EXPECT_EQ(note.FileName, missing);
    EXPECT_EQ(scalesOf(note), (std::vector<std::string>{"図面を開", "けません", "でした", "", ""}));
    EXPECT_EQ(note.LimMin, "");
    EXPECT_FALSE(note.ScaleOk);
    // The run went on with the next drawing.
    EXPECT_EQ(table.results[1].ScaleA3, "1/1");
    expectDialogsBack();
}

TEST_F(ScaleTest, ASlowAnswerIsWaitedForAndNoOlderTextAnswersIt) {
    // While AutoCAD has not taken a variable's name, its command line still shows the command prompt.
    acadsim::Settings s;
    s.delays.variableMs = 2000;
    start(s);
    run({drawing("model.dwg", 0, 0, 42000, 29700), sample("layout-current.dwg")});
    ASSERT_EQ(table.results.size(), 2u);
    EXPECT_EQ(scalesOf(table.results[0]),
              (std::vector<std::string>{"1/35.32", "1/49.96", "1/70.71", "1/100", "1/141.42"}));
    EXPECT_EQ(table.results[0].DimScale, "50.0000");
    EXPECT_EQ(table.results[0].LimMax, "42000.0000,29700.0000");
    EXPECT_EQ(table.results[1].ScaleA0, "レイアウ");
    EXPECT_TRUE(boxes.shown().empty());
    desk.sleep(10000);  // the dialog values are typed ahead of the slow replies
    expectDialogsBack();
}

// A model drawing is read from the command line alone; a layout drawing's LIMMIN needs the history,
// and a copy of it that fails (another program holds the clipboard) is no answer: the drawing is
// marked, not taken for a layout.
TEST_F(ScaleTest, AFailedHistoryCopyMarksTheDrawingAsUnanswered) {
    start();
    desk.putClipboard({{desk::kCfBitmap, "画面", true}});
    desk.holdClipboardAtNextOpen(1000);
    run({drawing("model.dwg", 0, 0, 42000, 29700), sample("layout-current.dwg")});
    ASSERT_EQ(table.results.size(), 2u);
    EXPECT_EQ(table.results[0].ScaleA3, "1/100");
    EXPECT_EQ(scalesOf(table.results[1]), (std::vector<std::string>{"LIMMIN", "を読めま", "せん", "", ""}));
    EXPECT_FALSE(table.results[1].ScaleOk);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(desk.clipboardFormats(),
              (std::vector<desk::FakeClipboardFormat>{{desk::kCfBitmap, "画面", true}}));
    expectDialogsBack();
}

// No modal message per drawing: an unattended check of a batch must not wait for a click at each.
TEST_F(ScaleTest, ValuesThatCannotBeReadAreNotedInEachDrawingsRowWithoutAMessage) {
    // The macro leaves AutoCAD at a corner prompt: the names go to that prompt, and no answer comes.
    start();
    std::string a = drawing("a.dwg", 0, 0, 420, 297);
    std::string b = drawing("b.dwg", 0, 0, 42000, 29700);
    check->MacroLines() = {"limits", "#SCALECHECK"};
    run({a, b});
    EXPECT_TRUE(boxes.shown().empty());
    ASSERT_EQ(table.results.size(), 2u);
    for (std::size_t i : {0u, 1u}) {
        EXPECT_EQ(table.results[i].FileName, i == 0 ? a : b) << "the run went on by itself";
        EXPECT_EQ(scalesOf(table.results[i]),
                  (std::vector<std::string>{"DIMSCALE", "を読めま", "せん", "", ""}));
        EXPECT_FALSE(table.results[i].ScaleOk);
    }
    expectDialogsBack();
    EXPECT_EQ(table.shows, 1);
}

TEST_F(ScaleTest, StopAfterTheSecondDrawingShowsTheRowsReadSoFar) {
    start();
    acad::FakeRunProgressFactory progress;
    progress.stopAtStep = 2;
    const std::vector<std::string> drawings = {
        drawing("a.dwg", 0, 0, 420, 297), drawing("b.dwg", 0, 0, 840, 594), drawing("c.dwg", 0, 0, 420, 297),
        drawing("d.dwg", 0, 0, 420, 297)};
    run(drawings, &progress);

    EXPECT_EQ(progress.record.run, acad::LongRun::ScaleCheck);
    EXPECT_EQ(progress.record.total, 4);
    EXPECT_EQ(progress.record.settingsFile, dir / "dravex20.ini");
    EXPECT_EQ(progress.record.steps, (std::vector<std::pair<int, std::string>>{{1, "a.dwg"}, {2, "b.dwg"}}));
    EXPECT_TRUE(progress.record.closed);
    ASSERT_EQ(table.results.size(), 4u);
    EXPECT_EQ(table.results[0].ScaleA3, "1/1");
    EXPECT_EQ(table.results[1].ScaleA1, "1/1");
    for (std::size_t i : {2u, 3u}) {
        EXPECT_EQ(table.results[i].FileName, drawings[i]);
        EXPECT_EQ(table.results[i].ScaleA0, "");
        EXPECT_EQ(table.results[i].LimMin, "");
    }
    std::vector<std::string> in = inputs();
    EXPECT_EQ(std::count(in.begin(), in.end(), "fileopen\\n"), 2);
    expectDialogsBack();
    EXPECT_TRUE(boxes.shown().empty());
}

// The stop is read inside a drawing too.  Stopped while AutoCAD holds the opening up with a dialog of
// its own, the run ends once the user has answered it (AutoCAD gets ESC and its settings), or at
// once when AutoCAD ends meanwhile.
TEST_F(ScaleTest, StopWhileAutoCadShowsADialogEndsOnceItIsAnsweredOrAutoCadEnds) {
    for (bool answer : {true, false}) {
        SCOPED_TRACE(answer ? "answered" : "AutoCAD ends");
        boxes.clear();
        table.shows = 0;
        acadsim::Settings s;
        s.faults.dialogDrawings = {"b.dwg"};
        start(s);
        const std::vector<std::string> drawings = {drawing("a.dwg", 0, 0, 420, 297),
                                                   drawing("b.dwg", 0, 0, 840, 594),
                                                   drawing("c.dwg", 0, 0, 420, 297)};
        std::int64_t shownAt = -1;
        acad::FakeRunProgressFactory progress;
        progress.stopWhen = [&] { return shownAt >= 0 && desk.nowMs() >= shownAt + 2000; };
        auto hook = desk.addPumpHook([&] {
            if (!acad->running()) return;
            desk::Hwnd q = acad->dialogWindow(acadsim::DialogKind::DrawingInUse);
            if (!q) return;
            if (shownAt < 0) shownAt = desk.nowMs();
            if (desk.nowMs() < shownAt + 8000) return;
            if (answer) desk.clickButton(desk.findChild(q, desk::kNullWindow, "Button", "はい(&Y)"));
            else acad->kill();
        });
        const std::size_t mark = inputs().size();
        run(drawings, &progress);
        desk.removePumpHook(hook);

        ASSERT_GE(shownAt, 0);
        EXPECT_GE(desk.nowMs(), shownAt + 8000) << "nothing in AutoCAD's dialog was pressed for the user";
        EXPECT_TRUE(progress.record.closed);
        ASSERT_EQ(table.shows, 1);
        EXPECT_EQ(table.results[0].ScaleA3, "1/1");
        EXPECT_EQ(table.results[1].ScaleA0, "");
        EXPECT_EQ(table.results[2].FileName, drawings[2]);
        std::vector<std::string> in = inputs();
        in.erase(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(mark));
        EXPECT_EQ(std::count(in.begin(), in.end(), "fileopen\\n"), 2);
        if (answer) {
            EXPECT_TRUE(boxes.shown().empty());
            ASSERT_GE(in.size(), 7u);
            EXPECT_EQ(in[in.size() - 7], "\\e");
            expectDialogsBack();
        } else {
            EXPECT_EQ(boxTexts(),
                      (std::vector<std::string>{"AutoCADが終了したため、尺度チェックを中止しました。"}));
        }
    }
}

// AutoCAD holds the second drawing up with a dialog of its own: the progress window names it after a
// few seconds of waiting, until the user has answered it; the check then goes on.
TEST_F(ScaleTest, AutoCadsOwnDialogIsNamedInTheProgressWindowUntilAnswered) {
    acadsim::Settings s;
    s.faults.dialogDrawings = {"b.dwg"};
    start(s);
    const std::vector<std::string> drawings = {
        drawing("a.dwg", 0, 0, 420, 297), drawing("b.dwg", 0, 0, 840, 594), drawing("c.dwg", 0, 0, 420, 297)};
    std::int64_t shownAt = -1;
    acad::FakeRunProgressFactory progress;
    auto hook = desk.addPumpHook([&] {
        desk::Hwnd q = acad->dialogWindow(acadsim::DialogKind::DrawingInUse);
        if (!q) return;
        if (shownAt < 0) shownAt = desk.nowMs();
        if (desk.nowMs() >= shownAt + 10000)
            desk.clickButton(desk.findChild(q, desk::kNullWindow, "Button", "はい(&Y)"));
    });
    run(drawings, &progress);
    desk.removePumpHook(hook);

    ASSERT_GE(shownAt, 0);
    EXPECT_EQ(
        progress.record.acadDialogNotes,
        (std::vector<std::string>{"AutoCADがダイアログを表示しています: 図面ファイルは使用中です", ""}));
    ASSERT_EQ(table.results.size(), 3u);
    EXPECT_EQ(table.results[1].ScaleA1, "1/1");
    EXPECT_EQ(table.results[2].ScaleA3, "1/1");
    EXPECT_TRUE(boxes.shown().empty());
    expectDialogsBack();
}

// A run that ended while AutoCAD's dialog was named (AutoCAD ended meanwhile) leaves nothing behind:
// the next run's window is told of the same dialog again.
TEST_F(ScaleTest, TheNextRunsWindowNamesTheDialogAfterARunEndedWithItShown) {
    acadsim::Settings s;
    s.faults.dialogDrawings = {"b.dwg"};
    start(s);
    const std::vector<std::string> drawings = {drawing("a.dwg", 0, 0, 420, 297),
                                               drawing("b.dwg", 0, 0, 840, 594)};
    bool answer = false;
    std::int64_t shownAt = -1;
    auto hook = desk.addPumpHook([&] {
        if (!acad->running()) return;
        desk::Hwnd q = acad->dialogWindow(acadsim::DialogKind::DrawingInUse);
        if (!q) return;
        if (shownAt < 0) shownAt = desk.nowMs();
        if (desk.nowMs() < shownAt + 8000) return;
        shownAt = -1;
        if (answer) desk.clickButton(desk.findChild(q, desk::kNullWindow, "Button", "はい(&Y)"));
        else acad->kill();
    });
    const std::string note = "AutoCADがダイアログを表示しています: 図面ファイルは使用中です";
    acad::FakeRunProgressFactory first;
    run(drawings, &first);
    EXPECT_EQ(first.record.acadDialogNotes, (std::vector<std::string>{note}));

    // AutoCAD again, for the same worker.
    acad = std::make_unique<acadsim::FakeAcad>(desk, dir / "acad", s);
    check->SetAcadWindows({acad->mainWindow(), acad->commandLine(), acad->historyBox(), acad->textWindow()});
    answer = true;
    acad::FakeRunProgressFactory second;
    run(drawings, &second);
    desk.removePumpHook(hook);
    EXPECT_EQ(second.record.acadDialogNotes, (std::vector<std::string>{note, ""}));
    EXPECT_EQ(table.results.at(1).ScaleA1, "1/1");
}

TEST_F(ScaleTest, AutoCadGoneEndsTheRun) {
    // The tenth command is the second drawing's fileopen: AutoCAD ends there.
    acadsim::Settings s;
    s.faults.exitInCommand = 10;
    start(s);
    acad::FakeRunProgressFactory progress;
    const std::vector<std::string> drawings = {
        drawing("a.dwg", 0, 0, 420, 297), drawing("b.dwg", 0, 0, 420, 297), drawing("c.dwg", 0, 0, 420, 297)};
    run(drawings, &progress);

    EXPECT_FALSE(acad->running());
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"AutoCADが終了したため、尺度チェックを中止しました。"}));
    EXPECT_TRUE(progress.record.closed);
    ASSERT_EQ(table.shows, 1);
    EXPECT_EQ(table.results[0].ScaleA3, "1/1");
    EXPECT_EQ(table.results[1].FileName, drawings[1]);
    EXPECT_EQ(table.results[1].ScaleA3, "");
    EXPECT_EQ(table.results[2].FileName, drawings[2]);
}

}  // namespace scale::test
