// The command-line conversation: sending, reading prompts, variables, answers, dialogs, quitting.
#include "fixture.h"

#include "acad/texts.h"
#include "acadsim/fake/fake_acad.h"
#include "base/error.h"

namespace acad::test {
namespace {

class CommandLine : public AcadTest {
protected:
    acadsim::FakeAcad& run(acadsim::Settings s = {}) {
        acad = std::make_unique<acadsim::FakeAcad>(desk, dir, std::move(s));
        worker.SetAcadWindows({acad->mainWindow(), acad->commandLine(), acad->historyBox(), acad->textWindow()});
        desk.clearMessageLog();
        return *acad;
    }
    HandAcad hand(const std::string& commandLine) {
        HandAcad a = makeHandAcad(desk, {.commandLine = commandLine});
        worker.SetAcadWindows(a.windows());
        return a;
    }

    std::unique_ptr<acadsim::FakeAcad> acad;
    KvControl worker{desk, boxes};
};

TEST_F(CommandLine, SendCommandTypesCp932WithItsZeroThenPostsANullMessage) {
    HandAcad a = hand("コマンド: ");
    int pumps = desk.processMessagesCount();
    worker.SendCommand("-Layout\n");
    worker.SendCommand("\n");
    worker.SendCommand("平面図\n");
    auto copies = sent(desk::kWmCopyData);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0].to, a.main);
    EXPECT_EQ(copies[0].dwData, 1u);
    EXPECT_EQ(copies[0].wParam, 0u);  // no sender window
    EXPECT_EQ(copies[0].data, std::string("-Layout\n\0", 9));
    EXPECT_EQ(copies[1].data, std::string("\n\0", 2));  // a record of size 2
    EXPECT_EQ(copies[2].data, base::toCp932("平面図\n") + '\0');
    // Each send: 30 ms, a posted WM_NULL, 30 ms, then the pending messages.
    auto nulls = sent(desk::kWmNull);
    ASSERT_EQ(nulls.size(), 3u);
    EXPECT_TRUE(nulls[0].posted);
    EXPECT_EQ(nulls[0].to, a.main);
    EXPECT_EQ(nulls[0].atMs - copies[0].atMs, 30);
    EXPECT_EQ(copies[1].atMs - nulls[0].atMs, 30);
    EXPECT_EQ(desk.processMessagesCount(), pumps + 3);
}

TEST_F(CommandLine, AnEmptyCommandSendsNothingButServesPendingMessages) {
    hand("コマンド: ");
    bool served = false;
    desk.queueInput([&] { served = true; });
    worker.SendCommand("");
    EXPECT_TRUE(served);
    EXPECT_TRUE(desk.messageLog().empty());
    EXPECT_EQ(desk.nowMs(), 0);
}

TEST_F(CommandLine, ACommandLongerThan255BytesIsRefusedWithAClearErrorAndNothingIsSent) {
    hand("コマンド: ");
    const std::string fits = std::string(254, 'a') + "\n";                // 255 bytes
    const std::string fitsWide = std::string(127, 'x') + std::string(64, 'y');  // 191 bytes
    worker.SendCommand(fits);
    worker.SendCommand(fitsWide);
    ASSERT_EQ(typed().size(), 2u);
    EXPECT_EQ(sent(desk::kWmCopyData)[0].data.size(), 256u);

    std::string wide;
    for (int i = 0; i < 128; ++i) wide += "図";  // 384 UTF-8 bytes, 256 CP932 bytes
    for (const std::string& tooLong : {std::string(256, 'a'), wide}) {
        try {
            worker.SendCommand(tooLong);
            ADD_FAILURE() << "no error";
        } catch (const base::Error& e) {
            EXPECT_NE(e.text().find("長すぎます"), std::string::npos) << e.text();
            EXPECT_NE(e.text().find("256 バイト"), std::string::npos) << e.text();
            EXPECT_NE(e.text().find("255 バイト"), std::string::npos) << e.text();
        }
    }
    EXPECT_EQ(typed().size(), 2u);
}

