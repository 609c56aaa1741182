// The scale check window's logic: the limits panel writing drawing limits through ScaleSet, its
// errors, its settings, and "閉じる".
#include "fixture.h"

#include "scale/texts.h"

namespace scale::test {

namespace {

// acadsim's drawing limits of the open drawing.
std::pair<std::string, std::string> acadLimits(const acadsim::Engine& e) {
    return {e.variable("LIMMIN"), e.variable("LIMMAX")};
}

}  // namespace

class ScaleFormTest : public ScaleTest {
protected:
    void SetUp() override {
        ScaleTest::SetUp();
        writePapers({"A4=210x297", "A3=297x420"});
    }
    void writePapers(const std::vector<std::string>& lines) {
        base::ProfileFile f(dir / "plot.ini");
        f.writeInteger("PaperSize", "PAGE", static_cast<int>(lines.size()));
        for (std::size_t i = 0; i < lines.size(); ++i)
            f.writeString("PaperSize", "PageSize" + std::to_string(i), lines[i]);
    }
    // One check of `drawings`, with `script` working the window.
    void checkThen(const std::vector<std::string>& drawings,
                   std::function<void(ScaleForm&, FakeScaleFormView&)> script) {
        table.script = std::move(script);
        run(drawings);
        ASSERT_EQ(table.shows, 1);
    }
};

TEST_F(ScaleFormTest, A3AtOneToHundredWritesTheLimitsAndUpdatesTheRow) {
    struct Case {
        bool portrait;
        std::string limMax;
    };
    for (const Case& c : {Case{false, "42000,29700"}, Case{true, "29700,42000"}}) {
        SCOPED_TRACE(c.portrait);
        TearDown();
        SetUp();
        start();
        std::string unset = drawing("unset.dwg", 0, 0, 12, 9);
        FakeScaleFormView* shown = nullptr;
        std::vector<std::string> rowAfter;
        bool attentionBefore = false, attentionAfter = true;
        checkThen({unset}, [&](ScaleForm& form, FakeScaleFormView& view) {
            shown = &view;
            attentionBefore = view.attention[0];
            EXPECT_FALSE(view.panelEnabled);
            form.StringGrid1Click(0);
            EXPECT_EQ(view.fileName, "unset.dwg");
            EXPECT_TRUE(view.panelEnabled);
            view.inputs = {1, "0", "0", "1", "100", c.portrait};
            form.ScaleSetBtnClick();
            EXPECT_FALSE(view.panelEnabled);
            EXPECT_EQ(view.fileName, "");
            rowAfter = view.rows[0];
            attentionAfter = view.attention[0];
        });
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(attentionBefore);
        EXPECT_FALSE(attentionAfter);
        EXPECT_EQ(rowAfter, (std::vector<std::string>{"unset.dwg", "1/35.32", "1/49.96", "1/70.71", "1/100",
                                                      "1/141.42", "50.0000", "0,0", c.limMax}));
        // AutoCAD holds the new limits, and the shipped macro's "save" wrote them to the drawing.
        EXPECT_EQ(acadLimits(acad->engine()).second,
                  c.portrait ? "29700.0000,42000.0000" : "42000.0000,29700.0000");
        std::string saved = base::readFileBytes(base::pathFromUtf8(unset)).value_or("");
        EXPECT_NE(saved.find(c.portrait ? "42000" : "29700"), std::string::npos);
        EXPECT_EQ(table.results[0].LimMax, c.limMax);
        expectDialogsBack();
    }
}

// "設定" shows a progress window whose stop ends the setting wherever it waits, here while AutoCAD
// holds the opening up with a dialog of its own: once the user has answered it AutoCAD gets ESC and
// its settings, no limit is written, and the row stays as it was.
TEST_F(ScaleFormTest, StopWhileSettingTheLimitsGivesTheSettingsBackAndKeepsTheRow) {
    acadsim::Settings s;
    s.faults.dialogDrawings = {"unset.dwg"};
    start(s);
    std::string unset = drawing("unset.dwg", 0, 0, 12, 9);
    const std::string before = base::readFileBytes(base::pathFromUtf8(unset)).value_or("");
    bool setting = false;
    std::int64_t shownAt = -1;
    desk.addPumpHook([&] {
        desk::Hwnd q = acad->dialogWindow(acadsim::DialogKind::DrawingInUse);
        if (!q) return;
        if (setting && shownAt < 0) shownAt = desk.nowMs();
        if (!setting || desk.nowMs() >= shownAt + 6000)
            desk.clickButton(desk.findChild(q, desk::kNullWindow, "Button", "はい(&Y)"));
    });
    acad::FakeRunProgressFactory progress;
    progress.stopWhen = [&] { return shownAt >= 0 && desk.nowMs() >= shownAt + 2000; };
    std::vector<std::string> rowBefore, rowAfter;
    table.script = [&](ScaleForm& form, FakeScaleFormView& view) {
        rowBefore = view.rows[0];
        form.StringGrid1Click(0);
        view.inputs = {1, "0", "0", "1", "100", false};
        setting = true;
        form.ScaleSetBtnClick();
        rowAfter = view.rows[0];
    };
    check->CheckDrawings({unset}, {0, 1, 1, 1}, &progress);

    ASSERT_GE(shownAt, 0);
    EXPECT_EQ(progress.record.run, acad::LongRun::LimitsSetting);
    EXPECT_EQ(progress.record.created, 2) << "the check's window, then the setting's";
    EXPECT_EQ(progress.record.steps.back(), (std::pair<int, std::string>{1, "unset.dwg"}));
    EXPECT_TRUE(progress.record.closed);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"図面範囲の設定を中止しました。"}));
    EXPECT_EQ(rowAfter, rowBefore);
    EXPECT_EQ(acadLimits(acad->engine()).second, "12.0000,9.0000");
    EXPECT_EQ(base::readFileBytes(base::pathFromUtf8(unset)).value_or(""), before);
    expectDialogsBack();
}

