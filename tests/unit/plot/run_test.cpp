// Whole batch runs with the shipped profiles against acadsim: what AutoCAD was sent (the input
// journal), what it plotted (the plot journal), the messages, the progress window, and AutoCAD's
// dialog settings given back at the end in every case.
#include "fixture.h"

#include "base/utf8.h"

#include <algorithm>
#include <fstream>

#include "acad/texts.h"
#include "base/cp932.h"
#include "store/owed_dialogs.h"

namespace plot::test {
namespace {

const std::string kEsc = "\x1b";

class Run : public PlotTest {
protected:
    // The conversation of the shipped model macro of button No.1 (A3 printer, centred).
    std::vector<std::string> modelMacro(const std::string& scale, const std::string& area = "E\n") const {
        return {"-plot\n",    "y\n", "\n",  "LBP-A3 Printer\n", "A3\n", "M\n", "L\n", "N\n", area,
                scale + "\n", "C\n", "Y\n", "monochrome.ctb\n", "Y\n",  "N\n", "n\n", "n\n", "Y\n"};
    }
    static std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> out;
        for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    }
    static const std::vector<std::string>& dialogsOff() {
        static const std::vector<std::string> v{"FILEDIA\n", "0\n",           "CMDDIA\n",
                                                "0\n",       "PROXYNOTICE\n", "0\n"};
        return v;
    }
    static const std::vector<std::string>& restore() {
        static const std::vector<std::string> v{"FILEDIA\n", "1\n",           "CMDDIA\n",
                                                "1\n",       "PROXYNOTICE\n", "1\n"};
        return v;
    }
    // Position of `needle` in `hay` from `from` on; npos when absent.
    static std::size_t find(const std::vector<std::string>& hay, const std::string& needle,
                            std::size_t from = 0) {
        auto it = std::find(hay.begin() + static_cast<std::ptrdiff_t>(std::min(from, hay.size())), hay.end(),
                            needle);
        return it == hay.end() ? std::string::npos : static_cast<std::size_t>(it - hay.begin());
    }
    std::size_t count(const std::string& typed, std::size_t mark) const {
        auto in = inputsFrom(mark);
        return static_cast<std::size_t>(std::count(in.begin(), in.end(), acadsim::escapeInput(typed)));
    }
};

TEST_F(Run, ModelDrawingGetsTheWholeConversationInOrder) {
    Ploter& p = start(1);
    PlotRunOptions o = options({sample("a3-1to1.dwg")});
    o.modelScalePrint = true;
    o.scaleWarning = true;
    std::size_t mark = inputs().size();
    p.RunBatch(o);

    std::string tmp = tmpDrawing();
    EXPECT_EQ(inputsFrom(mark), journaled(concat({dialogsOff(),
                                                  {"saveas\n", "\n", tmp + "\n"},
                                                  {"fileopen\n", sample("a3-1to1.dwg") + "\n"},
                                                  {"LIMMIN\n", kEsc, "LIMMAX\n", kEsc},
                                                  modelMacro("1=1"),
                                                  {"saveas\n", "\n", tmp + "\n", "y\n"},
                                                  restore()})));
    ASSERT_EQ(plots().size(), 1u);
    const acadsim::PlotRecord& r = plots()[0];
    EXPECT_EQ(r.drawing, sample("a3-1to1.dwg"));
    EXPECT_EQ(r.layout, "Model");
    EXPECT_EQ(r.device, "LBP-A3 Printer");
    EXPECT_EQ(r.paper, "A3");
    EXPECT_EQ(r.orientation, "landscape");
    EXPECT_EQ(r.area, "extents");
    EXPECT_EQ(r.scale, "1:1");
    EXPECT_EQ(r.offset, "center");
    EXPECT_EQ(r.style, "monochrome.ctb");
    EXPECT_EQ(r.file, "");

    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "   印刷が終わりました      ");
    EXPECT_EQ(boxes.shown()[0].caption, "Dravex メッセージ");
    EXPECT_EQ(boxes.shown()[0].owner, desk::kNullWindow) << "the closing message is the application's";
    EXPECT_EQ(windows.record().minimum, 0);
    EXPECT_EQ(windows.record().maximum, 1);
    EXPECT_EQ(windows.record().positions, (std::vector<int>{0, 1}));
    EXPECT_EQ(windows.record().settingsFile, dir / "dravex20.ini");
    EXPECT_TRUE(fs::exists(dir / "tmp.dwg"));
    expectRestored(o);
    EXPECT_TRUE(acad->running()) << "close AutoCAD off";
}

TEST_F(Run, PrintModeZeroPlotsModelOrTheCurrentLayoutAndCloseAutoCADQuits) {
    Ploter& p = start(1);
    PlotRunOptions o = options({sample("a3-1to100.dwg"), sample("layout-current.dwg")});
    o.modelScalePrint = true;
    o.closeAcad = true;
    o.dialogs.fileDia = 0;  // restored as given, not as found
    p.RunBatch(o);

    ASSERT_EQ(plottedLayouts(),
              (std::vector<std::string>{"a3-1to100.dwg|Model", "layout-current.dwg|Sheet2"}));
    EXPECT_EQ(plots()[0].scale, "1:100");
    // The layout keeps its own plot area and scale; centred, but AutoCAD offered the layout itself
    // as the area, so the offset prompt gets Enter and not "C".
    EXPECT_EQ(plots()[1].area, "layout");
    EXPECT_EQ(plots()[1].scale, "1:1");
    EXPECT_EQ(plots()[1].offset, "0,0");
    EXPECT_EQ(plots()[1].paper, "A3");
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"   印刷が終わりました      "}));
    EXPECT_FALSE(acad->running()) << "AutoCAD was quit";
    EXPECT_FALSE(p.IsAttached());
    EXPECT_EQ(acad->engine().variable("FILEDIA"), "0");
}