TEST_F(CommandLine, ReadingTheCommandLineAndRecognisingPrompts) {
    struct Case {
        const char* text;
        bool commandPrompt;
        bool colon;
    };
    const Case cases[] = {
        {"コマンド: ", true, true},
        {"ｺﾏﾝﾄﾞ: ", true, true},
        {"コマンド", false, false},
        {"ｺﾏﾝﾄﾞ", false, false},
        {"コマンド：", false, false},  // full-width colon
        {"FILEDIA の新しい値を入力 <1>: ", false, true},
        {"前回の コマンド: LINE", true, true},
        {"", false, false},
    };
    HandAcad a = hand("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        desk.setText(a.commandLine, c.text);
        EXPECT_EQ(worker.ReadCommandLine(), c.text);
        std::int64_t before = desk.nowMs();
        EXPECT_EQ(worker.IsAtCommandPrompt(), c.commandPrompt);
        EXPECT_EQ(desk.nowMs() - before, 50);
        EXPECT_EQ(worker.HasColonPrompt(), c.colon);
    }
    // A vanished command line reads as empty.
    desk.destroyWindow(a.main);
    EXPECT_EQ(worker.ReadCommandLine(), "");
    EXPECT_FALSE(worker.IsAtCommandPrompt());
}

TEST_F(CommandLine, PromptDefaultReducesTheTextInFourSteps) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"印刷尺度を入力 (印刷 ミリメートル=作図単位) または [フィット(F)] <1:100>: ", "1:100"},
        {"レイアウト オプションを入力 [...] <設定>: ", "設定"},
        {"出力デバイス名を入力 <\"DWG To PDF.pc3\">: ", "DWG To PDF.pc3"},
        {"名前 \"Layout1\" の値", "Layout1"},
        {"値を入力 <12.5", "12.5"},
        {"コマンド: ", "コマンド: "},
        {"a > b", "a "},
        {"<>", ""},
    };
    HandAcad a = hand("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        desk.setText(a.commandLine, c.text);
        EXPECT_EQ(worker.PromptDefault(), c.expected);
        EXPECT_EQ(reducePromptDefault(c.text), c.expected);
    }
}

TEST_F(CommandLine, QueryVariableReadsTheDefaultAndCancelsThePrompt) {
    run();
    EXPECT_EQ(worker.QueryVariable("FILEDIA"), "1");
    EXPECT_EQ(worker.QueryVariable("DIMSCALE"), "1.0000");
    EXPECT_EQ(worker.QueryVariable("LIMMAX"), "12.0000,9.0000");
    EXPECT_EQ(typed(), (std::vector<std::string>{"FILEDIA\n", "\x1b", "DIMSCALE\n", "\x1b", "LIMMAX\n", "\x1b"}));
    EXPECT_TRUE(worker.IsAtCommandPrompt());
    EXPECT_EQ(acad->engine().variable("FILEDIA"), "1");
}

TEST_F(CommandLine, QueryVariableWithoutAColonGivesUpAfter301ReadsAndReducesTheLastText) {
    HandAcad a = hand("");
    desk.setBehavior(a.main, {.onCopyData = [&](const desk::CopyData& d) {
                                  if (d.bytes == std::string("LIMMIN\n\0", 8))
                                      desk.setText(a.commandLine, "LIMMIN = \"0,0\" (読み込み専用)");
                                  return std::intptr_t{1};
                              }});
    std::int64_t before = desk.nowMs();
    // No angle brackets: the double-quote steps alone reduce the text.
    EXPECT_EQ(worker.QueryVariable("LIMMIN"), "0,0");
    // 60 ms per send, 301 reads 10 ms apart.
    EXPECT_EQ(desk.nowMs() - before, 60 + 3010 + 60);
    EXPECT_EQ(typed(), (std::vector<std::string>{"LIMMIN\n", "\x1b"}));
}

