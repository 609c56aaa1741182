// The model scale decision against acadsim's answers, its two warning dialogs and the remembered
// choice, and replies that are not numbers (through a window in front of acadsim's command line).
#include "fixture.h"

#include <functional>

#include "plot/calc.h"
#include "plot/scale_decisions.h"

namespace plot::test {
namespace {

constexpr desk::Hwnd kOwner = 0x777;
using Kind = ModelScaleDecision::Kind;

// The decisions on a plain state, as a run starts them, with a Ploter attached to acadsim.
class Decisions : public PlotTest {
protected:
    Ploter& ready(const std::string& paper = "420x297", bool warn = true) {
        Ploter& p = start(1);
        acad->type("FILEDIA\n0\n");
        p.SetPaperSize(paper);
        state = {.paperDiagonal = paperDiagonal(paper), .layoutFactor = paperDiagonal("841x594")};
        scaleOptions = options({});
        scaleOptions.scaleWarning = warn;
        return p;
    }
    void open(const std::string& name) { acad->type("fileopen\n" + sample(name) + "\n"); }
    ModelScaleDecision decide(Ploter& p, const std::string& name, bool modelScalePrint, store::PrintMode mode,
                              double magnification, store::ScaleCalc calc) {
        scaleOptions.modelScalePrint = modelScalePrint;
        scaleOptions.printMode = mode;
        scaleOptions.dimMagnification = magnification;
        scaleOptions.scaleCalc = calc;
        return ScaleDecisions(p, dialogs, scaleOptions, p.PrintDevice() == kNone, state)
            .DecideModelScale(name, kOwner);
    }