TEST_F(Run, AllLayoutsAreReadFromTheListingAndPlottedInTheOrderOfTheFileSort) {
    struct Case {
        store::FileSort fileSort;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {store::FileSort::Ascending, {"A3-1to1", "A3-1to100", "配置図"}},
        {store::FileSort::Descending, {"配置図", "A3-1to100", "A3-1to1"}},
        {store::FileSort::AsListed, {"配置図", "A3-1to100", "A3-1to1"}},
    };
    Ploter& p = start(1);
    // The listing borrows the clipboard; the user's text comes back.
    desk.setClipboardText("利用者のメモ");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fileSort));
        std::size_t mark = inputs().size(), plotsBefore = plots().size();
        PlotRunOptions o = options({sample("three-layouts.dwg")});
        o.printMode = store::PrintMode::AllLayouts;
        o.fileSort = c.fileSort;
        RunState run = p.RunBatch(o);

        EXPECT_EQ(run.layoutList, c.order);
        std::vector<std::string> plotted;
        for (std::size_t i = plotsBefore; i < plots().size(); ++i) plotted.push_back(plots()[i].layout);
        EXPECT_EQ(plotted, c.order);
        std::vector<std::string> in = inputsFrom(mark);
        // No LIMMIN question: print mode 1 asks AutoCAD nothing before the listing.
        EXPECT_EQ(find(in, "LIMMIN\\n"), std::string::npos);
        std::size_t listing = find(in, "?\\n");
        ASSERT_NE(listing, std::string::npos);
        EXPECT_EQ(in[listing - 1], "-Layout\\n");
        std::size_t at = listing;
        for (const std::string& layout : c.order) {
            at = find(in, "-Layout\\n", at + 1);
            ASSERT_NE(at, std::string::npos);
            EXPECT_EQ(in[at + 1], "S\\n");
            EXPECT_EQ(in[at + 2], acadsim::escapeInput(layout + "\n"));
            EXPECT_EQ(in[at + 3], "-plot\\n");
            EXPECT_EQ(in[at + 5], acadsim::escapeInput(layout + "\n")) << "#OUTPUTLAYOUT";
        }
        expectRestored(o);
    }
    EXPECT_EQ(desk.clipboardText(), "利用者のメモ");
}

TEST_F(Run, ModifySaveSavesEachPlottedDrawingUnderItsOwnName) {
    Ploter& p = start(1);
    PlotRunOptions o = options({sample("a3-1to1.dwg"), sample("a3-1to100.dwg")});
    o.modifySave = true;
    std::size_t mark = inputs().size();
    p.RunBatch(o);

    std::vector<std::string> in = inputsFrom(mark);
    std::string tmp = acadsim::escapeInput(tmpDrawing() + "\n");
    std::size_t firstOpen = find(in, "fileopen\\n"), secondOpen = find(in, "fileopen\\n", firstOpen + 1);
    ASSERT_NE(secondOpen, std::string::npos);
    // The temporary drawing first; then "save" of the drawing just plotted before the next one and
    // at the end.
    EXPECT_EQ(std::vector<std::string>(in.begin() + 6, in.begin() + 9),
              journaled({"saveas\n", "\n", tmpDrawing() + "\n"}));
    EXPECT_EQ(std::vector<std::string>(in.begin() + static_cast<std::ptrdiff_t>(secondOpen) - 2,
                                       in.begin() + static_cast<std::ptrdiff_t>(secondOpen)),
              journaled({"save\n", "\n"}));
    EXPECT_EQ(count("saveas\n", mark), 1u);
    EXPECT_EQ(std::vector<std::string>(in.end() - 8, in.end() - 6), journaled({"save\n", "\n"}));
    EXPECT_EQ(count("y\n", mark), 4u) << "detailed plot and #MODIFYSAVE, twice";
    EXPECT_EQ(plots().size(), 2u);
    // The page setup went into both drawings.
    for (const char* name : {"a3-1to1.dwg", "a3-1to100.dwg"})
        EXPECT_NE(base::readFileBytes(dir / "dwg" / name).value_or("").find("LBP-A3 Printer"),
                  std::string::npos)
            << name;
    expectRestored(o);
}