TEST_F(ScaleFormTest, TheShippedPaperSizesGiveLandscapeLimitsForLandscape) {
    // The shipped plot.ini writes A3 as "420x297": the larger number is the landscape width.
    fs::copy_file(fs::path(DV_DIST) / "plot.ini", dir / "plot.ini", fs::copy_options::overwrite_existing);
    start();
    std::string a = drawing("a.dwg", 0, 0, 12, 9);
    struct Case {
        bool portrait;
        const char* sent;
    };
    for (const Case& c : {Case{false, "42000,29700\\n"}, Case{true, "29700,42000\\n"}}) {
        SCOPED_TRACE(c.portrait);
        table.shows = 0;
        std::vector<std::string> row;
        checkThen({a}, [&](ScaleForm& form, FakeScaleFormView& view) {
            ASSERT_EQ(view.paperNames[3], "A3");
            form.StringGrid1Click(0);
            view.inputs = {3, "0", "0", "1", "100", c.portrait};
            form.ScaleSetBtnClick();
            row = view.rows[0];
        });
        std::vector<std::string> in = inputs();
        EXPECT_NE(std::find(in.begin(), in.end(), "0,0\\n"), in.end());
        EXPECT_NE(std::find(in.begin(), in.end(), c.sent), in.end());
        EXPECT_EQ(row[4], "1/100");
    }
}

