// The command line of acadsim: prompts, history and state, in both generations.
#include <gtest/gtest.h>

#include "fixture.h"

namespace acadsim::test {
namespace {

// "{P}" stands for the command prompt, "{L}" for the layout word of the generation.
std::string fill(std::string s, Generation g) {
    const GenerationTexts& t = textsFor(g);
    for (auto [key, value] : {std::pair{"{P}", t.commandPrompt}, std::pair{"{L}", t.layoutWord}}) {
        for (std::size_t p; (p = s.find(key)) != std::string::npos;) s.replace(p, 3, value);
    }
    return s;
}

struct Exchange {
    std::string input;
    std::string commandLine;
    std::vector<std::string> lastLines;  // the end of the history; empty: not checked
};

class CommandLine : public EngineFixture {
protected:
    void run(const std::vector<Exchange>& table, Generation g) {
        for (const Exchange& x : table) {
            type(x.input);
            EXPECT_EQ(engine->commandLine(), fill(x.commandLine, g)) << "after " << escapeInput(x.input);
            if (x.lastLines.empty()) continue;
            std::vector<std::string> want;
            for (const std::string& l : x.lastLines) want.push_back(fill(l, g));
            EXPECT_EQ(lastLines(want.size()), want) << "after " << escapeInput(x.input);
        }
    }
};

TEST_F(CommandLine, StartsWithDrawing1AndTheTitlesOfItsGeneration) {
    struct Case {
        Generation g;
        bool fullProduct;
        const char *main, *text, *prompt;
    } cases[] = {
        {Generation::Acad2004, false, "AutoCAD LT 2004 - [Drawing1.dwg]", "AutoCAD テキスト ウィンドウ - Drawing1.dwg", "コマンド: "},
        {Generation::Acad2000, false, "AutoCAD LT 2000 - [Drawing1.dwg]", "AutoCAD ﾃｷｽﾄ ｳｨﾝﾄﾞｳ - Drawing1.dwg", "ｺﾏﾝﾄﾞ: "},
        {Generation::Acad2004, true, "AutoCAD 2004 - [Drawing1.dwg]", "AutoCAD テキスト ウィンドウ - Drawing1.dwg", "コマンド: "},
    };
    for (const Case& c : cases) {
        Settings s;
        s.generation = c.g;
        s.fullProduct = c.fullProduct;
        start(s);
        EXPECT_TRUE(engine->windowsExist());
        EXPECT_EQ(engine->mainWindowTitle(), c.main);
        EXPECT_EQ(engine->textWindowTitle(), c.text);
        EXPECT_EQ(engine->commandLine(), c.prompt);
        EXPECT_TRUE(engine->history().empty());
        EXPECT_EQ(engine->drawing().path, dir / "Drawing1.dwg");
    }
}

TEST_F(CommandLine, StartsWithTheDrawingItIsOpenedWithWhenItCanReadIt) {
    engine = std::make_unique<Engine>(Settings(), dir, now, dir / "dwg" / u8path("平面図.dwg"));
    EXPECT_EQ(engine->mainWindowTitle(), "AutoCAD LT 2004 - [平面図.dwg]");
    engine = std::make_unique<Engine>(Settings(), dir, now, dir / "dwg" / "not-dxf.dwg");
    EXPECT_EQ(engine->mainWindowTitle(), "AutoCAD LT 2004 - [Drawing1.dwg]");
    std::filesystem::remove(dir / "Drawing1.dwg");
    engine = std::make_unique<Engine>(Settings(), dir, now);
    EXPECT_EQ(engine->drawing().path, dir / "Drawing1.dwg");
    EXPECT_EQ(engine->drawing().layouts.size(), 3u);
}

TEST_F(CommandLine, SystemVariablesInBothGenerations) {
    const std::vector<Exchange> table = {
        {"FILE", "{P}FILE", {}},
        {"DIA\n", "FILEDIA の新しい値を入力 <1>: ", {"{P}FILEDIA"}},
        {"0\n", "{P}", {"FILEDIA の新しい値を入力 <1>: 0"}},
        {"filedia\n", "FILEDIA の新しい値を入力 <0>: ", {}},
        {"\x1b", "{P}", {"FILEDIA の新しい値を入力 <0>: *キャンセル*"}},
        {"dimscale\n", "DIMSCALE の新しい値を入力 <1.0000>: ", {}},
        {"x\n", "DIMSCALE の新しい値を入力 <1.0000>: ", {"DIMSCALE の新しい値を入力 <1.0000>: x", "無効な入力です。"}},
        {"50\nDIMSCALE\n", "DIMSCALE の新しい値を入力 <50.0000>: ", {}},
        {"\n", "{P}", {}},
        {"LIMMIN\n", "LIMMIN の新しい値を入力 <0.0000,0.0000>: ", {}},
        {"\x1bLIMMAX\n420,297\nLIMMAX\n", "LIMMAX の新しい値を入力 <420.0000,297.0000>: ", {}},
        {"420\n", "LIMMAX の新しい値を入力 <420.0000,297.0000>: ", {"無効な入力です。"}},
        {"\x1b", "{P}", {}},
        {"PSLTSCALE\n", "PSLTSCALE の新しい値を入力 <1>: ", {}},
        {"\x1b" "dynmode\n", "DYNMODE の新しい値を入力 <3>: ", {}},
        {"\x1bmyvar\n", "MYVAR の新しい値を入力 <0>: ", {}},
        {"some text\nmyvar\n", "MYVAR の新しい値を入力 <some text>: ", {}},
        {"\x1b-foo\n", "{P}",
         {"{P}-foo", "不明なコマンド \"-FOO\"。 F1 キーを押してヘルプを参照してください。"}},
        {"\n", "{P}", {"{P}"}},
        {"ABC\x08\x08" "DE\x08", "{P}AD", {}},
        {"\x1b", "{P}", {"{P}AD*キャンセル*"}},
        {"CMDDIA\r\n", "CMDDIA の新しい値を入力 <1>: ", {"{P}CMDDIA"}},
    };
    start();
    run(table, Generation::Acad2004);
    start2000();
    run(table, Generation::Acad2000);
    EXPECT_EQ(engine->variable("dimscale"), "50.0000");
    EXPECT_EQ(engine->variable("LIMMAX"), "420.0000,297.0000");
    EXPECT_TRUE(engine->drawingChanged());
}

TEST_F(CommandLine, LimitsAreReadOnlyWhileALayoutIsCurrent) {
    for (Generation g : {Generation::Acad2004, Generation::Acad2000}) {
        Settings s;
        s.generation = g;
        start(s);
        open("layout-current.dwg");
        run({{"LIMMIN\n", "{P}", {"{P}LIMMIN", "LIMMIN = 0.0000,0.0000 (読み込み専用)"}},
             {"LIMMAX\n", "{P}", {"LIMMAX = 841.0000,594.0000 (読み込み専用)"}},
             {"\x1b", "{P}", {"{P}*キャンセル*"}},
             // Model space makes them writable again.
             {"TILEMODE\n1\nLIMMAX\n", "LIMMAX の新しい値を入力 <420.0000,297.0000>: ", {}}},
            g);
    }
}

TEST_F(CommandLine, HistoryTextIsTheCompletedLinesJoinedByCrLf) {
    start();
    type("FILEDIA\n0\nCMD");
    EXPECT_EQ(engine->historyText(), "コマンド: FILEDIA\r\nFILEDIA の新しい値を入力 <1>: 0");
    EXPECT_EQ(engine->historyBoxText(), engine->historyText());
    type("DIA\n\x1b");
    EXPECT_EQ(engine->historyBoxText(),
              "FILEDIA の新しい値を入力 <1>: 0\r\nコマンド: CMDDIA\r\nCMDDIA の新しい値を入力 <1>: *キャンセル*");
    // Bytes after the terminating zero of a WM_COPYDATA are not input.
    engine->input(std::string("FILEDIA\n\0garbage", 16), now);
    EXPECT_EQ(engine->commandLine(), "FILEDIA の新しい値を入力 <0>: ");
}

TEST_F(CommandLine, FileopenAsksAgainForAMissingOrRefusedDrawing) {
    Settings s;
    s.faults.refusedDrawings = {"A3-1TO1.DWG"};
    start(s);
    type("fileopen\n");
    const Dialog* notice = dialog(DialogKind::FileDialogNotice);
    ASSERT_NE(notice, nullptr) << "FILEDIA 1 shows a message box in place of the file dialog";
    EXPECT_TRUE(notice->ownedByMain);
    EXPECT_EQ(engine->commandLine(), "");
    type("FILEDIA\n");  // waits until the message box is gone
    EXPECT_TRUE(engine->pressButton(notice->id, "OK", now));
    EXPECT_EQ(engine->commandLine(), "FILEDIA の新しい値を入力 <1>: ");

    type("0\nfileopen\n");
    EXPECT_EQ(engine->commandLine(), "開く図面のファイル名を入力 <.>: ");
    for (const char* name : {"no-such.dwg", "a3-1to1.dwg", "not-dxf.dwg"}) {
        type(sample(name) + "\n");
        EXPECT_EQ(lastLines(1)[0], "指定された図面ファイルが見つかりません。") << name;
        EXPECT_EQ(engine->commandLine(), "開く図面のファイル名を入力 <.>: ") << name;
    }
    // Dravex gives up with ESC.
    type("\x1b");
    EXPECT_EQ(engine->commandLine(), "コマンド: ");
    EXPECT_EQ(engine->mainWindowTitle(), "AutoCAD LT 2004 - [Drawing1.dwg]");

    // Japanese file name, quoted, and without its extension.
    type("fileopen\n\"" + pathToUtf8(dir / "dwg" / u8path("平面図")) + "\"\n");
    EXPECT_EQ(engine->commandLine(), "コマンド: ");
    EXPECT_EQ(engine->mainWindowTitle(), "AutoCAD LT 2004 - [平面図.dwg]");
    EXPECT_EQ(engine->textWindowTitle(), "AutoCAD テキスト ウィンドウ - 平面図.dwg");
    EXPECT_EQ(engine->variable("LIMMAX"), "42000.0000,29700.0000");
    EXPECT_EQ(engine->variable("DIMSCALE"), "100.0000");
}

// A drawing in use: AutoCAD asks in a modal dialog of its own before it opens it, and takes no
// typed input meanwhile.  Yes opens it; No leaves the drawing that was open.
TEST_F(CommandLine, DialogOnOpenHoldsTheOpeningUntilItsButtonIsPressed) {
    Settings s;
    s.faults.dialogDrawings = {"A3-1TO100.DWG"};
    start(s);
    for (const char* answer : {"いいえ(&N)", "はい(&Y)"}) {
        open("a3-1to100.dwg");
        const Dialog* q = dialog(DialogKind::DrawingInUse);
        ASSERT_NE(q, nullptr) << answer;
        EXPECT_TRUE(q->modal);
        EXPECT_TRUE(q->ownedByMain);
        EXPECT_EQ(q->title, "図面ファイルは使用中です");
        EXPECT_EQ(q->message, "a3-1to100.dwg は他のユーザーが使用中です。読み取り専用で開きますか?");
        EXPECT_EQ(engine->commandLine(), "");
        type("DIMSCALE\n");  // waits for the dialog
        EXPECT_TRUE(engine->pressButton(q->id, answer, now));
        EXPECT_EQ(dialog(DialogKind::DrawingInUse), nullptr);
        EXPECT_EQ(engine->commandLine(),
                  "DIMSCALE の新しい値を入力 <" +
                      std::string(std::string(answer) == "はい(&Y)" ? "100.0000" : "1.0000") + ">: ")
            << answer;
        type("\x1b");
    }
    // Another drawing opens without a question.
    open("a3-1to1.dwg");
    EXPECT_EQ(dialog(DialogKind::DrawingInUse), nullptr);
    EXPECT_EQ(engine->mainWindowTitle(), "AutoCAD LT 2004 - [a3-1to1.dwg]");
}

// A drawing AutoCAD dies or hangs on: the open starts as any other (the line in the history, busy
// for the open delay) and ends the program, or never finishes, in place of finishing.
TEST_F(CommandLine, ExitOrHangOnOpenInPlaceOfTheOpenFinishing) {
    for (bool hang : {false, true}) {
        for (int delay : {0, 300}) {
            SCOPED_TRACE(std::string(hang ? "HangOnOpen" : "ExitOnOpen") + " delay " + std::to_string(delay));
            Settings s;
            (hang ? s.faults.hangDrawings : s.faults.exitDrawings) = {"no-such.dwg", "A3-1TO100.DWG"};
            s.delays.openMs = delay;
            start(s);
            open("a3-1to1.dwg");  // another drawing opens as usual
            advance(delay);
            type("fileopen\n" + sample("no-such.dwg") + "\n");  // nothing to open: asked again
            EXPECT_EQ(engine->commandLine(), "開く図面のファイル名を入力 <.>: ");
            type(sample("a3-1to100.dwg") + "\n");
            EXPECT_EQ(lastLines(1)[0], "開く図面のファイル名を入力 <.>: " + sample("a3-1to100.dwg"));
            if (delay > 0) {
                EXPECT_FALSE(engine->ended());
                EXPECT_EQ(engine->takeHang(), std::nullopt);
                EXPECT_EQ(engine->commandLine(), "");
                advance(delay);
            }
            EXPECT_EQ(engine->endedByFault(), !hang);
            EXPECT_EQ(engine->ended(), !hang);
            EXPECT_EQ(engine->commandLine(), "");
            EXPECT_EQ(engine->nextEventMs(), std::nullopt);
            EXPECT_EQ(engine->mainWindowTitle(), "AutoCAD LT 2004 - [a3-1to1.dwg]") << "not opened";
            if (!hang) continue;
            EXPECT_EQ(engine->takeHang(), 0) << "for good";
            EXPECT_EQ(engine->takeHang(), std::nullopt) << "once";
            type(std::string("\x1b") + "FILEDIA\n");
            advance(600000);
            EXPECT_EQ(engine->commandLine(), "") << "busy for good";
            EXPECT_EQ(readLines(dir / "acadsim-input.log").back(), "\\eFILEDIA\\n") << "input is journaled";
        }
    }
}

TEST_F(CommandLine, OpeningAsksForMissingShapesThenFonts) {
    for (Generation g : {Generation::Acad2004, Generation::Acad2000}) {
        const bool half = g == Generation::Acad2000;
        Settings s;
        s.generation = g;
        start(s);
        open("missing-shape.dwg");
        EXPECT_EQ(engine->commandLine(), std::string(half ? "ｼｪｲﾌﾟ" : "シェイプ") +
                                             " ファイル nosuchshape.shx を読み込めません。ファイル名を入力 <>: ");
        type("\n");
        EXPECT_EQ(engine->mainWindowTitle(), fill("AutoCAD LT ", g) + (half ? "2000" : "2004") + " - [missing-shape.dwg]");

        const std::string style = half ? "文字ｽﾀｲﾙ" : "文字スタイル";
        type("fileopen\n" + sample("missing-font.dwg") + "\n");
        run({{"", style + " 注記 のフォント ファイル名を入力 <nosuchfont.shx>: ", {}},
             {"other.shx\n", style + " 注記 のフォント ファイル名を入力 <nosuchfont.shx>: ", {"無効な入力です。"}},
             {"bigfont.shx\n", style + " Title のフォント ファイル名を入力 <nosuchbig.shx>: ", {}},
             {"\n", "{P}", {style + " Title のフォント ファイル名を入力 <nosuchbig.shx>: "}}},
            g);
        EXPECT_EQ(engine->drawing().name(), "missing-font.dwg");

        // ESC at a font prompt leaves the drawing that was open.
        type("fileopen\n" + sample("missing-font.dwg") + "\n");
        type("\x1b");
        EXPECT_EQ(engine->drawing().name(), "missing-font.dwg");
        open("a3-1to1.dwg");
        type("fileopen\n" + sample("missing-font.dwg") + "\n\x1b");
        EXPECT_EQ(engine->drawing().name(), "a3-1to1.dwg");
        EXPECT_EQ(engine->commandLine(), fill("{P}", g));
    }
}

TEST_F(CommandLine, SaveasAsksBeforeReplacingAFile) {
    for (Generation g : {Generation::Acad2004, Generation::Acad2000}) {
        Settings s;
        s.generation = g;
        start(s);
        const std::string question = g == Generation::Acad2000 ? "上書きしますか? <N> " : "置き換えますか? <N> ";
        const std::string tmp = pathToUtf8(dir / "tmp.dwg");
        std::filesystem::remove(dir / "tmp.dwg");
        run({{"LIMMAX\n100,50\nsaveas\n",
              "ファイル形式を入力 [R14(LT98&LT97)/2000(LT2000)/2004(LT2004)/Standards(S)/DXF(DXF)/テンプレート(T)] <2004>: ", {}},
             {"\n", "図面名を入力 <" + pathToUtf8(dir / "Drawing1.dwg") + ">: ", {}},
             {tmp + "\n", "{P}", {}}},
            g);
        EXPECT_EQ(engine->mainWindowTitle().substr(engine->mainWindowTitle().size() - 9), "[tmp.dwg]");
        EXPECT_FALSE(engine->drawingChanged());
        ASSERT_TRUE(loadDrawing(dir / "tmp.dwg").has_value());
        EXPECT_EQ(loadDrawing(dir / "tmp.dwg")->limMax.x, 100);

        // Again over the existing file: the exact question, then no.
        run({{"LIMMAX\n200,50\nsaveas\n\n" + tmp + "\n", question, {"図面名を入力 <" + tmp + ">: " + tmp, "この名前の図面は既に存在します。"}},
             {"n\n", "{P}", {question + "n"}}},
            g);
        EXPECT_EQ(loadDrawing(dir / "tmp.dwg")->limMax.x, 100);
        run({{"saveas\n2000\n\n", question, {}}, {"Y\n", "{P}", {}}}, g);
        EXPECT_EQ(loadDrawing(dir / "tmp.dwg")->limMax.x, 200);
    }
}

TEST_F(CommandLine, SaveWritesTheDrawingUnderItsOwnNameWithoutAQuestion) {
    start();
    open("a3-1to1.dwg");
    const std::string path = sample("a3-1to1.dwg");
    type("LIMMAX\n841,594\nsave\n");
    EXPECT_EQ(engine->commandLine(), "図面名を入力 <" + path + ">: ");
    type("\n");
    EXPECT_EQ(engine->commandLine(), "コマンド: ");
    open("平面図.dwg");
    open("a3-1to1.dwg");
    EXPECT_EQ(engine->variable("LIMMAX"), "841.0000,594.0000");
    EXPECT_EQ(engine->drawing().entities.size(), loadDrawing(samplesDir() / "a3-1to1.dwg")->entities.size());

    // A .dxf is offered, and saved, as .dwg beside it.
    open("plain.dxf");
    type("save\n");
    EXPECT_EQ(engine->commandLine(), "図面名を入力 <" + sample("plain.dwg") + ">: ");
    type("\n");
    EXPECT_TRUE(fileExists(dir / "dwg" / "plain.dwg"));
    EXPECT_EQ(engine->drawing().name(), "plain.dwg");

    // A file that cannot be written is reported; the drawing keeps its name and its changes.
    const std::string nowhere = pathToUtf8(dir / "no-folder" / "x.dwg");
    type("DIMSCALE\n3\nsaveas\n\n" + nowhere + "\n");
    EXPECT_EQ(lastLines(1)[0], nowhere + " に書き込めません。");
    EXPECT_EQ(engine->commandLine(), "コマンド: ");
    EXPECT_EQ(engine->drawing().name(), "plain.dwg");
    EXPECT_TRUE(engine->drawingChanged());
}

TEST_F(CommandLine, QuitAsksOnlyWhenTheDrawingChanged) {
    start();
    type("FILEDIA\n0\nquit\n");  // FILEDIA is no drawing change
    EXPECT_TRUE(engine->ended());
    EXPECT_FALSE(engine->endedByFault());
    EXPECT_FALSE(engine->windowsExist());

    for (const char* button : {"キャンセル", "いいえ(&N)", "はい(&Y)"}) {
        start();
        open("a3-1to1.dwg");
        type("DIMSCALE\n20\nquit\n");
        ASSERT_EQ(engine->dialogs().size(), 1u);
        const Dialog d = engine->dialogs()[0];
        EXPECT_EQ(d.kind, DialogKind::QuitQuestion);
        EXPECT_EQ(d.title, "AutoCAD LT");
        EXPECT_EQ(d.message, "a3-1to1.dwg への変更を保存しますか?");
        EXPECT_EQ(d.buttons, (std::vector<std::string>{"はい(&Y)", "いいえ(&N)", "キャンセル"}));
        EXPECT_TRUE(d.ownedByMain);
        EXPECT_EQ(engine->commandLine(), "");
        EXPECT_FALSE(engine->pressButton(d.id, "NO", now));
        EXPECT_TRUE(engine->pressButton(d.id, button, now));
        const bool cancelled = std::string(button) == "キャンセル";
        EXPECT_EQ(engine->ended(), !cancelled) << button;
        EXPECT_EQ(loadDrawing(dir / "dwg" / "a3-1to1.dwg")->dimScale, std::string(button) == "はい(&Y)" ? 20 : 1);
        if (cancelled) {
            EXPECT_EQ(engine->commandLine(), "コマンド: ");
        }
    }
    Settings full;
    full.fullProduct = true;
    start(full);
    type("DIMSCALE\n2\nquit\n");
    EXPECT_EQ(engine->dialogs().at(0).title, "AutoCAD");
}

TEST_F(CommandLine, LayoutListingAndSettingInBothGenerations) {
    for (Generation g : {Generation::Acad2004, Generation::Acad2000}) {
        const bool half = g == Generation::Acad2000;
        const std::string name = half ? "ﾚｲｱｳﾄ名: " : "レイアウト名: ", block = half ? "  ﾌﾞﾛｯｸ名: " : "  ブロック名: ";
        Settings s;
        s.generation = g;
        start(s);
        open("三つのレイアウト.dwg");
        run({{"-layout\n",
              "{L} オプションを入力 [コピー(C)/削除(D)/新規作成(N)/テンプレート(T)/名前変更(R)/名前を付けて保存(SA)/設定(S)/一覧(?)] <設定>: ",
              {}},
             {"?\n", "{P}",
              {"アクティブ {L}: Model", name + "A3-1to1" + block + "*Paper_Space",
               name + "A3-1to100" + block + "*Paper_Space0", name + "配置図" + block + "*Paper_Space1"}},
             {"-LAYOUT\n\n", "現在に設定する{L}を入力 <Model>: ", {}},
             {"nowhere\n", "現在に設定する{L}を入力 <Model>: ", {"無効な入力です。"}},
             {"配置図\n", "{P}", {}},
             {"-layout\n?\n", "{P}", {"アクティブ {L}: 配置図", name + "A3-1to1" + block + "*Paper_Space0",
                                      name + "A3-1to100" + block + "*Paper_Space1", name + "配置図" + block + "*Paper_Space"}},
             {"_-layout\ns\nmodel\n", "{P}", {}}},
            g);
        EXPECT_TRUE(engine->drawing().modelCurrent);
    }
}

TEST_F(CommandLine, UnknownWordsAndVariablesAreToldApart) {
    start();
    for (const char* word : {"#SCALE", "-foo", "ｺﾏﾝﾄﾞ", "1=100"}) {
        type(std::string(word) + "\n");
        EXPECT_EQ(lastLines(1)[0], "不明なコマンド \"" + upperAscii(word) + "\"。 F1 キーを押してヘルプを参照してください。");
        EXPECT_EQ(engine->commandLine(), "コマンド: ");
    }
    type("BACKGROUNDPLOT\n0\nBACKGROUNDPLOT\n");
    EXPECT_EQ(engine->commandLine(), "BACKGROUNDPLOT の新しい値を入力 <0>: ");
}

TEST_F(CommandLine, InputJournalHasOneLinePerInput) {
    Settings s;
    s.journalDir = "logs";
    start(s);
    type("FILEDIA\n0\n");
    type("\x1b");
    type(pathToUtf8(dir / "a\\b") + "\t\n");
    type("図面\n");
    auto lines = readLines(dir / "logs" / "acadsim-input.log");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "FILEDIA\\n0\\n");
    EXPECT_EQ(lines[1], "\\e");
    EXPECT_EQ(lines[2], escapeInput(pathToUtf8(dir / "a\\b")) + "\\t\\n");
    EXPECT_EQ(lines[3], "図面\\n");
    EXPECT_EQ(engine->journal().inputPath(), dir / "logs" / "acadsim-input.log");
}

// Tests across restarts read the journals of every stand-in started in the folder.
TEST_F(CommandLine, JournalsGoOnAcrossRestarts) {
    for (int run = 1; run <= 2; ++run) {
        start();
        open("a3-1to1.dwg");
        type("-plot\ny\n\nLBP-A3 Printer\nA3\n" + std::string(11, '\n') + "\ny\n");
        EXPECT_EQ(engine->plots().size(), 1u) << "the engine's own list: this run's";
        EXPECT_EQ(readLines(dir / "acadsim-plots.jsonl").size(), static_cast<std::size_t>(run));
        EXPECT_EQ(readLines(dir / "acadsim-input.log").size(), static_cast<std::size_t>(2 * run));
    }
}

TEST_F(CommandLine, DelaysKeepTheCommandLineEmptyAndInputWaits) {
    Settings s;
    s.delays = {2000, 500, 300, 700};
    start(s);
    EXPECT_FALSE(engine->windowsExist());
    EXPECT_EQ(engine->commandLine(), "");
    EXPECT_EQ(engine->nextEventMs(), now + 2000);
    type("LIMMIN\n");  // no window yet: journaled, nothing else
    advance(2000);
    EXPECT_TRUE(engine->windowsExist());
    EXPECT_EQ(engine->commandLine(), "コマンド: ");
    EXPECT_EQ(engine->nextEventMs(), std::nullopt);

    open("a3-1to100.dwg");
    EXPECT_EQ(engine->commandLine(), "");
    EXPECT_EQ(engine->nextEventMs(), now + 500);
    const auto changes = engine->changeCount();
    type("LIMMAX\n");
    EXPECT_EQ(engine->commandLine(), "");
    advance(499);
    EXPECT_EQ(engine->commandLine(), "");
    advance(1);
    EXPECT_GT(engine->changeCount(), changes);
    EXPECT_EQ(engine->commandLine(), "LIMMAX の新しい値を入力 <42000.0000,29700.0000>: ");

    type("\x1bsave\n\nFILEDIA\n");
    EXPECT_EQ(engine->commandLine(), "");
    advance(300);
    EXPECT_EQ(engine->commandLine(), "FILEDIA の新しい値を入力 <0>: ");
    EXPECT_EQ(readLines(dir / "acadsim-input.log").size(), 4u);
}

TEST_F(CommandLine, ASlowVariableReplyKeepsTheCommandPromptAndWritesNoHistoryYet) {
    Settings s;
    s.delays.variableMs = 400;
    start(s);
    const std::size_t lines = engine->history().size();
    type("LIMMIN\n");
    EXPECT_EQ(engine->commandLine(), "コマンド: ");
    EXPECT_EQ(engine->history().size(), lines);
    type("\x1b");  // type-ahead: carried out after the reply
    advance(399);
    EXPECT_EQ(engine->commandLine(), "コマンド: ");
    advance(1);
    EXPECT_EQ(lastLines(2),
              (std::vector<std::string>{"コマンド: LIMMIN",
                                        "LIMMIN の新しい値を入力 <0.0000,0.0000>: *キャンセル*"}));
    // Commands are not delayed.
    type("limits\n");
    EXPECT_EQ(engine->commandLine(), "左下コーナーを指定 または [オン(ON)/オフ(OFF)] <0.0000,0.0000>: ");
}

TEST_F(CommandLine, FaultsAsTheSettingsAsk) {
    Settings s;
    s.faults.exitInCommand = 3;
    start(s);
    type("FILEDIA\n0\n\nCMDDIA\n0\nfileopen\n" + sample("a3-1to1.dwg") + "\n");
    EXPECT_TRUE(engine->ended());
    EXPECT_TRUE(engine->endedByFault());
    EXPECT_EQ(lastLines(1)[0], "コマンド: fileopen");
    EXPECT_EQ(engine->commandLine(), "");
    EXPECT_EQ(engine->nextEventMs(), std::nullopt);
    type("FILEDIA\n");
    EXPECT_EQ(readLines(dir / "acadsim-input.log").size(), 1u) << "nothing is received after the end";

    Settings h;
    h.faults.hangAtCommand = 2;
    h.faults.hangForMs = 500;
    start(h);
    type("FILEDIA\n0\n");
    EXPECT_EQ(engine->takeHang(), std::nullopt);
    type("CMDDIA\n");
    EXPECT_EQ(engine->takeHang(), 500);
    EXPECT_EQ(engine->takeHang(), std::nullopt) << "once";
    EXPECT_TRUE(engine->commandLine().starts_with("CMDDIA ")) << "the command is carried out";

    Settings w;
    w.faults.startWithoutWindows = true;
    w.delays.startupMs = 100;
    start(w);
    advance(10000);
    EXPECT_FALSE(engine->windowsExist());
    EXPECT_EQ(engine->nextEventMs(), std::nullopt);
    EXPECT_FALSE(engine->ended());

    Settings f;
    f.faults.noHistoryBox = true;
    f.faults.hungMainWindow = true;
    start(f);
    EXPECT_FALSE(engine->hasHistoryBox());
    EXPECT_TRUE(engine->mainWindowHung());
    EXPECT_EQ(engine->commandLine(), "コマンド: ");
}

}  // namespace
}  // namespace acadsim::test