TEST_F(Run, StopInsideTheMacroSendsNoFurtherLineThenEscAndTheSettings) {
    Ploter& p = start(1);
    PlotRunOptions o = options({sample("a3-1to1.dwg"), sample("a3-1to100.dwg")});
    o.dynStop = true;
    acad->type("DYNMODE\n3\n");
    std::size_t mark = inputs().size();
    auto areaSent = [&] { return count("E\n", mark) > 0; };
    windows.pressStopWhen(areaSent);
    windows.pressStopWhen(areaSent);  // a second press changes nothing
    p.RunBatch(o);

    std::vector<std::string> in = inputsFrom(mark);
    std::size_t area = find(in, "E\\n");
    ASSERT_NE(area, std::string::npos);
    EXPECT_EQ(std::vector<std::string>(in.begin() + static_cast<std::ptrdiff_t>(area), in.end()),
              journaled(concat({{"E\n", kEsc, "DYNMODE\n", "3\n"}, restore()})));
    EXPECT_EQ(count("saveas\n", mark), 1u) << "no save after the stop";
    EXPECT_EQ(std::vector<std::string>(in.begin() + 6, in.begin() + 10),
              journaled({"DYNMODE\n", kEsc, "DYNMODE\n", "0\n"}));
    EXPECT_TRUE(plots().empty());
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"   印刷を中止しました      "}));
    EXPECT_EQ(windows.record().stopPresses, 2);
    EXPECT_EQ(windows.record().positions, (std::vector<int>{0}));
    EXPECT_EQ(acad->engine().variable("DYNMODE"), "3");
    expectRestored(o);
}

TEST_F(Run, StopBetweenDrawingsEndsTheLoopAndStillLeavesTheLastDrawing) {
    acadsim::Settings slowSave;
    slowSave.delays.saveMs = 500;
    Ploter& p = start(1, slowSave);
    p.SetPageStop(true);
    PlotRunOptions o = options({sample("a3-1to1.dwg"), sample("a3-1to100.dwg")});
    // The press reaches the run just before the pause message after the first drawing.
    boxes.onShow([&](const desk::ShownBox& b) {
        if (b.text != kNextSheetText) return;
        desk.clickButton(windows.current()->stopButton());
        desk.processMessages();
    });
    std::size_t mark = inputs().size();
    p.RunBatch(o);

    EXPECT_EQ(plottedLayouts(), (std::vector<std::string>{"a3-1to1.dwg|Model"}));
    EXPECT_EQ(count("fileopen\n", mark), 1u);
    // The loop ended by itself at its top: the current drawing is saved as the temporary one, and
    // AutoCAD still gets ESC, since the run was stopped.
    std::vector<std::string> in = inputsFrom(mark);
    EXPECT_EQ(std::vector<std::string>(in.end() - 11, in.end()),
              journaled(concat({{"saveas\n", "\n", tmpDrawing() + "\n", "y\n", kEsc}, restore()})));
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{kNextSheetText, "   印刷を中止しました      "}));
    // The save was awaited although the stop button had been pressed: ESC came after it.
    std::vector<std::int64_t> at;
    for (const desk::LoggedMessage& m : desk.messageLog())
        if (m.msg == desk::kWmCopyData && m.to == acad->mainWindow()) at.push_back(m.atMs);
    ASSERT_GE(at.size(), 7u);
    EXPECT_GE(at[at.size() - 7] - at[at.size() - 8], 500) << "from the overwrite answer to ESC";
    expectRestored(o);
}

TEST_F(Run, WithModifySaveAStopInsideTheMacroSavesNoDrawing) {
    Ploter& p = start(1);
    PlotRunOptions o = options({sample("a3-1to1.dwg"), sample("a3-1to100.dwg")});
    o.modifySave = true;
    const std::string second = base::readFileBytes(dir / "dwg" / "a3-1to100.dwg").value_or("");
    std::size_t mark = inputs().size();
    // The stop comes in the second drawing, once AutoCAD has taken its changed page setup.
    windows.pressStopWhen([&] { return count("y\n", mark) == 4; });
    p.RunBatch(o);

    std::vector<std::string> in = inputsFrom(mark);
    auto last = std::find(in.rbegin(), in.rend(), "y\\n");
    ASSERT_NE(last, in.rend());
    EXPECT_EQ(std::vector<std::string>(last.base() - 1, in.end()),
              journaled(concat({{"y\n", kEsc}, restore()})));
    EXPECT_EQ(count("save\n", mark), 1u) << "only the first drawing, before the second was opened";
    EXPECT_EQ(count("saveas\n", mark), 1u) << "only the empty drawing at the start";
    EXPECT_EQ(base::readFileBytes(dir / "dwg" / "a3-1to100.dwg").value_or(""), second)
        << "the drawing as it was";
    EXPECT_EQ(plottedLayouts(), (std::vector<std::string>{"a3-1to1.dwg|Model"}));
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"   印刷を中止しました      "}));
    expectRestored(o);
}

