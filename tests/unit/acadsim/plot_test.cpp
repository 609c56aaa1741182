// The -plot conversation, the Save dialog of PDF and DWF devices, the plot journal and plot files.
#include <gtest/gtest.h>

#include "fixture.h"

namespace acadsim::test {
namespace {

struct Step {
    std::string answer;       // typed, "\n" added
    std::string nextPrompt;   // the command line afterwards
};

class Plot : public EngineFixture {
protected:
    void converse(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            type(s.answer + "\n");
            ASSERT_EQ(engine->commandLine(), s.nextPrompt) << "after answering " << s.answer;
        }
    }
    std::vector<std::string> plotJournal() const { return readLines(dir / "acadsim-plots.jsonl"); }
};

TEST_F(Plot, ModelPlotToAPdfFile) {
    start();
    open("a3-1to1.dwg");
    const std::string folder = pathToUtf8(dir / "dwg");
    type("-plot\n");
    EXPECT_EQ(engine->commandLine(), "詳細な印刷環境設定? [はい(Y)/いいえ(N)] <いいえ>: ");
    converse({
        {"y", "レイアウト名を入力 または [一覧(?)] <Model>: "},
        {"", "出力デバイス名を入力 または [一覧(?)] <なし>: "},
        {"", "出力デバイス名を入力 または [一覧(?)] <なし>: "},  // なし is no installed device
        {"dwg to pdf.pc3", "用紙サイズを入力 または [一覧(?)] <ISO full bleed A4 (297.00 x 210.00 mm)>: "},
        {"A3", "用紙サイズを入力 または [一覧(?)] <ISO full bleed A4 (297.00 x 210.00 mm)>: "},
        {"ISO full bleed A3 (420.00 x 297.00 mm)", "用紙単位を入力 [インチ(I)/ミリメートル(M)] <ミリメートル>: "},
        {"M", "図面の方向を入力 [縦(P)/横(L)] <横>: "},
        {"L", "上下を逆にして印刷しますか? [はい(Y)/いいえ(N)] <いいえ>: "},
        {"N", "印刷領域を入力 [表示画面(D)/オブジェクト範囲(E)/図面範囲(L)/ビュー(V)/窓(W)] <表示画面>: "},
        {"V", "印刷領域を入力 [表示画面(D)/オブジェクト範囲(E)/図面範囲(L)/ビュー(V)/窓(W)] <表示画面>: "},
        {"L", "印刷尺度を入力 (印刷 ミリメートル=作図単位) または [フィット(F)] <フィット>: "},
        {"1=1", "印刷オフセット(x,y)を入力 または [中心(C)] <0.00,0.00>: "},
        {"C", "印刷スタイルを使用して印刷しますか? [はい(Y)/いいえ(N)] <はい>: "},
        {"Y", "印刷スタイル テーブル名を入力 または [一覧(?)] ( . = なし) <なし>: "},
        {"ACAD.CTB", "線の太さを使用して印刷しますか? [はい(Y)/いいえ(N)] <はい>: "},
        {"Y", "隠線を処理しますか? [はい(Y)/いいえ(N)] <いいえ>: "},
        {"N", "ファイルに書き出しますか? [はい(Y)/いいえ(N)] <N>: "},
        {"Y", "ファイル名を入力 <" + folder + "\\a3-1to1-Model.plt>: "},
        {folder + "\\sheet", "ページ設定の変更を保存しますか [はい(Y)/いいえ(N)]? <N> "},
        {"N", "印刷を続けますか [はい(Y)/いいえ(N)] <Y>: "},
        {"Y", "コマンド: "},
    });
    const std::string file = pathToUtf8(dir / "dwg" / "sheet.pdf");
    EXPECT_EQ(plotJournal(), std::vector<std::string>{
        "{\"drawing\":\"" + escapeJson(sample("a3-1to1.dwg")) + "\",\"layout\":\"Model\",\"device\":\"DWG To PDF.pc3\","
        "\"paper\":\"ISO full bleed A3 (420.00 x 297.00 mm)\",\"units\":\"mm\",\"orientation\":\"landscape\","
        "\"area\":\"limits\",\"scale\":\"1:1\",\"offset\":\"center\",\"style\":\"acad.ctb\",\"file\":\"" +
        escapeJson(file) + "\"}"});
    std::string pdf = readText(dir / "dwg" / "sheet.pdf");
    EXPECT_EQ(pdf.substr(0, 8), "%PDF-1.4");
    EXPECT_NE(pdf.find("(Scale: 1:1)"), std::string::npos);
    EXPECT_NE(pdf.find("(Drawing: a3-1to1.dwg)"), std::string::npos);
    EXPECT_FALSE(engine->drawingChanged());
}

TEST_F(Plot, LayoutPlotShowsTheLayoutsOwnDefaults) {
    for (Generation g : {Generation::Acad2004, Generation::Acad2000}) {
        const std::string word = textsFor(g).layoutWord;
        Settings s;
        s.generation = g;
        start(s);
        std::filesystem::remove(dir / "dwg" / "three-layouts-A3-1to100.plt");
        open("three-layouts.dwg");
        type("-plot\ny\n");
        converse({
            {"a3-1to100", "出力デバイス名を入力 または [一覧(?)] <DWF6 ePlot.pc3>: "},
            {"", "用紙サイズを入力 または [一覧(?)] <ISO A3 (420.00 x 297.00 mm)>: "},
            {"", "用紙単位を入力 [インチ(I)/ミリメートル(M)] <ミリメートル>: "},
            {"", "図面の方向を入力 [縦(P)/横(L)] <横>: "},
            {"", "上下を逆にして印刷しますか? [はい(Y)/いいえ(N)] <いいえ>: "},
            {"", "印刷領域を入力 [表示画面(D)/オブジェクト範囲(E)/" + word + "(L)/ビュー(V)/窓(W)] <" + word + ">: "},
            {"W", "窓の左下コーナーを入力 <0.000000,0.000000>: "},
            {"", "窓の右上コーナーを入力 <0.000000,0.000000>: "},
            {"", "印刷尺度を入力 (印刷 ミリメートル=作図単位) または [フィット(F)] <1:100>: "},
            {"", "印刷オフセット(x,y)を入力 または [中心(C)] <0.00,0.00>: "},
            {"", "印刷スタイルを使用して印刷しますか? [はい(Y)/いいえ(N)] <はい>: "},
            {"", "印刷スタイル テーブル名を入力 または [一覧(?)] ( . = なし) <monochrome.ctb>: "},
            {"", "線の太さを使用して印刷しますか? [はい(Y)/いいえ(N)] <はい>: "},
            {"", "印刷尺度を使用して線の太さを尺度変更しますか? [はい(Y)/いいえ(N)] <いいえ>: "},
            {"", "ペーパー空間を最初に印刷しますか? [はい(Y)/いいえ(N)] <いいえ>: "},
            {"", "ペーパー空間のオブジェクトを隠線処理しますか? [はい(Y)/いいえ(N)] <いいえ>: "},
            {"", "ファイルに書き出しますか? [はい(Y)/いいえ(N)] <N>: "},
            {"y", "ファイル名を入力 <" + pathToUtf8(dir / "dwg") + "\\three-layouts-A3-1to100.plt>: "},
            {"", "ページ設定の変更を保存しますか [はい(Y)/いいえ(N)]? <N> "},
            {"", "印刷を続けますか [はい(Y)/いいえ(N)] <Y>: "},
            {"", textsFor(g).commandPrompt},
        });
        EXPECT_EQ(engine->drawing().currentLayout(), "A3-1to100");
        ASSERT_FALSE(engine->plots().empty());
        const PlotRecord& r = engine->plots().back();
        EXPECT_EQ(r.layout, "A3-1to100");
        EXPECT_EQ(r.area, "window 0,0 0,0");
        EXPECT_EQ(r.scale, "1:100");
        EXPECT_EQ(r.offset, "0,0");
        EXPECT_EQ(r.style, "monochrome.ctb");
        EXPECT_EQ(r.file, pathToUtf8(dir / "dwg" / "three-layouts-A3-1to100.plt"));
        std::string text = readText(dir / "dwg" / "three-layouts-A3-1to100.plt");
        EXPECT_NE(text.find("Scale: 1:100"), std::string::npos) << "a DWF device plots to a text description";

        // A fitted layout offers フィット, its own plot style none.
        type("-plot\ny\n配置図\n\n\n\n\n\n\n");
        EXPECT_EQ(engine->commandLine(), "印刷尺度を入力 (印刷 ミリメートル=作図単位) または [フィット(F)] <フィット>: ");
        type("\n\n\n");
        EXPECT_EQ(engine->commandLine(), "印刷スタイル テーブル名を入力 または [一覧(?)] ( . = なし) <なし>: ");
        type("\n\n\n\n\n\ny\n\n");
        EXPECT_EQ(engine->plots().back().scale, "fit");
        EXPECT_EQ(engine->plots().back().device, "LBP-A3 Printer");
        EXPECT_EQ(engine->plots().back().style, "なし");
        EXPECT_EQ(engine->plots().back().file, "");
        EXPECT_TRUE(engine->drawingChanged()) << "the page settings were saved";
        EXPECT_EQ(engine->commandLine(), textsFor(g).commandPrompt);
    }
}

TEST_F(Plot, ListsDevicesPapersAndStylesIntoTheHistory) {
    start();
    type("-plot\ny\n\n?\n");
    EXPECT_EQ(lastLines(4), (std::vector<std::string>{"使用可能な印刷デバイス:", "  \"DWG To PDF.pc3\"",
                                                      "  \"DWF6 ePlot.pc3\"", "  \"LBP-A3 Printer\""}));
    EXPECT_EQ(engine->commandLine(), "出力デバイス名を入力 または [一覧(?)] <なし>: ");
    // What paper acquisition does: device, "?", then the history through the clipboard.
    type("LBP-A3 Printer\n?\n");
    const std::string history = engine->historyText();
    const std::string papers = "\r\n使用可能な用紙サイズ:\r\nA4\r\nA3\r\nB4";
    EXPECT_EQ(history.substr(history.size() - papers.size()), papers);
    EXPECT_EQ(engine->commandLine(), "用紙サイズを入力 または [一覧(?)] <A4>: ");
    type("\x1b");
    EXPECT_EQ(engine->commandLine(), "コマンド: ");
    EXPECT_EQ(lastLines(1)[0], "用紙サイズを入力 または [一覧(?)] <A4>: *キャンセル*");
    // A refused device name shows the device prompt again ("出力デバ").
    type("-plot\ny\n\nNo Such Plotter\n");
    EXPECT_EQ(lastLines(1)[0], "無効な入力です。");
    EXPECT_NE(engine->commandLine().find("出力デバ"), std::string::npos);
    // So do a paper the device does not offer and a plot style table that does not exist.
    type("LBP-A3 Printer\nA0\n");
    EXPECT_EQ(lastLines(1)[0], "無効な入力です。");
    EXPECT_EQ(engine->commandLine(), "用紙サイズを入力 または [一覧(?)] <A4>: ");
    type("A3\n" + std::string(7, '\n') + "no-such.ctb\n");
    EXPECT_EQ(lastLines(1)[0], "無効な入力です。");
    EXPECT_EQ(engine->commandLine(), "印刷スタイル テーブル名を入力 または [一覧(?)] ( . = なし) <なし>: ");
}

TEST_F(Plot, MissingSettingsOfTheDrawingRepeatTheirPrompt) {
    start();
    open("unknown-device.dwg");
    type("-plot\ny\n\n\n");
    EXPECT_EQ(engine->commandLine(), "出力デバイス名を入力 または [一覧(?)] <HP DesignJet 9999.pc3>: ");
    type("\x1b-layout\ns\nLayout1\n-plot\ny\n\nLBP-A3 Printer\n\n");
    // The layout's paper is not offered by this device.
    EXPECT_EQ(engine->commandLine(), "用紙サイズを入力 または [一覧(?)] <ISO full bleed A3 (420.00 x 297.00 mm)>: ");
    type("\x1b-plot\ny\n\n\n\n\n\n\n\n\n\n\n");
    EXPECT_EQ(engine->commandLine(), "印刷スタイル テーブル名を入力 または [一覧(?)] ( . = なし) <missing-style.ctb>: ");
    type("\n");
    EXPECT_EQ(engine->commandLine(), "印刷スタイル テーブル名を入力 または [一覧(?)] ( . = なし) <missing-style.ctb>: ");
    type(".\n");
    EXPECT_EQ(engine->commandLine(), "線の太さを使用して印刷しますか? [はい(Y)/いいえ(N)] <はい>: ");
}

TEST_F(Plot, PlotToAnExistingFileAsksFirst) {
    start();
    open("a3-1to1.dwg");
    writeFileBytes(dir / "dwg" / "old.plt", "old");
    type("-plot\ny\n\nLBP-A3 Printer\nA3\n\n\n\n\n\n\n\n\n\n\ny\nold.plt\n");
    EXPECT_EQ(engine->commandLine(), "ファイルは既に存在します。上書きしますか? [はい(Y)/いいえ(N)] <N>: ");
    type("\n");
    EXPECT_EQ(engine->commandLine().rfind("ファイル名を入力 <", 0), 0u);
    type("old\ny\n\n\n");
    EXPECT_EQ(engine->commandLine(), "コマンド: ");
    EXPECT_NE(readText(dir / "dwg" / "old.plt").find("acadsim plot"), std::string::npos);
    EXPECT_EQ(engine->plots().back().paper, "A3");
    EXPECT_EQ(engine->plots().back().area, "display");
    EXPECT_EQ(engine->plots().back().scale, "fit");

    // A plot file that cannot be written: a message, and no plot in the journal.
    const std::string nowhere = pathToUtf8(dir / "no-folder" / "x.plt");
    type("-plot\ny\n\nLBP-A3 Printer\nA3\n\n\n\n\n\n\n\n\n\n\ny\n" + nowhere + "\n\n\n");
    EXPECT_EQ(lastLines(1)[0], nowhere + " に書き込めません。");
    EXPECT_EQ(engine->plots().size(), 1u);
    EXPECT_EQ(plotJournal().size(), 1u);
}

TEST_F(Plot, PdfDeviceAsksForTheFileInASaveDialog) {
    Settings s;
    s.saveDialogCombo = ComboMode::Alternate;
    s.delays.plotMs = 400;
    start(s);
    open("three-layouts.dwg");
    const std::string plot = "-plot\ny\nA3-1to1\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n";
    type(plot + "FILEDIA\n");

    ASSERT_EQ(engine->dialogs().size(), 1u);
    Dialog save = engine->dialogs()[0];
    EXPECT_EQ(save.kind, DialogKind::SaveAs);
    EXPECT_EQ(save.title, "名前を付けて保存");
    EXPECT_EQ(save.buttons, (std::vector<std::string>{"保存(&S)", "キャンセル"}));
    EXPECT_FALSE(save.ownedByMain);
    EXPECT_TRUE(save.hasFileName);
    EXPECT_FALSE(save.fileNameInCombo);
    EXPECT_EQ(save.fileName, "three-layouts-A3-1to1.pdf");
    EXPECT_EQ(engine->commandLine(), "") << "AutoCAD is busy while the dialog is open";
    EXPECT_TRUE(engine->plots().empty());

    const std::string base = pathToUtf8(dir / "dwg" / "three-layouts_A3-1to1");
    EXPECT_TRUE(engine->setFileName(save.id, base));
    EXPECT_TRUE(engine->pressButton(save.id, "保存(&S)", now));
    EXPECT_TRUE(engine->dialogs().empty());
    EXPECT_EQ(engine->commandLine(), "");
    EXPECT_EQ(engine->nextEventMs(), now + 400);
    advance(400);
    EXPECT_EQ(engine->commandLine(), "FILEDIA の新しい値を入力 <0>: ") << "type-ahead runs after the plot";
    ASSERT_EQ(engine->plots().size(), 1u);
    EXPECT_EQ(engine->plots()[0].file, base + ".pdf");
    EXPECT_EQ(readText(dir / "dwg" / "three-layouts_A3-1to1.pdf").substr(0, 5), "%PDF-");

    // The same name again: the overwrite question, No, then Yes.
    type("\x1b" + plot);
    ASSERT_EQ(engine->dialogs().size(), 1u);
    save = engine->dialogs()[0];
    EXPECT_TRUE(save.fileNameInCombo) << "every second dialog has its field in a combo box";
    engine->setFileName(save.id, base + ".pdf");
    engine->pressButton(save.id, "保存(&S)", now);
    ASSERT_EQ(engine->dialogs().size(), 2u);
    Dialog question = engine->dialogs()[1];
    EXPECT_EQ(question.kind, DialogKind::OverwriteQuestion);
    EXPECT_EQ(question.title, "名前を付けて保存");
    EXPECT_EQ(question.message, base + ".pdf は既に存在します。上書きしますか?");
    EXPECT_EQ(question.buttons, (std::vector<std::string>{"はい(&Y)", "いいえ(&N)"}));
    EXPECT_FALSE(engine->pressButton(save.id, "キャンセル", now)) << "the Save dialog waits under the question";
    EXPECT_TRUE(engine->pressButton(question.id, "いいえ(&N)", now));
    ASSERT_EQ(engine->dialogs().size(), 1u);
    engine->pressButton(save.id, "保存(&S)", now);
    question = engine->dialogs().at(1);
    engine->pressButton(question.id, "はい(&Y)", now);
    EXPECT_TRUE(engine->dialogs().empty());
    advance(400);
    EXPECT_EQ(engine->plots().size(), 2u);

    // Cancel: no plot.
    type(plot);
    engine->pressButton(engine->dialogs().at(0).id, "キャンセル", now);
    EXPECT_EQ(engine->commandLine(), "コマンド: ");
    EXPECT_EQ(engine->plots().size(), 2u);
    EXPECT_EQ(plotJournal().size(), 2u);
}

// A device whose plot cannot be written: after the plot delay a line of failure and the command
// prompt; no Save dialog, no file and no record.  Other devices plot.
TEST_F(Plot, FailingDeviceLeavesALineOfFailureAndNoRecord) {
    Settings s;
    s.faults.failingDevices = {"dwg to pdf.pc3", "LBP-A3 Printer"};
    s.delays.plotMs = 400;
    start(s);
    open("a3-1to1.dwg");
    struct Case {
        const char *device, *paper, *toFile;
    } cases[] = {
        {"DWG To PDF.pc3", "ISO full bleed A3 (420.00 x 297.00 mm)", "\n"},  // would ask in a Save dialog
        {"LBP-A3 Printer", "A3", "\n"},
        {"LBP-A3 Printer", "A3", "y\nfailed.plt\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.toFile);
        type("-plot\ny\n\n" + std::string(c.device) + "\n" + c.paper + "\n" + std::string(10, '\n') +
             c.toFile + "\n");
        ASSERT_EQ(engine->commandLine(), "印刷を続けますか [はい(Y)/いいえ(N)] <Y>: ");
        type("y\n");
        EXPECT_TRUE(engine->dialogs().empty());
        EXPECT_EQ(engine->commandLine(), "") << "busy for the plot delay";
        advance(400);
        EXPECT_EQ(lastLines(2), (std::vector<std::string>{"印刷を続けますか [はい(Y)/いいえ(N)] <Y>: y",
                                                          "印刷に失敗しました。"}));
        EXPECT_EQ(engine->commandLine(), "コマンド: ");
    }
    EXPECT_TRUE(engine->plots().empty());
    EXPECT_TRUE(plotJournal().empty());
    EXPECT_FALSE(fileExists(dir / "dwg" / "failed.plt"));

    type("-plot\ny\n\nDWF6 ePlot.pc3\nISO A3 (420.00 x 297.00 mm)\n" + std::string(10, '\n') +
         "y\nfine\n\ny\n");
    advance(400);
    EXPECT_EQ(plotJournal().size(), 1u);
    EXPECT_TRUE(fileExists(dir / "dwg" / "fine.dwf"));
}

TEST_F(Plot, PageSetupSavedIntoTheLayoutAndTheDrawing) {
    start();
    open("a3-1to1.dwg");
    type("-plot\ny\n\nDWG To PDF.pc3\nISO full bleed A2 (594.00 x 420.00 mm)\n\n\n\n\n1:50\n\n\nacad.ctb\n\n\n\ny\nn\n");
    EXPECT_EQ(engine->commandLine(), "コマンド: ");
    EXPECT_TRUE(engine->plots().empty());
    EXPECT_TRUE(engine->drawingChanged());
    type("save\n\n");
    const Drawing d = *loadDrawing(dir / "dwg" / "a3-1to1.dwg");
    EXPECT_EQ(d.model().plot.device, "DWG To PDF.pc3");
    EXPECT_EQ(d.model().plot.paper, "ISO full bleed A2 (594.00 x 420.00 mm)");
    EXPECT_EQ(d.model().plot.styleTable, "acad.ctb");
    EXPECT_EQ(d.model().plot.drawingUnits, 50);
    type("-plot\ny\n\n");
    EXPECT_EQ(engine->commandLine(), "出力デバイス名を入力 または [一覧(?)] <DWG To PDF.pc3>: ");
}

TEST_F(Plot, SheetPlacesTheDrawingAtThePlottedScale) {
    Drawing d = *loadDrawing(samplesDir() / "a3-1to100.dwg");
    Paper a3 = paperFromName("ISO A3 (420.00 x 297.00 mm)");
    PlotChoice c;
    c.area = PlotArea::Limits;
    c.fit = false;
    c.scaleDrawing = 100;
    PlotSheet sheet = makeSheet(d, c, a3);
    EXPECT_EQ(sheet.widthMm, 420);
    EXPECT_EQ(sheet.heightMm, 297);
    XY top = sheet.toSheet({42000, 29700});
    EXPECT_NEAR(top.x, 420, 1e-9);
    EXPECT_NEAR(top.y, 297, 1e-9);

    c.portrait = true;
    c.fit = true;
    c.center = true;
    sheet = makeSheet(d, c, a3);
    EXPECT_EQ(sheet.widthMm, 297);
    XY low = sheet.toSheet({0, 0}), high = sheet.toSheet({42000, 29700});
    EXPECT_NEAR(low.x, 0, 1e-9);
    EXPECT_NEAR(high.x, 297, 1e-9);
    EXPECT_NEAR(low.y + high.y, 420, 1e-9) << "centred";

    c.upsideDown = true;
    EXPECT_NEAR(makeSheet(d, c, a3).toSheet({0, 0}).x, 297, 1e-9);
}

TEST_F(Plot, PdfCrossReferenceOffsetsPointAtTheirObjects) {
    Drawing d = *loadDrawing(samplesDir() / "three-layouts.dwg");
    PlotChoice c;
    c.layout = "配置図";
    PlotSheet sheet = makeSheet(d, c, paperFromName("A3"));
    sheet.labels = {"Drawing: 三つ(x).dwg", "Scale: fit"};
    std::string pdf = renderPdf(sheet, "三つ - 配置図");
    std::size_t startxref = pdf.rfind("startxref\n");
    ASSERT_NE(startxref, std::string::npos);
    std::size_t xref = std::stoul(pdf.substr(startxref + 10));
    ASSERT_EQ(pdf.substr(xref, 5), "xref\n");
    std::size_t entry = pdf.find('\n', pdf.find('\n', xref + 5) + 1) + 1;  // after "0 7" and the free entry
    for (int obj = 1; obj <= 6; ++obj, entry += 20) {
        std::size_t offset = std::stoul(pdf.substr(entry, 10));
        EXPECT_EQ(pdf.substr(offset, std::to_string(obj).size() + 6), std::to_string(obj) + " 0 obj") << obj;
    }
    EXPECT_NE(pdf.find("(Drawing: \\\\u4E09\\\\u3064\\(x\\).dwg) Tj"), std::string::npos);
    EXPECT_NE(pdf.find("/Title <FEFF4E0930640020002D0020914D7F6E56F3>"), std::string::npos);
}

}  // namespace
}  // namespace acadsim::test