    ScaleState state;
    PlotRunOptions scaleOptions;
};

TEST_F(Decisions, PlotModeAnswerForEachKindOfDrawing) {
    struct Case {
        const char* drawing;
        const char* paper;
        bool warn;
        bool modelScalePrint;
        store::PrintMode printMode;
        store::ScaleCalc scaleCalc;
        double magnification;
        Kind kind;
        const char* scaleAnswer;
        bool asksAcad;
    };
    const store::PrintMode mixed = store::PrintMode::Mixed;
    const store::ScaleCalc limits = store::ScaleCalc::FromLimits, dimscale = store::ScaleCalc::FromDimscale;
    const Case cases[] = {
        {"a3-1to1.dwg", "420x297", true, true, store::PrintMode::AllLayouts, limits, 1, Kind::AllLayouts, "",
         false},
        {"layout-current.dwg", "420x297", true, true, mixed, limits, 1, Kind::CurrentLayout, "", true},
        {"a3-1to1.dwg", "420x297", true, false, mixed, limits, 1, Kind::Fit, "F", true},
        {"a3-1to1.dwg", "420x297", true, true, mixed, limits, 1, Kind::Scaled, "1=1", true},
        {"a3-1to100.dwg", "841x594", true, true, mixed, limits, 1, Kind::Scaled, "1=49.96", true},
        {"dimscale50.dwg", "420x297", true, true, mixed, dimscale, 2, Kind::Scaled, "1=25", true},
        {"dimscale45.dwg", "420x297", false, true, mixed, dimscale, 2, Kind::Scaled, "1=22.5", true},
        {"a3-1to1.dwg", "420x297", true, true, store::PrintMode::None, store::ScaleCalc::None, 1,
         Kind::Scaled, "1=1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.drawing) + " " + c.scaleAnswer);
        Ploter& p = ready(c.paper, c.warn);
        open(c.drawing);
        std::size_t mark = inputs().size();
        ModelScaleDecision d =
            decide(p, c.drawing, c.modelScalePrint, c.printMode, c.magnification, c.scaleCalc);
        EXPECT_EQ(d.kind, c.kind);
        EXPECT_EQ(d.scaleAnswer(), c.scaleAnswer);
        EXPECT_EQ(inputsFrom(mark).empty(), !c.asksAcad);
        EXPECT_TRUE(dialogs.shown().empty());
    }

    Ploter& p = ready();
    p.SetPrintDevice("None");
    open("a3-1to1.dwg");
    ModelScaleDecision d =
        decide(p, "a3-1to1.dwg", true, store::PrintMode::Mixed, 1, store::ScaleCalc::FromLimits);
    EXPECT_EQ(d.kind, Kind::DeviceOwn) << "device None: no scale";
    EXPECT_EQ(d.scaleAnswer(), "");
    std::size_t mark = inputs().size();
    decide(p, "a3-1to1.dwg", true, store::PrintMode::Mixed, 1, store::ScaleCalc::FromDimscale);
    EXPECT_EQ(inputsFrom(mark), journaled({"LIMMIN\n", "\x1b"})) << "nothing more is asked";
}

TEST_F(Decisions, UnsetLimitsAskEveryTimeWhateverThePaperAndTheWarning) {
    Ploter& p = ready("841x594", false);
    open("limits-unset.dwg");
    auto decideUnset = [&] {
        return decide(p, "limits-unset.dwg", true, store::PrintMode::Mixed, 1, store::ScaleCalc::FromLimits);
    };
    dialogs.queueArea(ScaleChoice::Fit);
    EXPECT_EQ(decideUnset().kind, Kind::Fit);
    dialogs.queueArea(ScaleChoice::Cancel);
    EXPECT_EQ(decideUnset().kind, Kind::Cancel);
    EXPECT_EQ(decideUnset().kind, Kind::Cancel) << "closed otherwise";
    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[0].dialog, ScriptedScaleDialogs::Dialog::AreaUndefined);
    EXPECT_EQ(dialogs.shown()[0].fileName, "limits-unset.dwg");
    EXPECT_EQ(dialogs.shown()[0].owner, kOwner);
}

TEST_F(Decisions, LimitsWithoutAnAreaAskLikeUnsetLimitsAndNeverGiveAScaleOfZero) {
    struct Case {
        const char* what;
        double x0, y0, x1, y1;
    };
    const Case cases[] = {
        {"a point at the origin", 0, 0, 0, 0},
        {"a point elsewhere", 100, 100, 100, 100},
        {"turned over", 420, 297, 0, 0},
        {"a line", 0, 0, 420, 0},
        {"too small for a scale", 0, 0, 0.001, 0.001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ploter& p = ready("420x297", true);
        auto n = [](double v) { return std::to_string(v); };
        base::writeFileAtomically(dir / "dwg" / "flat.dwg", "0\nSECTION\n2\nHEADER\n9\n$LIMMIN\n10\n" +
                                                                n(c.x0) + "\n20\n" + n(c.y0) +
                                                                "\n9\n$LIMMAX\n10\n" + n(c.x1) + "\n20\n" +
                                                                n(c.y1) + "\n0\nENDSEC\n0\nEOF\n");
        open("flat.dwg");
        std::size_t shown = dialogs.shown().size();
        dialogs.queueArea(ScaleChoice::Fit);
        ModelScaleDecision d =
            decide(p, "flat.dwg", true, store::PrintMode::Mixed, 1, store::ScaleCalc::FromLimits);
        EXPECT_EQ(d.kind, Kind::Fit);
        EXPECT_EQ(d.scaleAnswer(), "F");
        ASSERT_EQ(dialogs.shown().size(), shown + 1);
        EXPECT_EQ(dialogs.shown().back().dialog, ScriptedScaleDialogs::Dialog::AreaUndefined);
    }
}

// A slow AutoCAD's command line shows the command prompt until it takes the name: that older prompt
// is no answer, and a drawing in model space is not taken for one with a layout current.
TEST_F(Decisions, ASlowAutoCadIsAnsweredFromWhatItShowsAfterTheQuestion) {
    struct Case {
        store::ScaleCalc calc;
        const char* drawing;
        const char* scale;
    };
    for (Case c : {Case{store::ScaleCalc::FromLimits, "a3-1to100.dwg", "1:100"},
                   Case{store::ScaleCalc::FromDimscale, "dimscale50.dwg", "1:50"}}) {
        SCOPED_TRACE(c.drawing);
        acadsim::Settings s;
        s.delays.variableMs = 2000;
        Ploter& p = start(1, s);
        fs::remove(dir / "tmp.dwg");  // left by the previous case: AutoCAD would ask to replace it
        p.SetPaperSize("420x297");
        desk.setClipboardText("利用者の文字");
        boxes.clear();
        PlotRunOptions o = options({sample(c.drawing), sample("layout-current.dwg")});
        o.modelScalePrint = true;
        o.scaleCalc = c.calc;
        o.dimMagnification = 1;
        p.RunBatch(o);
        ASSERT_EQ(plots().size(), 2u);
        EXPECT_EQ(plots()[0].layout, "Model");
        EXPECT_EQ(plots()[0].scale, c.scale);
        EXPECT_NE(plots()[1].layout, "Model") << "the layout current in it";
        EXPECT_EQ(boxTexts(), std::vector<std::string>{kRunFinishedText});
        EXPECT_EQ(desk.clipboardText(), "利用者の文字") << "the user's clipboard given back";
        EXPECT_TRUE(dialogs.shown().empty());
        desk.sleep(10000);  // the dialog values are typed ahead of the slow replies
        expectRestored(o);
    }
}

TEST_F(Decisions, DoubtfulScaleAsksAndTheTickedBoxAppliesTheChoiceToLaterDrawings) {
    Ploter& p = ready();
    open("dimscale45.dwg");
    auto decide45 = [&] {
        return decide(p, "dimscale45.dwg", true, store::PrintMode::Mixed, 2, store::ScaleCalc::FromDimscale);
    };
    struct Step {
        ScaleChoice choice;
        bool same;
        Kind kind;
        const char* scaleAnswer;
    };
    for (Step s : {Step{ScaleChoice::Scale, false, Kind::Scaled, "1=22.5"},
                   Step{ScaleChoice::Fit, false, Kind::Fit, "F"},
                   Step{ScaleChoice::Cancel, false, Kind::Cancel, ""}}) {
        dialogs.queueScale(s.choice, s.same);
        ModelScaleDecision d = decide45();
        EXPECT_EQ(d.kind, s.kind);
        EXPECT_EQ(d.scaleAnswer(), s.scaleAnswer);
        EXPECT_EQ(state.rememberedChoice, s.choice);
    }
    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[0].dialog, ScriptedScaleDialogs::Dialog::ScaleUncorrect);
    EXPECT_EQ(dialogs.shown()[0].scaleAnswer, "1=22.5");
    EXPECT_EQ(dialogs.shown()[0].owner, kOwner);

    dialogs.queueScale(ScaleChoice::Fit, true);
    EXPECT_EQ(decide45().kind, Kind::Fit);
    EXPECT_TRUE(state.sameForOthers);
    EXPECT_EQ(decide45().kind, Kind::Fit) << "no dialog: the remembered choice";
    EXPECT_EQ(dialogs.shown().size(), 4u);
    // A clean scale is not touched by the remembered choice.
    open("dimscale50.dwg");
    EXPECT_EQ(decide(p, "dimscale50.dwg", true, store::PrintMode::Mixed, 2, store::ScaleCalc::FromDimscale)
                  .scaleAnswer(),
              "1=25");
}

TEST_F(Decisions, EveryRunStartsWithoutARememberedChoice) {
    Ploter& p = start(1);
    PlotRunOptions o = options({sample("dimscale45.dwg"), sample("dimscale45.dwg")});
    o.modelScalePrint = true;
    o.scaleCalc = store::ScaleCalc::FromDimscale;
    o.dimMagnification = 2;
    o.scaleWarning = true;
    dialogs.queueScale(ScaleChoice::Scale, true);
    p.RunBatch(o);
    EXPECT_EQ(dialogs.shown().size(), 1u);
    ASSERT_EQ(plots().size(), 2u);
    EXPECT_EQ(plots()[1].scale, "1:22.5");
    EXPECT_EQ(dialogs.shown()[0].owner, windows.record().handle);

    dialogs.queueScale(ScaleChoice::Cancel, true);
    p.RunBatch(o);
    EXPECT_EQ(dialogs.shown().size(), 2u) << "asked again in the next run";
    EXPECT_EQ(plots().size(), 2u) << "印刷中止: both drawings skipped";
    EXPECT_EQ(boxes.shown().back().text, kRunFinishedText);
    expectRestored(o);
}

// A main window and command line in front of acadsim's: commands reach acadsim, and the command line
// shows acadsim's text as `transform` changes it.
class ProxyAcad {
public:
    using Transform = std::function<std::string(const std::string& drawing, const std::string& line)>;
    ProxyAcad(desk::FakeDesktop& d, acadsim::FakeAcad& a, Transform transform)
        : desk_(d), acad_(a), transform_(std::move(transform)) {
        main_ =
            desk_.createWindow({.className = "AfxFrame",
                                .text = "AutoCAD LT 2004 - [proxy]",
                                .popup = false,
                                .processId = 0x4001,
                                .behavior = {.onCopyData = [this](const desk::CopyData& c) -> std::intptr_t {
                                    std::intptr_t r =
                                        desk_.sendCopyData(acad_.mainWindow(), c.from, c.dwData, c.bytes);
                                    sync();
                                    return r;
                                }}});
        commandLine_ = desk_.createWindow({.className = "Edit", .parent = main_, .processId = 0x4001});
        sync();
    }
    acad::AcadWindows windows() const {
        return {main_, commandLine_, acad_.historyBox(), acad_.textWindow()};
    }

private:
    void sync() {
        std::string drawing = base::pathToUtf8(acad_.engine().drawing().path.filename());
        desk_.setText(commandLine_, transform_(drawing, desk_.text(acad_.commandLine())));
    }
    desk::FakeDesktop& desk_;
    acadsim::FakeAcad& acad_;
    Transform transform_;
    desk::Hwnd main_ = desk::kNullWindow;
    desk::Hwnd commandLine_ = desk::kNullWindow;
};

// `line` with the default in angle brackets replaced, when it begins with `start` in `drawing`.
ProxyAcad::Transform replaceDefault(std::string drawing, std::string start, std::string shown) {
    return [=](const std::string& d, const std::string& line) {
        if (d != drawing || line.rfind(start, 0) != 0) return line;
        auto open = line.rfind('<'), close = line.rfind('>');
        if (open == std::string::npos || close < open) return line;
        return line.substr(0, open + 1) + shown + line.substr(close);
    };
}

TEST_F(Decisions, ReplyThatIsNotANumberSkipsThatDrawingWithAMessageAndTheRunGoesOn) {
    struct Case {
        const char* what;
        ProxyAcad::Transform transform;
        std::function<void(PlotRunOptions&)> setup;
        std::vector<std::string> drawings;
        const char* message;
        std::vector<std::string> plotted;
    };
    auto modelScaled = [](store::ScaleCalc calc) {
        return [calc](PlotRunOptions& o) {
            o.modelScalePrint = true;
            o.scaleCalc = calc;
        };
    };
    const Case cases[] = {
        {"LIMMIN",
         replaceDefault("a3-1to1.dwg", "LIMMIN", "なし"),
         modelScaled(store::ScaleCalc::FromLimits),
         {"a3-1to1.dwg", "a3-1to100.dwg"},
         "a3-1to1.dwg の LIMMIN を数値として読み取れません（なし）。\r\nこの図面の印刷はキャンセルされます。",
         {"a3-1to100.dwg|Model"}},
        {"LIMMAX",
         replaceDefault("a3-1to1.dwg", "LIMMAX", "420.0000"),
         modelScaled(store::ScaleCalc::FromLimits),
         {"a3-1to1.dwg", "a3-1to100.dwg"},
         "a3-1to1.dwg の LIMMAX "
         "を数値として読み取れません（420.0000）。\r\nこの図面の印刷はキャンセルされます。",
         {"a3-1to100.dwg|Model"}},
        {"DIMSCALE",
         replaceDefault("dimscale50.dwg", "DIMSCALE", "1/50"),
         modelScaled(store::ScaleCalc::FromDimscale),
         {"dimscale50.dwg", "a3-1to100.dwg"},
         "dimscale50.dwg の DIMSCALE "
         "を数値として読み取れません（1/50）。\r\nこの図面の印刷はキャンセルされます。",
         {"a3-1to100.dwg|Model"}},
        {"layout scale",
         replaceDefault("three-layouts.dwg", "印刷尺度を入力", "1:x"),
         [](PlotRunOptions& o) {
             o.printMode = store::PrintMode::AllLayouts;
             o.layoutPaperFit = true;
         },
         {"three-layouts.dwg", "layout-current.dwg"},
         "three-layouts.dwg の レイアウトの印刷尺度 "
         "を数値として読み取れません（1:x）。\r\nこの図面の印刷はキャンセルされます。",
         {"layout-current.dwg|Sheet1", "layout-current.dwg|Sheet2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        Ploter& p = start(1);
        ProxyAcad proxy(desk, *acad, c.transform);
        p.SetAcadWindows(proxy.windows());
        std::vector<std::string> drawings;
        for (const std::string& d : c.drawings) drawings.push_back(sample(d));
        PlotRunOptions o = options(drawings);
        c.setup(o);
        p.RunBatch(o);

        EXPECT_EQ(plottedLayouts(), c.plotted);
        ASSERT_EQ(boxes.shown().size(), 2u);
        EXPECT_EQ(boxes.shown()[0].text, c.message);
        EXPECT_EQ(boxes.shown()[0].owner, windows.record().handle);
        EXPECT_EQ(boxes.shown()[1].text, kRunFinishedText);
        expectRestored(o);
    }
}

}  // namespace
}  // namespace plot::test