TEST_F(Run, WithModifySaveALoopStoppedAtItsTopStillSavesTheLastDrawing) {
    Ploter& p = start(1);
    p.SetPageStop(true);
    PlotRunOptions o = options({sample("a3-1to1.dwg"), sample("a3-1to100.dwg")});
    o.modifySave = true;
    const std::string second = base::readFileBytes(dir / "dwg" / "a3-1to100.dwg").value_or("");
    // The press reaches the run at the pause message after the first drawing.
    boxes.onShow([&](const desk::ShownBox& b) {
        if (b.text != kNextSheetText) return;
        desk.clickButton(windows.current()->stopButton());
        desk.processMessages();
    });
    std::size_t mark = inputs().size();
    p.RunBatch(o);

    EXPECT_EQ(plottedLayouts(), (std::vector<std::string>{"a3-1to1.dwg|Model"}));
    EXPECT_EQ(count("fileopen\n", mark), 1u);
    // The drawing just plotted is saved under its own name; then ESC, since the run was stopped.
    std::vector<std::string> in = inputsFrom(mark);
    ASSERT_GE(in.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(in.end() - 9, in.end()),
              journaled(concat({{"save\n", "\n", kEsc}, restore()})));
    EXPECT_EQ(count("saveas\n", mark), 1u) << "only the empty drawing at the start";
    std::string plotted = base::readFileBytes(dir / "dwg" / "a3-1to1.dwg").value_or("");
    EXPECT_NE(plotted.find("LBP-A3 Printer"), std::string::npos) << "the page setup saved";
    EXPECT_EQ(base::readFileBytes(dir / "dwg" / "a3-1to100.dwg").value_or(""), second);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{kNextSheetText, "   印刷を中止しました      "}));
    expectRestored(o);
}

TEST_F(Run, ALoopStoppedAtItsTopGivesUpOnALastSaveThatNeverEnds) {
    // AutoCAD busy over the last save far longer than the run waits at its end.
    const int kSaveMs = 10 * 60 * 1000;
    for (bool modifySave : {false, true}) {
        SCOPED_TRACE(modifySave ? "saved under its own name" : "saved as the temporary drawing");
        acadsim::Settings slowSave;
        slowSave.delays.saveMs = kSaveMs;
        Ploter& p = start(1, slowSave);
        p.SetPageStop(true);
        PlotRunOptions o = options({sample("a3-1to1.dwg"), sample("a3-1to100.dwg")});
        o.modifySave = modifySave;
        boxes.clear();
        std::int64_t stoppedAt = -1;
        boxes.onShow([&](const desk::ShownBox& b) {
            if (b.text != kNextSheetText) return;
            stoppedAt = desk.nowMs();
            desk.clickButton(windows.current()->stopButton());
            desk.processMessages();
        });
        p.RunBatch(o);

        ASSERT_GE(stoppedAt, 0);
        const std::int64_t waited = desk.nowMs() - stoppedAt;
        EXPECT_GE(waited, kEndWaitMs) << "the save was given time";
        EXPECT_LT(waited, kSaveMs) << "the run waited for the save to end";
        EXPECT_EQ(boxTexts(), (std::vector<std::string>{kNextSheetText, kRunStoppedText}));
        EXPECT_TRUE(windows.record().closed);
        // Once AutoCAD is free it takes the settings typed ahead.
        desk.sleep(kSaveMs);
        expectRestored(o);
    }
}

TEST_F(Run, PrintModeOnePassesOverADrawingWhoseListingNamesNoLayout) {
    // Model space only: "-Layout ?" lists no layout.
    std::ofstream(dir / "dwg" / "model-only.dwg", std::ios::binary)
        << "0\nSECTION\n2\nOBJECTS\n0\nLAYOUT\n100\nAcDbLayout\n1\nModel\n71\n0\n0\nENDSEC\n0\nEOF\n";
    Ploter& p = start(1);
    PlotRunOptions o = options({sample("model-only.dwg"), sample("a3-1to1.dwg")});
    o.printMode = store::PrintMode::AllLayouts;
    std::size_t mark = inputs().size();
    p.RunBatch(o);

    EXPECT_EQ(plottedLayouts(), (std::vector<std::string>{"a3-1to1.dwg|Layout1", "a3-1to1.dwg|Layout2"}));
    std::vector<std::string> in = inputsFrom(mark);
    std::size_t firstOpen = find(in, "fileopen\\n"), secondOpen = find(in, "fileopen\\n", firstOpen + 1);
    ASSERT_NE(secondOpen, std::string::npos);
    std::vector<std::string> passedOver(in.begin() + static_cast<std::ptrdiff_t>(firstOpen),
                                        in.begin() + static_cast<std::ptrdiff_t>(secondOpen));
    EXPECT_NE(find(passedOver, "?\\n"), std::string::npos) << "the layouts were listed";
    EXPECT_EQ(find(passedOver, "-plot\\n"), std::string::npos);
    EXPECT_EQ(find(passedOver, "S\\n"), std::string::npos) << "no layout made current";
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"   印刷が終わりました      "}));
    EXPECT_EQ(windows.record().positions, (std::vector<int>{0, 1, 2}));
    expectRestored(o);
}