TEST_F(CommandLine, AskVariableTakesOnlyTheAnswerThatCameAfterTheQuestion) {
    struct Case {
        const char* name;
        int replyMs;          // acadsim takes the name this much later
        const char* drawing;  // opened first; empty: Drawing1
        std::optional<VariableAnswer> answer;
        int historyCopies;  // -1: not counted
    };
    // The prompt in the command line answers by itself; only the command prompt needs the history:
    // a copy, the name asked again, a copy.
    const Case cases[] = {
        {"model space", 0, "", VariableAnswer{true, "0.0000,0.0000"}, 0},
        // The command prompt still shows while AutoCAD has not taken the name: it is no answer.
        {"slow reply", 3000, "", VariableAnswer{true, "0.0000,0.0000"}, -1},
        {"layout: read-only, back at the prompt", 0, "layout-current.dwg", VariableAnswer{false, ""}, 2},
        {"slow reply in a layout", 3000, "layout-current.dwg", VariableAnswer{false, ""}, -1},
        {"never taken", kVariableAnswerWaitMs + 5000, "", std::nullopt, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        acadsim::Settings s;
        s.delays.variableMs = c.replyMs;
        run(s);
        if (*c.drawing) {
            worker.SendCommand("FILEDIA\n");
            worker.SendCommand("0\n");
            worker.SendCommand("fileopen\n");
            worker.SendCommand(sample(c.drawing) + "\n");
            desk.sleep(c.replyMs * 3 + 100);
        }
        desk.clearMessageLog();
        std::optional<VariableAnswer> a = worker.AskVariable("LIMMIN");
        if (c.historyCopies >= 0) {
            EXPECT_EQ(sent(desk::kWmCommand).size(), std::size_t(c.historyCopies));
        }
        ASSERT_EQ(a.has_value(), c.answer.has_value());
        if (a) {
            EXPECT_EQ(a->asked, c.answer->asked);
            EXPECT_EQ(a->value, c.answer->value);
        }
        // A prompt is cancelled; a name never taken is cancelled when AutoCAD takes it.
        std::vector<std::string> t = typed();
        EXPECT_EQ(t.front(), "LIMMIN\n");
        EXPECT_EQ(t.back(), c.answer && !c.answer->asked ? "LIMMIN\n" : "\x1b");
        desk.sleep(c.replyMs + 100);
        EXPECT_TRUE(worker.IsAtCommandPrompt());
    }
}

TEST_F(CommandLine, SetVariableAnswersThePromptWithoutEsc) {
    run();
    worker.SetVariable("FILEDIA", "0");
    worker.SetVariable("DIMSCALE", "50");
    EXPECT_EQ(acad->engine().variable("FILEDIA"), "0");
    EXPECT_EQ(acad->engine().drawing().dimScale, 50);
    EXPECT_EQ(typed(), (std::vector<std::string>{"FILEDIA\n", "0\n", "DIMSCALE\n", "50\n"}));
    EXPECT_TRUE(worker.IsAtCommandPrompt());
}

TEST_F(CommandLine, AnswersAreSentOnlyWhenTheTextShowsAnywhereInTheLine) {
    HandAcad a = hand("ｼｪｲﾌﾟ ファイル ltypeshp.shx を読み込めません。ファイル名を入力 <>: ");
    EXPECT_TRUE(worker.EnterIfShown("ｼｪｲﾌﾟ"));
    EXPECT_FALSE(worker.EnterIfShown("シェイプ"));
    EXPECT_TRUE(worker.YesIfShown("ltypeshp"));
    EXPECT_TRUE(worker.EscIfShown("<>"));
    EXPECT_FALSE(worker.YesIfShown("上書き"));
    EXPECT_FALSE(worker.EscIfShown("コマンド"));
    EXPECT_EQ(typed(), (std::vector<std::string>{"\n", "y\n", "\x1b"}));
    (void)a;
}

TEST_F(CommandLine, CopyHistoryToClipboardClearsItAndAsksTheTextWindow) {
    run();
    worker.SendCommand("FILEDIA\n");
    worker.SendCommand("0\n");
    desk.setClipboardText("old");
    int clears = desk.clipboardClears();
    EXPECT_TRUE(worker.CopyHistoryToClipboard());
    EXPECT_EQ(desk.clipboardClears(), clears + 1);
    auto commands = sent(desk::kWmCommand);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].to, acad->textWindow());
    EXPECT_EQ(commands[0].wParam, 32781u);
    EXPECT_EQ(commands[0].lParam, 0);
    EXPECT_EQ(desk.clipboardText(), acad->engine().historyText());
    EXPECT_NE(desk.clipboardText().find("FILEDIA の新しい値を入力 <1>: 0"), std::string::npos);
}

