// The plot macro keywords: what each one types under each condition (a table of one-keyword macros
// run over a model drawing), and the keywords that talk with AutoCAD's plot command in whole runs.
#include "fixture.h"

#include <algorithm>
#include <functional>

namespace plot::test {
namespace {

const std::string kEsc = "\x1b";

class Keywords : public PlotTest {};

struct KeywordCase {
    const char* what;
    std::string line;
    std::function<void(Ploter&, PlotRunOptions&)> setup;
    std::vector<std::string> typed;
};

void none(Ploter&, PlotRunOptions&) {}
void noDevice(Ploter& p, PlotRunOptions&) { p.SetPrintDevice("None"); }
void scaled(Ploter&, PlotRunOptions& o) { o.modelScalePrint = true; }
void fitZero(Ploter& p, PlotRunOptions& o) {
    p.SetCenterPrint(false);
    p.SetOffsetX("3");
    p.SetOffsetY("4");
    o.fitOffsetZero = true;
}

TEST_F(Keywords, EachKeywordTypesWhatItsConditionSays) {
    const std::string drawing = sample("a3-1to1.dwg");
    const KeywordCase cases[] = {
        {"device", "#PRINTDEVICE", none, {"LBP-A3 Printer\n"}},
        {"style", "#PRINTSTYLE", none, {"monochrome.ctb\n"}},
        {"paper", "#PAPERNAME", none, {"A3\n"}},
        {"paper None of a chosen device",
         "#PAPERNAME",
         [](Ploter& p, PlotRunOptions&) { p.SetPaperName("None"); },
         {"None\n"}},
        {"paper of device None", "#PAPERNAME", noDevice, {"\n"}},
        {"landscape", "#PAPERDIRECTION", none, {"L\n"}},
        {"portrait", "#PAPERDIRECTION", [](Ploter& p, PlotRunOptions&) { p.SetPaperDirection(1); }, {"P\n"}},
        {"other orientation",
         "#PAPERDIRECTION",
         [](Ploter& p, PlotRunOptions&) { p.SetPaperDirection(2); },
         {}},
        {"orientation of device None", "#PAPERDIRECTION", noDevice, {"\n"}},
        {"fitted scale", "#SCALE", none, {"F\n"}},
        {"computed scale", "#SCALE", scaled, {"1=1\n"}},
        {"scale of device None",
         "#SCALE",
         [](Ploter& p, PlotRunOptions& o) { noDevice(p, o), scaled(p, o); },
         {"\n"}},
        {"layout scale without paper fit", "#LAYOUTSCALE", none, {"\n"}},
        {"centred", "#OFFSET", none, {"C\n"}},
        {"fitted with offset zero", "#OFFSET", fitZero, {"0,0\n"}},
        {"computed scale keeps the offsets",
         "#OFFSET",
         [](Ploter& p, PlotRunOptions& o) {
             fitZero(p, o);
             scaled(p, o);
             p.SetOffsetX("10");
             p.SetOffsetY("-2.5");
         },
         {"10,-2.5\n"}},
        {"fitted without offset zero",
         "#OFFSET",
         [](Ploter& p, PlotRunOptions& o) {
             fitZero(p, o);
             o.fitOffsetZero = false;
         },
         {"3,4\n"}},
        {"offsets typed as they are",
         "#OFFSET",
         [](Ploter& p, PlotRunOptions&) {
             p.SetCenterPrint(false);
             p.SetOffsetX("");
             p.SetOffsetY("abc");
         },
         {",abc\n"}},
        {"offset of device None", "#OFFSET", noDevice, {"\n"}},
        {"layout offset centred", "#LAYOUTOFFSET", none, {"C\n"}},
        {"layout offset not fitted", "#LAYOUTOFFSET", fitZero, {"3,4\n"}},
        {"layout offset of device None", "#LAYOUTOFFSET", noDevice, {"\n"}},
        {"model: no layout name", "#OUTPUTLAYOUT", none, {"\n"}},
        {"enter", "#ENTER", none, {"\n"}},
        {"escape", "#ESC", none, {kEsc}},
        {"extents", "#SCOPE", none, {"E\n"}},
        {"limits",
         "#SCOPE",
         [](Ploter&, PlotRunOptions& o) { o.printArea = store::PrintArea::Limits; },
         {"L\n"}},
        {"window",
         "#SCOPE",
         [](Ploter&, PlotRunOptions& o) { o.printArea = store::PrintArea::Window; },
         {"w\n", "\n", "\n"}},
        {"no area chosen",
         "#SCOPE",
         [](Ploter&, PlotRunOptions& o) { o.printArea = store::PrintArea::None; },
         {}},
        {"modify-save on", "#MODIFYSAVE", [](Ploter&, PlotRunOptions& o) { o.modifySave = true; }, {"y\n"}},
        {"modify-save off", "#MODIFYSAVE", none, {"n\n"}},
        {"no file output", "#FILEPLOT", none, {"n\n"}},
        {"drawing path", "#SAVEFILE", none, {drawing + "\n"}},
        {"keyword with a trailing blank", "#SCALE ", none, {"#SCALE \n"}},
        {"keyword in lower case", "#scale", none, {"#scale\n"}},
        {"keyword of another feature", "#GETPAGESIZE", none, {"#GETPAGESIZE\n"}},
    };
    start(1);
    for (const KeywordCase& c : cases) {
        SCOPED_TRACE(c.what);
        Ploter& p = addPloter(1);
        p.ModelMacro() = {"開始", c.line, "終了", "#ESC"};
        PlotRunOptions o = options({drawing});
        c.setup(p, o);
        std::size_t mark = inputs().size();
        p.RunBatch(o);

        std::vector<std::string> in = inputsFrom(mark);
        auto begin = std::find(in.begin(), in.end(), "開始\\n");
        auto end = std::find(begin, in.end(), "終了\\n");
        ASSERT_NE(end, in.end());
        EXPECT_EQ(std::vector<std::string>(begin + 1, end), journaled(c.typed));
        EXPECT_EQ(boxes.shown().back().text, kRunFinishedText);
        expectRestored(o);
    }
}

TEST_F(Keywords, WindowAreaPausesBetweenAndAfterItsAnswers) {
    Ploter& p = start(1);
    p.ModelMacro() = {"#SCOPE", "終了"};
    PlotRunOptions o = options({sample("a3-1to1.dwg")});
    o.printArea = store::PrintArea::Window;
    o.dialogs.commandWait = 100;
    p.RunBatch(o);
    std::vector<std::int64_t> at;
    for (const desk::LoggedMessage& m : desk.messageLog())
        if (m.msg == desk::kWmCopyData) at.push_back(m.atMs);
    std::vector<std::string> in = inputs();
    auto w = std::find(in.begin(), in.end(), "w\\n") - in.begin();
    ASSERT_LT(w + 3, static_cast<std::ptrdiff_t>(at.size()));
    // 60 ms in every command, the command wait after each answer, and after the line.
    EXPECT_EQ(at[w + 1] - at[w], 160);
    EXPECT_EQ(at[w + 2] - at[w + 1], 160);
    EXPECT_EQ(at[w + 3] - at[w + 2], 260);
}

TEST_F(Keywords, PlotFileGoesNextToTheDrawingUnderAutoCADsProposedNameAndReplacesAnEarlierOne) {
    // Button No.4 plots to a file; the drawing's folder has a dot in its name.
    fs::create_directories(dir / "dwg.v2");
    fs::copy_file(dir / "dwg" / "a3-1to1.dwg", dir / "dwg.v2" / "a3-1to1.dwg");
    std::string drawing = base::pathToUtf8(dir / "dwg.v2" / "a3-1to1.dwg");
    std::string folder = base::pathToUtf8(dir / "dwg.v2");
    Ploter& p = start(4);
    PlotRunOptions o = options({drawing});
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        std::size_t mark = inputs().size();
        p.RunBatch(o);
        std::vector<std::string> in = inputsFrom(mark);
        auto name = std::find(in.begin(), in.end(), acadsim::escapeInput(folder + "\\a3-1to1-Model\n"));
        ASSERT_NE(name, in.end());
        EXPECT_EQ(*(name - 1), "y\\n");
        // The second time the file exists: its question is answered with yes.
        EXPECT_EQ(*(name + 1), run == 0 ? "n\\n" : "y\\n");
        ASSERT_EQ(plots().size(), static_cast<std::size_t>(run + 1));
        EXPECT_EQ(plots().back().file, base::pathToUtf8(dir / "dwg.v2" / "a3-1to1-Model.dwf"));
        EXPECT_EQ(plots().back().paper, "ISO A1 (841.00 x 594.00 mm)");
        EXPECT_EQ(plots().back().offset, "0,0");
        expectRestored(o);
    }
    EXPECT_TRUE(fs::exists(dir / "dwg.v2" / "a3-1to1-Model.dwf"));
}

TEST_F(Keywords, LayoutScaleRescalesFromTheBasePaperAndFittedLayoutsTakeOffsetZero) {
    Ploter& p = start(1);
    p.SetCenterPrint(false);
    p.SetOffsetX("5");
    p.SetOffsetY("7");
    PlotRunOptions o = options({sample("three-layouts.dwg")});
    o.printMode = store::PrintMode::AllLayouts;
    o.layoutPaperFit = true;
    o.layoutBasePaperSize = "841x594";
    o.fitOffsetZero = true;
    std::size_t mark = inputs().size();
    RunState run = p.RunBatch(o);

    ASSERT_EQ(plots().size(), 3u);
    std::vector<std::string> scales, offsets;
    for (const auto& r : plots()) {
        scales.push_back(r.scale);
        offsets.push_back(r.offset);
    }
    // 1:1 and 1:100 drawn for A1, plotted on A3; the third layout is fitted and keeps its fit.
    EXPECT_EQ(scales, (std::vector<std::string>{"1:2", "1:200.16", "fit"}));
    EXPECT_EQ(offsets, (std::vector<std::string>{"5,7", "5,7", "0,0"}));
    std::vector<std::string> in = inputsFrom(mark);
    EXPECT_NE(std::find(in.begin(), in.end(), "1:200.16\\n"), in.end());
    EXPECT_TRUE(run.scales.layoutFitted) << "kept after the run";
    EXPECT_NEAR(run.scales.layoutFactor, 1029.619833, 1e-6);
    EXPECT_NEAR(run.scales.paperDiagonal, 514.4015941, 1e-6);
    expectRestored(o);

    // Adjust 50 %: twice the scale.
    o.layoutAdjust = 50;
    p.RunBatch(o);
    EXPECT_EQ(plots()[3].scale, "1:4");
    EXPECT_EQ(plots()[4].scale, "1:400.32");
}

// "#LAYOUTSCOPE" remembers whether AutoCAD offered the layout itself as the plot area, for this and
// every later sheet of the run: a centred "#LAYOUTOFFSET" then answers with Enter (offset 0,0)
// instead of "C".  The model macro here answers the offset before its own "#LAYOUTSCOPE", which it
// puts at the plot style question (default "はい").
TEST_F(Keywords, TheLayoutAreaFlagHoldsForLaterSheetsUntilAnotherDefaultIsSeen) {
    for (acadsim::Generation generation : {acadsim::Generation::Acad2004, acadsim::Generation::Acad2000}) {
        SCOPED_TRACE(generation == acadsim::Generation::Acad2004 ? "レイアウト" : "ﾚｲｱｳﾄ");
        acadsim::Settings settings;
        settings.generation = generation;
        Ploter& p = start(1, settings);
        p.ModelMacro() = {"-plot",
                          "y",
                          "#OUTPUTLAYOUT",
                          "#PRINTDEVICE",
                          "#PAPERNAME",
                          "M",
                          "#PAPERDIRECTION",
                          "N",
                          "#SCOPE",
                          "#SCALE",
                          "#LAYOUTOFFSET",
                          "#LAYOUTSCOPE",
                          "#PRINTSTYLE",
                          "Y",
                          "N",
                          "#FILEPLOT",
                          "#MODIFYSAVE",
                          "Y"};
        // The current layout (the layout offered), then two model plots.
        PlotRunOptions o =
            options({sample("layout-current.dwg"), sample("a3-1to1.dwg"), sample("a3-1to100.dwg")});
        p.RunBatch(o);

        ASSERT_EQ(plottedLayouts(), (std::vector<std::string>{"layout-current.dwg|Sheet2",
                                                              "a3-1to1.dwg|Model", "a3-1to100.dwg|Model"}));
        std::vector<std::string> offsets;
        for (const auto& r : plots()) offsets.push_back(r.offset);
        // Set by the layout, kept for the first model plot, cleared by its "はい".
        EXPECT_EQ(offsets, (std::vector<std::string>{"0,0", "0,0", "center"}));

        // A run that ends with the flag set leaves it behind: the next run starts clear.
        p.RunBatch(options({sample("layout-current.dwg")}));
        p.RunBatch(options({sample("a3-1to1.dwg")}));
        ASSERT_EQ(plots().size(), 5u);
        EXPECT_EQ(plots()[3].offset, "0,0");
        EXPECT_EQ(plots()[4].offset, "center");
        expectRestored(o);
    }
}

// After its Enter "#LAYOUTSCOPE" also accepts every prompt about a window ("窓") that follows: here the
// two corners of a window area, whose defaults are no layout either.
TEST_F(Keywords, LayoutScopeAcceptsTheWindowCornersThatFollow) {
    Ploter& p = start(1);
    p.LayoutMacro() = {"-plot",
                       "y",
                       "#OUTPUTLAYOUT",
                       "#PRINTDEVICE",
                       "#PAPERNAME",
                       "M",
                       "#PAPERDIRECTION",
                       "N",
                       "W",
                       "#LAYOUTSCOPE",
                       "#LAYOUTSCALE",
                       "#LAYOUTOFFSET",
                       "Y",
                       "#PRINTSTYLE",
                       "Y",
                       "N",
                       "N",
                       "N",
                       "#FILEPLOT",
                       "#MODIFYSAVE",
                       "Y"};
    PlotRunOptions o = options({sample("layout-current.dwg")});
    std::size_t mark = inputs().size();
    p.RunBatch(o);

    std::vector<std::string> in = inputsFrom(mark);
    auto w = std::find(in.begin(), in.end(), "W\\n");
    ASSERT_GE(std::distance(w, in.end()), 5);
    // Two corners, the layout's own scale, and "C" for the offset.
    EXPECT_EQ(std::vector<std::string>(w, w + 5), journaled({"W\n", "\n", "\n", "\n", "C\n"}));
    ASSERT_EQ(plots().size(), 1u);
    EXPECT_EQ(plots()[0].area, "window 0,0 0,0");
    EXPECT_EQ(plots()[0].offset, "center");
    EXPECT_EQ(plots()[0].scale, "1:1");
    expectRestored(o);
}

}  // namespace
}  // namespace plot::test