TEST_F(ScaleFormTest, TheRowShowsWhatAutoCadHoldsAndIsMarkedWhereThatIsNotWhatWasSent) {
    struct Case {
        const char* name;
        bool refuseLimits;
        std::vector<std::string> macro;
        const char* drawing;  // a sample; empty: limits 0,0 12,9
        std::vector<std::string> row;
        std::string message;
    };
    const std::string differ =
        "a.dwg : AutoCADの図面範囲が、設定した値と違います。\r\n設定した値 : 0,0 - 42000,29700\r\n"
        "AutoCADの値 : 0.0000,0.0000 - 12.0000,9.0001\r\n"
        "図面範囲設定のマクロと、AutoCADのコマンド履歴を確かめて下さい。";
    const std::vector<std::string> unchanged = {"a.dwg",   "1/0.01",        "1/0.01",
                                                "1/0.02",  "1/0.03",        "1/0.04",
                                                "50.0000", "0.0000,0.0000", "12.0000,9.0001"};
    const Case cases[] = {
        {"AutoCAD refused the corner",
         true,
         {"limits", "#PUTLIMMIN", "#PUTLIMMAX", "save"},
         "",
         unchanged,
         differ},
        {"a keyword missing", false, {"limits", "#PUTLIMMIN", "save"}, "", unchanged, differ},
        {"no save line",
         false,
         {"limits", "#PUTLIMMIN", "#PUTLIMMAX"},
         "",
         {"a.dwg", "1/35.32", "1/49.96", "1/70.71", "1/100", "1/141.42", "50.0000", "0,0", "42000,29700"},
         "a.dwg : 図面範囲設定のマクロに save の行がないため、図面範囲はAutoCADに設定されましたが、"
         "図面には保存されていません。"},
        {"opened in a layout",
         false,
         {"limits", "#PUTLIMMIN", "#PUTLIMMAX", "save"},
         "layout-current.dwg",
         {"layout-current.dwg", "レイアウ", "トのため", "未設定", "", "", "1.0000", "", ""},
         "layout-current.dwg : 図面がレイアウトで開いたため、図面範囲を設定しませんでした。\r\n"
         "図面は変更も保存もしていません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        acadsim::Settings s;
        s.faults.refuseLimits = c.refuseLimits;
        start(s);
        limits->MacroLines() = c.macro;
        std::string d = *c.drawing ? sample(c.drawing) : drawing("a.dwg", 0, 0, 12, 9.0001);
        std::vector<std::string> row;
        bool attention = false;
        checkThen({d}, [&](ScaleForm& form, FakeScaleFormView& view) {
            form.StringGrid1Click(0);
            view.inputs = {1, "0", "0", "1", "100", false};
            form.ScaleSetBtnClick();
            row = view.rows[0];
            attention = view.attention[0];
        });
        EXPECT_EQ(row, c.row);
        EXPECT_TRUE(attention);
        EXPECT_EQ(boxTexts(), std::vector<std::string>{c.message});
        EXPECT_FALSE(table.results[0].ScaleOk);
        expectDialogsBack();
    }
}

// A drawing that opens in a layout is found out before the macro: no line of it is sent, and the
// drawing is neither changed nor saved.
TEST_F(ScaleFormTest, ALayoutDrawingsSettingSendsNoMacro) {
    start();
    const std::string d = sample("layout-current.dwg");
    const std::string before = base::readFileBytes(base::pathFromUtf8(d)).value_or("");
    std::size_t mark = 0;
    checkThen({d}, [&](ScaleForm& form, FakeScaleFormView& view) {
        mark = inputs().size();
        form.StringGrid1Click(0);
        view.inputs = {1, "0", "0", "1", "100", false};
        form.ScaleSetBtnClick();
    });
    std::vector<std::string> in = inputs();
    in.erase(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(mark));
    for (const char* line : {"limits\\n", "0,0\\n", "42000,29700\\n", "save\\n"})
        EXPECT_EQ(std::count(in.begin(), in.end(), line), 0) << line;
    EXPECT_FALSE(acad->engine().drawingChanged());
    EXPECT_EQ(base::readFileBytes(base::pathFromUtf8(d)).value_or(""), before);
    EXPECT_FALSE(table.results[0].ScaleOk);
    expectDialogsBack();
}

// "saved" only when AutoCAD's save came back to the command prompt without an error: a drawing that
// cannot be written (read-only) stays marked and the user is told.
TEST_F(ScaleFormTest, ASaveThatFailsLeavesTheRowMarked) {
    start();
    std::string a = drawing("a.dwg", 0, 0, 12, 9);
    const fs::path file = base::pathFromUtf8(a);
    bool attention = false;
    checkThen({a}, [&](ScaleForm& form, FakeScaleFormView& view) {
        // Once AutoCAD has the drawing open for the setting, its file can no longer be written.
        desk.addPumpHook([&] {
            std::error_code ec;
            if (acad->engine().drawing().path == file && fs::is_regular_file(file, ec)) {
                fs::remove(file, ec);
                fs::create_directory(file, ec);
            }
        });
        form.StringGrid1Click(0);
        view.inputs = {1, "0", "0", "1", "100", false};
        form.ScaleSetBtnClick();
        attention = view.attention[0];
    });
    EXPECT_TRUE(attention);
    EXPECT_FALSE(table.results[0].ScaleOk);
    EXPECT_EQ(table.results[0].LimMax, "42000,29700") << "AutoCAD holds the limits all the same";
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{std::string("a.dwg") + kLimitsSaveFailedEnd}));
    expectDialogsBack();
}