// The listing is read only from what AutoCAD printed after "-Layout ?": when no copy of the history
// could be taken before it (another program holds the clipboard), nothing is asked and the drawing is
// recorded as missed, not plotted with another drawing's layouts.
TEST_F(Run, ALayoutListingWithoutAHistoryCopyRecordsTheDrawingAsMissed) {
    Ploter& p = start(1);
    desk.putClipboard({{desk::kCfBitmap, "画面", true}});
    PlotRunOptions o = options({sample("three-layouts.dwg"), sample("a3-1to1.dwg")});
    o.printMode = store::PrintMode::AllLayouts;
    o.continueOnError = true;
    desk.holdClipboardAtNextOpen(kClipboardPauseMs + 50);
    std::size_t mark = inputs().size();
    RunState run = p.RunBatch(o);

    EXPECT_EQ(plottedLayouts(), (std::vector<std::string>{"a3-1to1.dwg|Layout1", "a3-1to1.dwg|Layout2"}));
    EXPECT_EQ(run.result.missed,
              (std::vector<MissedSheet>{{sample("three-layouts.dwg"), "", kReasonNoLayoutList}}));
    std::vector<std::string> in = inputsFrom(mark);
    std::size_t secondOpen = find(in, "fileopen\\n", find(in, "fileopen\\n") + 1);
    ASSERT_NE(secondOpen, std::string::npos);
    EXPECT_GT(find(in, "?\\n"), secondOpen) << "the first drawing was not asked";
    EXPECT_EQ(desk.clipboardFormats(),
              (std::vector<desk::FakeClipboardFormat>{{desk::kCfBitmap, "画面", true}}));
    expectRestored(o);
}

// "none", "NONE" or "None " in a set file is no choice, as "None" is: the drawing keeps its own device,
// style and paper, and none of those texts is typed into AutoCAD.
TEST_F(Run, NoneInASetFileInAnySpellingPlotsWithNoDeviceNamed) {
    base::ProfileFile set(dir / "BottonSets" / "base.ini");
    set.writeString("Ploter1Fleld", kKeyPrintDevice, "none");
    set.writeString("Ploter1Fleld", kKeyPrintStyle, "NONE");
    set.writeString("Ploter1Fleld", kKeyPaperName, "\"None \"");
    // A drawing whose model space names its own device and paper.
    std::ofstream(dir / "dwg" / "own-device.dwg", std::ios::binary)
        << "0\nSECTION\n2\nOBJECTS\n0\nLAYOUT\n100\nAcDbPlotSettings\n2\nLBP-A3 Printer\n4\nA3\n"
           "100\nAcDbLayout\n1\nModel\n71\n0\n0\nENDSEC\n0\nEOF\n";
    Ploter& p = start(1);
    EXPECT_EQ(p.Profile().printDevice, "None");
    EXPECT_EQ(p.Profile().printStyle, "None");
    EXPECT_EQ(p.Profile().paperName, "None");
    std::size_t mark = inputs().size();
    p.RunBatch(options({sample("own-device.dwg")}));

    EXPECT_EQ(boxTexts(), std::vector<std::string>{kRunFinishedText});
    ASSERT_EQ(plots().size(), 1u);
    EXPECT_EQ(plots()[0].device, "LBP-A3 Printer");
    for (const std::string& typed : inputsFrom(mark))
        EXPECT_FALSE(base::asciiLower(typed).starts_with("none")) << typed;
    // A profile given "none" directly (not read from a file) is no device either.
    PlotProfile profile = p.Profile();
    profile.printDevice = "none";
    profile.printStyle = "None ";
    p.SetProfile(profile);
    mark = inputs().size();
    p.RunBatch(options({sample("own-device.dwg")}));
    EXPECT_EQ(plots().size(), 2u);
    for (const std::string& typed : inputsFrom(mark))
        EXPECT_FALSE(base::asciiLower(typed).starts_with("none")) << typed;
}

TEST_F(Run, DrawingThatCannotBeOpenedIsReportedAndSkipped) {
    Ploter& p = start(1);
    PlotRunOptions o = options({sample("a3-1to1.dwg"), sample("nosuch.dwg"), sample("a3-1to100.dwg")});
    p.RunBatch(o);

    EXPECT_EQ(plottedLayouts(), (std::vector<std::string>{"a3-1to1.dwg|Model", "a3-1to100.dwg|Model"}));
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text,
              "nosuch.dwg は、開くことができません。\r\nこの図面の印刷はキャンセルされます。");
    EXPECT_EQ(boxes.shown()[0].owner, windows.record().handle) << "owned by the progress window";
    EXPECT_EQ(boxes.shown()[1].text, kRunFinishedText);
    EXPECT_EQ(windows.record().positions, (std::vector<int>{0, 1, 2, 3}));
    expectRestored(o);
}

TEST_F(Run, DrawingWhosePathIsTooLongForAutoCADsCommandLineIsReportedAndSkipped) {
    fs::path folder = dir / std::string(200, 'x');
    fs::create_directories(folder);
    fs::copy_file(dir / "dwg" / "a3-1to1.dwg", folder / std::string(60, 'y').append(".dwg"));
    std::string tooLong = base::pathToUtf8(folder / std::string(60, 'y').append(".dwg"));
    ASSERT_GT(tooLong.size(), 255u);
    Ploter& p = start(1);
    PlotRunOptions o = options({tooLong, sample("a3-1to100.dwg")});
    std::size_t mark = inputs().size();
    p.RunBatch(o);

    EXPECT_EQ(plottedLayouts(), (std::vector<std::string>{"a3-1to100.dwg|Model"}));
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_NE(boxes.shown()[0].text.find("255 バイトまでです"), std::string::npos) << boxes.shown()[0].text;
    EXPECT_EQ(boxes.shown()[0].owner, windows.record().handle);
    std::vector<std::string> in = inputsFrom(mark);
    std::size_t open = find(in, "fileopen\\n");
    ASSERT_NE(open, std::string::npos);
    EXPECT_EQ(in[open + 1], "\\e") << "the open prompt is cancelled";
    EXPECT_EQ(boxes.shown()[1].text, kRunFinishedText);
    expectRestored(o);
}