// The history is taken as soon as the text window has put it on the clipboard, however late within
// the pause, and the user's clipboard text comes back either way.
TEST_F(CommandLine, ReadHistoryTakesTheTextOnceTheTextWindowHasPutIt) {
    struct Case {
        const char* name;
        int putAfterMs;  // the text window puts the history this much later; -1: never
        const char* read;
    };
    const Case cases[] = {
        {"at once", 0, "履歴の行"},
        {"late within the pause", kHistoryCopyPauseMs - 20, "履歴の行"},
        {"never", -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandAcad a = hand("コマンド: ");
        desk.setBehavior(a.textWindow, {.onCommand = [&](std::uintptr_t, std::intptr_t) {
                             if (c.putAfterMs == 0) desk.setClipboardText("履歴の行");
                             else if (c.putAfterMs > 0)
                                 desk.scheduleAfter(c.putAfterMs, [&] { desk.setClipboardText("履歴の行"); });
                         }});
        desk.setClipboardText("利用者のメモ");
        std::int64_t start = desk.nowMs();
        std::optional<std::string> read = worker.ReadHistory();
        // No copy is no reading, never an empty history.
        EXPECT_EQ(read, c.read ? std::optional<std::string>(c.read) : std::nullopt);
        EXPECT_EQ(desk.clipboardText(), "利用者のメモ");
        // Taken when it is there: not after a pause of fixed length.
        std::int64_t took = desk.nowMs() - start;
        if (c.putAfterMs >= 0) EXPECT_LE(took, c.putAfterMs + kHistoryPollMs);
        else EXPECT_GE(took, kHistoryCopyPauseMs);
    }
}

// The user's clipboard comes back whole: an image (a GDI object that the system deletes with the
// clipboard's content, so only a copy of it survives), a file list, and a format its owner renders
// only when a program asks for it.
TEST_F(CommandLine, ReadHistoryGivesTheUsersWholeClipboardBack) {
    run();
    const std::string files("C:\\図面\\a.dwg\0C:\\図面\\b.dwg\0\0", 28);
    desk.putClipboard({{desk::kCfBitmap, "画面のピクセル", true},
                       {desk::kCfHdrop, files},
                       {0xC123, "", false, [] { return std::string("Excel の範囲"); }}});
    std::optional<std::string> history = worker.ReadHistory();
    ASSERT_TRUE(history);
    EXPECT_EQ(*history, acad->engine().historyText());
    EXPECT_EQ(desk.clipboardFormats(), (std::vector<desk::FakeClipboardFormat>{
                                           {desk::kCfBitmap, "画面のピクセル", true},
                                           {desk::kCfHdrop, files},
                                           {0xC123, "Excel の範囲"},
                                       }));
    EXPECT_EQ(desk.clipboardObjects(), 1u) << "the bitmap on the clipboard, and no copy left behind";
    // An empty clipboard stays empty.
    desk.clearClipboard();
    EXPECT_TRUE(worker.ReadHistory());
    EXPECT_TRUE(desk.clipboardFormats().empty());
}

// What the user copies while the history is on the clipboard stays there: the user's older content
// does not come back over it.
TEST_F(CommandLine, ReadHistoryLeavesAClipboardTheUserChangedMeanwhile) {
    run();
    desk.putClipboard({{desk::kCfBitmap, "古い画像", true}});
    desk.afterNextClipboardRead([&] { desk.setClipboardText("今コピーした文字"); });
    EXPECT_TRUE(worker.ReadHistory());
    EXPECT_EQ(desk.clipboardFormats(),
              (std::vector<desk::FakeClipboardFormat>{{desk::kCfUnicodeText, "今コピーした文字"}}));
}

// Another program holding the clipboard is waited for within the copy's pause; held longer, there is
// no reading, nothing is asked of AutoCAD and the user's clipboard is untouched.  AutoCAD that cannot
// put its history there (held while it tries) gives no copy either, and the user's clipboard comes
// back.
TEST_F(CommandLine, AHeldClipboardIsWaitedForWithinThePauseThenGivesNoReading) {
    run();
    desk.putClipboard({{desk::kCfBitmap, "画像", true}});
    desk.holdClipboardAtNextOpen(kHistoryCopyPauseMs / 2);
    EXPECT_EQ(worker.ReadHistory(), acad->engine().historyText());
    EXPECT_EQ(desk.clipboardFormats(),
              (std::vector<desk::FakeClipboardFormat>{{desk::kCfBitmap, "画像", true}}));

    desk.clearMessageLog();
    desk.holdClipboardAtNextOpen(kHistoryCopyPauseMs * 2);
    EXPECT_EQ(worker.ReadHistory(), std::nullopt);
    EXPECT_TRUE(sent(desk::kWmCommand).empty());
    EXPECT_EQ(desk.clipboardFormats(),
              (std::vector<desk::FakeClipboardFormat>{{desk::kCfBitmap, "画像", true}}));

    HandAcad a = hand("コマンド: ");
    desk.setBehavior(a.textWindow, {.onCommand = [&](std::uintptr_t, std::intptr_t) {
                         desk.holdClipboard(desk.nowMs() + 30);
                         desk.setClipboardText("履歴");  // fails: another program holds it
                     }});
    EXPECT_EQ(worker.ReadHistory(), std::nullopt);
    EXPECT_EQ(desk.clipboardFormats(),
              (std::vector<desk::FakeClipboardFormat>{{desk::kCfBitmap, "画像", true}}));
}

TEST_F(CommandLine, AnswerNoPressesTheNoButtonOfADialogOwnedByTheMainWindow) {
    HandAcad a = hand("コマンド: ");
    auto dialog = [&](const std::string& title, std::vector<std::string> buttons, Hwnd owner) {
        Hwnd d = desk.createWindow({.className = "#32770", .text = title, .owner = owner, .processId = 0x4000});
        std::vector<Hwnd> made;
        for (const std::string& b : buttons)
            made.push_back(desk.createWindow({.className = "Button", .text = b, .parent = d, .processId = 0x4000}));
        return made;
    };
    std::vector<Hwnd> pressed;
    auto watch = [&](Hwnd b) { desk.setBehavior(b, {.onClick = [&, b] { pressed.push_back(b); }}); };

    // No dialog at all: false, nothing sent, no pause.
    EXPECT_FALSE(worker.AnswerNo("AutoCAD"));
    EXPECT_TRUE(desk.messageLog().empty());
    EXPECT_EQ(desk.nowMs(), 0);

    // A dialog with the title that AutoCAD's main window does not own is not AutoCAD's.
    auto unowned = dialog("AutoCAD LT", {"いいえ(&N)"}, kNullWindow);
    watch(unowned[0]);
    EXPECT_EQ(worker.FindAcadDialog("AutoCAD"), kNullWindow);
    EXPECT_FALSE(worker.AnswerNo("AutoCAD"));

    auto owned = dialog("AutoCAD LT", {"はい(&Y)", "いいえ(&N)", "キャンセル"}, a.main);
    for (Hwnd b : owned) watch(b);
    EXPECT_NE(worker.FindAcadDialog("LT"), kNullWindow);
    EXPECT_TRUE(worker.AnswerNo("AutoCAD"));
    EXPECT_EQ(pressed, std::vector<Hwnd>{owned[1]});
    EXPECT_EQ(desk.nowMs(), 300);
    EXPECT_EQ(desk.foregroundWindow(), owned[1]);

    // "NO" comes before "いいえ(&N)", and the caption is matched without regard to case.
    pressed.clear();
    auto both = dialog("AutoCAD 2004", {"いいえ(&N)", "No"}, a.main);
    for (Hwnd b : both) watch(b);
    EXPECT_TRUE(worker.AnswerNo("2004"));
    EXPECT_EQ(pressed, std::vector<Hwnd>{both[1]});

    // A dialog without a No button is found all the same; nothing is pressed.
    pressed.clear();
    auto none = dialog("AutoCAD 警告", {"OK"}, a.main);
    watch(none[0]);
    EXPECT_TRUE(worker.AnswerNo("警告"));
    EXPECT_TRUE(pressed.empty());
}

TEST_F(CommandLine, ADetachedWorkerFindsNoDialog) {
    // Unowned windows have a null parent, as a detached worker has a null main window.
    Hwnd d = desk.createWindow({.className = "#32770", .text = "AutoCAD"});
    Hwnd b = desk.createWindow({.className = "Button", .text = "NO", .parent = d});
    bool pressed = false;
    desk.setBehavior(b, {.onClick = [&] { pressed = true; }});
    EXPECT_EQ(worker.FindAcadDialog("AutoCAD"), kNullWindow);
    worker.QuitAcad();
    EXPECT_FALSE(pressed);
}

TEST_F(CommandLine, QuitAcadAnswersTheSaveQuestionWithNoAndDetaches) {
    run();
    auto drawing = base::readFileBytes(dir / "Drawing1.dwg");
    worker.SetVariable("DIMSCALE", "50");  // a change AutoCAD asks to save
    worker.QuitAcad();
    EXPECT_FALSE(acad->running());
    EXPECT_EQ(base::readFileBytes(dir / "Drawing1.dwg"), drawing);  // answered No: nothing saved
    EXPECT_EQ(worker.GetAcadWindows(), AcadWindows{});
    EXPECT_FALSE(desk.isWindow(acad->mainWindow()));
}

TEST_F(CommandLine, QuitAcadDetachesAlsoWhenAcadAsksNothing) {
    run();
    worker.QuitAcad();
    EXPECT_FALSE(acad->running());
    EXPECT_EQ(worker.GetAcadWindows(), AcadWindows{});
    EXPECT_EQ(typed(), std::vector<std::string>{"quit\n"});
}

TEST_F(CommandLine, QuitAcadOfTheFullProductAnswersItsQuestionToo) {
    acadsim::Settings s;
    s.fullProduct = true;
    run(s);
    worker.SetVariable("DIMSCALE", "50");
    worker.QuitAcad();
    EXPECT_FALSE(acad->running());
}

}  // namespace
}  // namespace acad::test