// The limits AutoCAD holds are compared with what was sent at the decimals AutoCAD shows them with.
TEST(LimitsReadBack, ComparesAtTheDecimalsAutoCadShows) {
    struct Case {
        const char* shown;
        double sent;
        bool same;
    };
    const Case cases[] = {
        {"42000.0000", 42000, true}, {"42000.0000", 42000.00004, true}, {"42000.0000", 42000.0001, false},
        {"42000", 42000.4, true},    {"42000", 42000.6, false},         {"0.50", 0.504, true},
        {"0.50", 0.506, false},      {"-12.5", -12.54, true},           {"x", 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(sameAsShown(c.shown, c.sent), c.same) << c.shown << " " << c.sent;
    EXPECT_TRUE(sameLimits("123,457", 123.456, 456.9));
    EXPECT_FALSE(sameLimits("123", 123, 0));
}

// "設定" on a row that names no drawing (nothing was read for it) says so.
TEST_F(ScaleFormTest, ARowWithoutADrawingGetsAMessage) {
    start();
    check->MacroLines() = {"DIMSCALE", "#ESC"};
    checkThen({drawing("a.dwg", 0, 0, 12, 9)}, [&](ScaleForm& form, FakeScaleFormView& view) {
        form.StringGrid1Click(0);
        view.inputs = {1, "0", "0", "1", "100", false};
        form.ScaleSetBtnClick();
    });
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{kNoDrawingInRowText}));
}

TEST_F(ScaleFormTest, WithoutASaveLineTheDrawingIsNotWritten) {
    start();
    limits->MacroLines() = {"limits", "#PUTLIMMIN", "#PUTLIMMAX"};
    std::string a = drawing("a.dwg", 0, 0, 420, 297);
    std::string before = base::readFileBytes(base::pathFromUtf8(a)).value_or("");
    checkThen({a}, [&](ScaleForm& form, FakeScaleFormView& view) {
        form.StringGrid1Click(0);
        view.inputs = {0, "10", "20", "1", "2", false};
        form.ScaleSetBtnClick();
    });
    // A4 210x297 landscape at 1/2 from 10,20.
    EXPECT_EQ(acadLimits(acad->engine()),
              std::make_pair(std::string("10.0000,20.0000"), std::string("604.0000,440.0000")));
    EXPECT_EQ(acad->engine().drawing().path, base::pathFromUtf8(a));
    EXPECT_TRUE(acad->engine().drawingChanged());
    EXPECT_EQ(base::readFileBytes(base::pathFromUtf8(a)).value_or(""), before);
    std::vector<std::string> in = inputs();
    EXPECT_NE(std::find(in.begin(), in.end(), "10,20\\n"), in.end());
    EXPECT_NE(std::find(in.begin(), in.end(), "604,440\\n"), in.end());
}

TEST_F(ScaleFormTest, ADrawingGoneSinceTheCheckIsToldAndItsRowKept) {
    start();
    std::string a = drawing("a.dwg", 0, 0, 12, 9);
    std::vector<std::string> rowBefore, rowAfter;
    checkThen({a}, [&](ScaleForm& form, FakeScaleFormView& view) {
        fs::remove(base::pathFromUtf8(a));
        rowBefore = view.rows[0];
        form.StringGrid1Click(0);
        view.inputs = {1, "0", "0", "1", "100", false};
        form.ScaleSetBtnClick();
        rowAfter = view.rows[0];
        EXPECT_FALSE(view.panelEnabled);
    });
    EXPECT_EQ(boxTexts(),
              (std::vector<std::string>{"a.dwg は、開くことができません。\r\n図面範囲は設定されません。"}));
    EXPECT_EQ(rowAfter, rowBefore);
    EXPECT_TRUE(table.attentionAfter);
    std::vector<std::string> in = inputs();
    EXPECT_EQ(std::count(in.begin(), in.end(), "limits\\n"), 0);
    expectDialogsBack();
}