TEST_F(Run, DeviceStyleOrPaperTheDrawingNamesButAutoCADLacksAbandonsOnlyThatDrawing) {
    acadsim::Settings noA3;
    noA3.devices[0].papers.erase(noA3.devices[0].papers.begin() + 1);  // "DWG To PDF.pc3" without A3
    struct Case {
        const char* what;
        const char* device;
        const char* style;
        store::PrintMode printMode;
        acadsim::Settings settings;
        std::vector<std::string> drawings;
        const char* message;
        std::vector<std::string> plotted;
    };
    const Case cases[] = {
        {"device",
         "None",
         "None",
         store::PrintMode::Mixed,
         {},
         {"unknown-device.dwg", "three-layouts.dwg"},
         "図面に設定されている印刷デバイスが見つかりません。\r\nこの図面の印刷はキャンセルされます。",
         {"three-layouts.dwg|Model"}},
        {"style",
         "LBP-A3 Printer",
         "None",
         store::PrintMode::AllLayouts,
         {},
         {"unknown-device.dwg", "layout-current.dwg"},
         "図面に設定されている印刷スタイルが見つかりません。\r\nこの図面の印刷はキャンセルされます。",
         {"layout-current.dwg|Sheet1", "layout-current.dwg|Sheet2"}},
        {"paper",
         "None",
         "None",
         store::PrintMode::Mixed,
         noA3,
         {"three-layouts.dwg", "layout-current.dwg"},
         "図面に設定されている用紙が見つかりません。\r\nこの図面の印刷はキャンセルされます。",
         {"layout-current.dwg|Sheet2"}},
    };
    userSavesDialogs();  // the drawings' own devices are PDF devices
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        Ploter& p = start(1, c.settings);
        p.SetPrintDevice(c.device);
        p.SetPrintStyle(c.style);
        std::vector<std::string> drawings;
        for (const std::string& d : c.drawings) drawings.push_back(sample(d));
        PlotRunOptions o = options(drawings);
        o.printMode = c.printMode;
        std::size_t mark = inputs().size();
        p.RunBatch(o);

        EXPECT_EQ(plottedLayouts(), c.plotted);
        ASSERT_EQ(boxes.shown().size(), 2u);
        EXPECT_EQ(boxes.shown()[0].text, c.message);
        EXPECT_EQ(boxes.shown()[0].owner, windows.record().handle);
        EXPECT_EQ(boxes.shown()[1].text, kRunFinishedText);
        EXPECT_EQ(count("fileopen\n", mark), 2u) << "the run went on with the next drawing";
        expectRestored(o);
        ploters.clear();
    }
}

TEST_F(Run, PausePerSheetComesAfterEveryLayoutButTheLastAndAfterEveryDrawingButTheLast) {
    Ploter& p = start(1);
    p.SetPageStop(true);
    PlotRunOptions o = options({sample("three-layouts.dwg"), sample("三つのレイアウト.dwg")});
    o.printMode = store::PrintMode::AllLayouts;
    std::vector<std::size_t> plottedAtPause;
    boxes.onShow([&](const desk::ShownBox& b) {
        if (b.text == kNextSheetText) plottedAtPause.push_back(plots().size());
    });
    p.RunBatch(o);

    EXPECT_EQ(plots().size(), 6u);
    EXPECT_EQ(plottedAtPause, (std::vector<std::size_t>{1, 2, 3, 4, 5}));
    for (const desk::ShownBox& b : boxes.shown())
        if (b.text == kNextSheetText) {
            EXPECT_EQ(b.owner, windows.record().handle);
        }
    EXPECT_EQ(boxes.shown().back().text, kRunFinishedText);
    expectRestored(o);
}

TEST_F(Run, PsltscaleIsSetBeforeEverySheet) {
    Ploter& p = start(1);
    PlotRunOptions o = options({sample("a3-1to1.dwg"), sample("three-layouts.dwg")});
    o.printMode = store::PrintMode::AllLayouts;
    o.psltscaleToOne = true;
    std::size_t mark = inputs().size();
    p.RunBatch(o);

    EXPECT_EQ(plots().size(), 5u) << "two layouts of the first drawing, three of the second";
    EXPECT_EQ(count("PSLTSCALE\n", mark), 5u);
    std::vector<std::string> in = inputsFrom(mark);
    for (std::size_t at = find(in, "PSLTSCALE\\n"); at != std::string::npos;
         at = find(in, "PSLTSCALE\\n", at + 1)) {
        EXPECT_EQ(in[at + 1], "1\\n");
        EXPECT_EQ(in[at + 2], "-plot\\n");
    }
    EXPECT_EQ(acad->engine().variable("PSLTSCALE"), "1");
    expectRestored(o);
}

TEST_F(Run, RunOverNoDrawingsOpensAndClosesTheWindowAndKeepsItsPosition) {
    Ploter& p = start(1);
    PlotRunOptions o = options({});
    std::size_t mark = inputs().size();
    p.RunBatch(o);
    EXPECT_EQ(windows.record().maximum, 0);
    EXPECT_EQ(windows.record().shownBounds, kPlottingDesignedBounds) << "no section: the designed place";
    EXPECT_EQ(inputsFrom(mark),
              journaled(concat({dialogsOff(), {"saveas\n", "\n", tmpDrawing() + "\n"}, restore()})));
    base::ProfileFile settings(dir / "dravex20.ini");
    EXPECT_EQ(settings.readInteger("PlottingWindow", "Left", -1), 378);
    EXPECT_EQ(settings.readInteger("PlottingWindow", "Top", -1), 287);
    EXPECT_EQ(settings.readInteger("PlottingWindow", "Width", -1), 276);
    EXPECT_EQ(settings.readInteger("PlottingWindow", "Height", -1), 133);

    settings.writeInteger("PlottingWindow", "Left", 10);
    settings.writeInteger("PlottingWindow", "Height", 150);
    p.RunBatch(o);
    EXPECT_EQ(windows.record().shownBounds, (WindowBounds{287, 10, 276, 150}));
    expectRestored(o);
}

TEST_F(Run, InputsThatMakeNoSenseStopTheRunBeforeAnythingIsSent) {
    Ploter& p = start(1);
    struct Case {
        const char* what;
        std::function<void(PlotRunOptions&)> change;
        const char* paperSize;
        const char* text;
    };
    const Case cases[] = {
        {"paper size", [](PlotRunOptions&) {}, "A3", "'' は浮動小数点数ではありません"},
        {"base paper", [](PlotRunOptions& o) { o.layoutBasePaperSize = "420xA"; }, "420x297",
         "'A' は浮動小数点数ではありません"},
        {"adjust 0", [](PlotRunOptions& o) { o.layoutAdjust = 0; }, "420x297", "0 による浮動小数点数除算"},
        {"magnification 0",
         [](PlotRunOptions& o) {
             o.modelScalePrint = true;
             o.scaleCalc = store::ScaleCalc::FromDimscale;
             o.dimMagnification = 0;
         },
         "420x297", kDimMagZeroText},
        {"no paper size to divide by", [](PlotRunOptions& o) { o.layoutPaperFit = true; }, "000x000",
         "このボタンの用紙サイズが設定されていません。\r\n尺度計算のために設定して下さい。 "},
    };
    std::size_t mark = inputs().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p.SetPaperSize(c.paperSize);
        PlotRunOptions o = options({sample("a3-1to1.dwg")});
        c.change(o);
        try {
            p.RunBatch(o);
            ADD_FAILURE() << "no error";
        } catch (const base::Error& e) {
            EXPECT_EQ(e.text(), c.text);
        }
    }
    EXPECT_TRUE(inputsFrom(mark).empty());
    EXPECT_EQ(windows.record().created, 0);
    EXPECT_FALSE(Ploter::RunInProgress());

    // The magnification is used only with the DIMSCALE calculation.
    p.SetPaperSize("420x297");
    PlotRunOptions o = options({sample("a3-1to1.dwg")});
    o.dimMagnification = 0;
    p.RunBatch(o);
    EXPECT_EQ(plots().size(), 1u);
}

TEST_F(Run, SecondRunCannotStartWhileOneRuns) {
    Ploter& first = start(1);
    Ploter& second = addPloter(3);
    std::string refused;
    std::size_t typedDuring = 0;
    boxes.onShow([&](const desk::ShownBox&) {
        std::size_t before = inputs().size();
        try {
            second.RunBatch(options({sample("a3-1to100.dwg")}));
        } catch (const base::Error& e) {
            refused = e.text();
        }
        typedDuring = inputs().size() - before;
    });
    PlotRunOptions o = options({sample("a3-1to1.dwg")});
    first.RunBatch(o);
    EXPECT_EQ(refused, kRunInProgressText);
    EXPECT_EQ(typedDuring, 0u);
    EXPECT_EQ(plots().size(), 1u);
    EXPECT_EQ(windows.record().created, 1);
    expectRestored(o);
}

TEST_F(Run, AutoCADThatVanishesEndsTheRunWithoutHanging) {
    Ploter& p = start(1);
    PlotRunOptions o = options({sample("a3-1to1.dwg"), sample("a3-1to100.dwg")});
    std::size_t mark = inputs().size();
    desk.addPumpHook([&] {
        if (acad->running() && count("A3\n", mark) > 0) acad->kill();
    });
    p.RunBatch(o);
    EXPECT_TRUE(plots().empty());
    // No AutoCAD is left to take its settings back: they are owed, and the message says so.
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{std::string(kAcadGoneText) + kDialogsOwedText}));
    EXPECT_EQ(store::readOwedDialogs(dir / "dravex20.ini"), (store::OwedDialogs{1, 1, 1, std::nullopt}));
    EXPECT_TRUE(windows.record().closed);
    EXPECT_FALSE(Ploter::RunInProgress());
}