TEST_F(ScaleFormTest, WhileASettingRunsTheWindowTakesNoOtherSettingOrRow) {
    start();
    std::string a = drawing("a.dwg", 0, 0, 12, 9);
    std::string b = drawing("b.dwg", 0, 0, 12, 9);
    std::vector<std::string> rowB;
    bool busyMeanwhile = false;
    checkThen({a, b}, [&](ScaleForm& form, FakeScaleFormView& view) {
        rowB = view.rows[1];
        form.StringGrid1Click(0);
        view.inputs = {1, "0", "0", "1", "100", false};
        // The user clicks the other drawing and presses "設定" again while AutoCAD works.
        desk.queueInput([&] {
            busyMeanwhile = view.busy;
            form.StringGrid1Click(1);
            view.inputs = {0, "0", "0", "1", "1", false};
            form.ScaleSetBtnClick();
        });
        form.ScaleSetBtnClick();
        EXPECT_FALSE(view.busy);
        EXPECT_EQ(view.rows[0][4], "1/100");
        EXPECT_EQ(view.rows[1], rowB);
    });
    EXPECT_TRUE(busyMeanwhile);
    std::vector<std::string> in = inputs();
    EXPECT_EQ(std::count(in.begin(), in.end(), "limits\\n"), 1);
    EXPECT_EQ(table.results[0].LimMax, "42000,29700");
    EXPECT_EQ(table.results[1].LimMax, "12.0000,9.0000");
}