TEST_F(Run, AutoCADThatStopsAnsweringEndsTheRunWithinTheBound) {
    // Commands: FILEDIA CMDDIA PROXYNOTICE saveas fileopen LIMMIN LIMMAX -plot, then saveas and the
    // second fileopen, the 10th.
    acadsim::Settings s;
    s.faults.hangAtCommand = 10;
    Ploter& p = start(1, s);
    desk.setAnswerBound(20000);
    PlotRunOptions o = options({sample("a3-1to1.dwg"), sample("a3-1to100.dwg")});
    o.closeAcad = true;
    std::int64_t t0 = desk.nowMs();
    p.RunBatch(o);

    EXPECT_EQ(plottedLayouts(), (std::vector<std::string>{"a3-1to1.dwg|Model"}));
    EXPECT_EQ(boxTexts(),
              (std::vector<std::string>{std::string(acad::kAcadNoAnswerText) + kDialogsOwedText}));
    EXPECT_TRUE(windows.record().closed);
    EXPECT_FALSE(Ploter::RunInProgress());
    // One bound and the pauses of the run, not one bound for each of the settings given back.
    EXPECT_LT(desk.nowMs() - t0, 20000 + 15000);
    EXPECT_TRUE(acad->running()) << "no quit is typed into an AutoCAD that does not answer";
    EXPECT_EQ(acad->engine().variable("FILEDIA"), "0");
}

// The stop button works while a send waits on an AutoCAD that does not answer: the command in hand
// is not sent, the run ends at once, and AutoCAD gets ESC and its settings when it answers again.
TEST_F(Run, StopWhileAutoCADDoesNotAnswerEndsTheRunAtOnce) {
    acadsim::Settings s;
    s.faults.hangAtCommand = 10;
    s.faults.hangForMs = 30000;
    Ploter& p = start(1, s);
    PlotRunOptions o = options({sample("a3-1to1.dwg"), sample("a3-1to100.dwg")});
    std::int64_t pressAt = -1;
    std::size_t takenBeforeHang = 0;
    desk.addPumpHook([&] {
        if (pressAt >= 0 || !acad->mainWindow() || !desk.isHung(acad->mainWindow())) return;
        pressAt = desk.nowMs() + 2000;
        takenBeforeHang = inputs().size();
    });
    windows.pressStopWhen([&] { return pressAt >= 0 && desk.nowMs() >= pressAt; });
    p.RunBatch(o);

    ASSERT_GE(pressAt, 0);
    EXPECT_EQ(windows.record().stopPresses, 1);
    EXPECT_LT(desk.nowMs() - pressAt, 2000) << "the run ends within a second or two of the press";
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{kRunStoppedNoAnswerText}));
    EXPECT_TRUE(windows.record().closed);
    EXPECT_FALSE(Ploter::RunInProgress());

    desk.sleep(40000);  // AutoCAD answers again
    EXPECT_EQ(inputsFrom(takenBeforeHang), journaled(concat({{kEsc}, restore()})))
        << "the command on its way when the stop came is not sent again";
    EXPECT_EQ(acad->engine().variable("FILEDIA"), "1");
}

// AutoCAD holds the third drawing up with a dialog of its own: the progress window names it after a
// few seconds, nothing in it is pressed for the user, and once the user answers it the run goes on.
TEST_F(Run, AutoCADsOwnDialogIsShownInTheProgressWindowUntilAnswered) {
    acadsim::Settings s;
    s.faults.dialogDrawings = {"layout-current.dwg"};
    Ploter& p = start(1, s);
    PlotRunOptions o =
        options({sample("a3-1to1.dwg"), sample("a3-1to100.dwg"), sample("layout-current.dwg")});
    std::int64_t shownAt = -1;
    desk.addPumpHook([&] {
        desk::Hwnd q = acad->dialogWindow(acadsim::DialogKind::DrawingInUse);
        if (!q) return;
        if (shownAt < 0) shownAt = desk.nowMs();
        if (desk.nowMs() - shownAt >= 10000)
            desk.clickButton(desk.findChild(q, desk::kNullWindow, "Button", "はい(&Y)"));
    });
    p.RunBatch(o);

    ASSERT_GE(shownAt, 0);
    EXPECT_EQ(
        windows.record().acadDialogNotes,
        (std::vector<std::string>{"AutoCADがダイアログを表示しています: 図面ファイルは使用中です", ""}));
    EXPECT_EQ(plottedLayouts(), (std::vector<std::string>{"a3-1to1.dwg|Model", "a3-1to100.dwg|Model",
                                                          "layout-current.dwg|Sheet2"}));
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{kRunFinishedText}));
    expectRestored(o);
}

TEST_F(Run, AutoCADThatAnswersAgainWithinTheBoundLetsTheRunComplete) {
    acadsim::Settings s;
    s.faults.hangAtCommand = 10;
    s.faults.hangForMs = 15000;
    Ploter& p = start(1, s);
    desk.setAnswerBound(20000);
    PlotRunOptions o = options({sample("a3-1to1.dwg"), sample("a3-1to100.dwg")});
    p.RunBatch(o);

    EXPECT_EQ(plottedLayouts(), (std::vector<std::string>{"a3-1to1.dwg|Model", "a3-1to100.dwg|Model"}));
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"   印刷が終わりました      "}));
    expectRestored(o);
}

}  // namespace
}  // namespace plot::test