TEST_F(ScaleFormTest, AutoCadGetsItsDialogValuesBackWhenASettingFails) {
    struct Case {
        const char* name;
        std::string drawing;  // below the drawings' folder
        int hangAtCommand;
    };
    const Case cases[] = {
        {"a path longer than a command", std::string(260, 'x') + ".dwg", 0},
        // The fourth command is the fileopen: AutoCAD answers nothing for longer than the bound.
        {"no answer", "a.dwg", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        acadsim::Settings s;
        s.faults.hangAtCommand = c.hangAtCommand;
        s.faults.hangForMs = desk.answerBound() + 5000;
        start(s);
        limits->SetAcadWindows(check->GetAcadWindows());
        std::string path = base::pathToUtf8(dir / "dwg" / c.drawing);
        EXPECT_THROW(limits->SetLimits(path, {0, 1, 1, 1}, 0, 0, 420, 297, 0, nullptr), base::Error);
        desk.sleep(1000);
        expectDialogsBack();
        EXPECT_EQ(acad->engine().commandLine(), "コマンド: ");
    }
}

TEST_F(ScaleFormTest, PanelErrorsStopBeforeAnythingIsSent) {
    struct Case {
        const char* name;
        std::vector<std::string> papers;
        LimitsInputs inputs;
        std::string error;
    };
    const Case cases[] = {
        {"origin no number",
         {"A3=297x420"},
         {0, "a", "0", "1", "100", false},
         "'a' は浮動小数点数ではありません"},
        {"denominator no number",
         {"A3=297x420"},
         {0, "0", "0", "1", "", false},
         "'' は浮動小数点数ではありません"},
        {"zero numerator", {"A3=297x420"}, {0, "0", "0", "0", "100", false}, kScaleNotPositiveText},
        {"zero denominator", {"A3=297x420"}, {0, "0", "0", "1", "0", false}, kScaleNotPositiveText},
        {"negative denominator", {"A3=297x420"}, {0, "0", "0", "1", "-100", false}, kScaleNotPositiveText},
        {"negative numerator", {"A3=297x420"}, {0, "0", "0", "-1", "-100", false}, kScaleNotPositiveText},
        {"no size",
         {"なし=000x000"},
         {0, "0", "0", "1", "100", false},
         "用紙サイズ '000x000' には大きさがありません。用紙定義を確かめて下さい。"},
        {"negative size",
         {"A3=-297x420"},
         {0, "0", "0", "1", "100", false},
         "用紙サイズ '-297x420' には大きさがありません。用紙定義を確かめて下さい。"},
        {"size without x",
         {"A3=297*420"},
         {0, "0", "0", "1", "100", false},
         "用紙サイズ '297*420' は「縦x横」の形ではありません。"},
        {"no paper selected", {"A3=297x420"}, {-1, "0", "0", "1", "100", false}, kNoPaperSizeText},
        {"no paper definitions", {}, {0, "0", "0", "1", "100", false}, kNoPaperSizeText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        writePapers(c.papers);
        start();
        std::string a = drawing("a.dwg", 0, 0, 420, 297);
        std::size_t typedBefore = 0;
        checkThen({a}, [&](ScaleForm& form, FakeScaleFormView& view) {
            typedBefore = inputs().size();
            form.StringGrid1Click(0);
            view.inputs = c.inputs;
            try {
                form.ScaleSetBtnClick();
                ADD_FAILURE() << "no error";
            } catch (const base::Error& e) {
                EXPECT_EQ(e.text(), c.error);
            }
            EXPECT_EQ(inputs().size(), typedBefore);
        });
    }
}

TEST_F(ScaleFormTest, AutoCadClosedMeanwhileIsToldAndNothingIsSent) {
    start();
    checkThen({drawing("a.dwg", 0, 0, 420, 297)}, [&](ScaleForm& form, FakeScaleFormView& view) {
        acad->kill();
        form.StringGrid1Click(0);
        const std::vector<std::string> typed = inputs();
        const std::size_t logged = desk.messageLog().size();
        form.ScaleSetBtnClick();
        // No command went out: none reached acadsim, and no window was sent one.
        EXPECT_EQ(inputs(), typed);
        for (std::size_t i = logged; i < desk.messageLog().size(); ++i)
            EXPECT_NE(desk.messageLog()[i].msg, desk::kWmCopyData) << desk.messageLog()[i].data;
        EXPECT_EQ(view.visibility, (std::vector<bool>{false, true}));
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, kAcadClosedText);
        EXPECT_EQ(boxes.shown()[0].owner, view.window);
        // "閉じる" has no AutoCAD to quit.
        form.CloseBtnClick();
        EXPECT_EQ(view.closes, 1);
    });
}

TEST_F(ScaleFormTest, CloseQuitsAutoCad) {
    start();
    checkThen({drawing("a.dwg", 0, 0, 420, 297)}, [&](ScaleForm& form, FakeScaleFormView& view) {
        form.CloseBtnClick();
        EXPECT_EQ(view.closes, 1);
    });
    EXPECT_FALSE(acad->running());
    EXPECT_FALSE(check->IsAttached());
}

TEST_F(ScaleFormTest, TheSettingsComeBackAtTheNextCheck) {
    start();
    std::string a = drawing("a.dwg", 0, 0, 420, 297);
    checkThen({a}, [&](ScaleForm& form, FakeScaleFormView& view) {
        EXPECT_EQ(view.paperNames, (std::vector<std::string>{"A4", "A3"}));
        EXPECT_EQ(view.inputs, (LimitsInputs{0, "0", "0", "1", "1", false}));
        view.windowBounds = {50, 60, 700, 500};
        view.inputs = {1, "5", "-7", "1", "50", true};
        form.FormClose();
    });
    table.shows = 0;
    checkThen({a}, [&](ScaleForm&, FakeScaleFormView& view) {
        EXPECT_EQ(view.windowBounds, (base::WindowBounds{50, 60, 700, 500}));
        EXPECT_EQ(view.inputs, (LimitsInputs{1, "5", "-7", "1", "50", true}));
    });
    // A stored paper beyond the definitions leaves the combo box without a selection.  A field that
    // is no integer (an origin the setting took) does not keep the window open: its stored value stays
    // and the other keys are written.
    writePapers({"A4=210x297"});
    table.shows = 0;
    checkThen({a}, [&](ScaleForm& form, FakeScaleFormView& view) {
        EXPECT_EQ(view.inputs.paperIndex, -1);
        view.inputs = {0, "3", "0.5", "2", "x", false};
        EXPECT_NO_THROW(form.FormClose());
    });
    base::ProfileFile f(dir / "dravex20.ini");
    EXPECT_EQ(f.readInteger("ScaleCheckWindow", "PaperSize", 9), 0);
    EXPECT_EQ(f.readInteger("ScaleCheckWindow", "MIN_X", 9), 3);
    EXPECT_EQ(f.readInteger("ScaleCheckWindow", "MIN_Y", 9), -7);
    EXPECT_EQ(f.readInteger("ScaleCheckWindow", "Numerator", 9), 2);
    EXPECT_EQ(f.readInteger("ScaleCheckWindow", "Denominator", 9), 50);
    EXPECT_EQ(f.readInteger("ScaleCheckWindow", "PaperDirection", 9), 0);
}

}  // namespace scale::test
