// The model scale decision against acadsim's answers, its two warning dialogs and the remembered
// choice, and replies that are not numbers (through a window in front of acadsim's command line).
#include "fixture.h"

#include <functional>

#include "plot/calc.h"

namespace plot::test {
namespace {

constexpr desk::Hwnd kOwner = 0x777;

class Decisions : public PlotTest {
protected:
    Ploter& ready(const std::string& paper = "420x297", bool warn = true) {
        Ploter& p = start(1);
        acad->type("FILEDIA\n0\n");
        p.SetPaperSize(paper);
        p.SetRunState(paperDiagonal(paper), paperDiagonal("841x594"), warn, false);
        return p;
    }
    void open(const std::string& name) { acad->type("fileopen\n" + sample(name) + "\n"); }
};

TEST_F(Decisions, PlotModeAnswerForEachKindOfDrawing) {
    struct Case {
        const char* drawing;
        const char* paper;
        bool warn;
        bool modelScalePrint;
        int printMode;
        int scaleCalc;
        double magnification;
        const char* answer;
        bool asksAcad;
    };
    const Case cases[] = {
        {"a3-1to1.dwg", "420x297", true, true, 1, 0, 1, "AllLayout", false},
        {"layout-current.dwg", "420x297", true, true, 0, 0, 1, "CurrentLayout", true},
        {"a3-1to1.dwg", "420x297", true, false, 0, 0, 1, "F", true},
        {"a3-1to1.dwg", "420x297", true, true, 0, 0, 1, "1=1", true},
        {"a3-1to100.dwg", "841x594", true, true, 0, 0, 1, "1=49.96", true},
        {"dimscale50.dwg", "420x297", true, true, 0, 1, 2, "1=25", true},
        {"dimscale45.dwg", "420x297", false, true, 0, 1, 2, "1=22.5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Ploter& p = ready(c.paper, c.warn);
        open(c.drawing);
        std::size_t mark = inputs().size();
        EXPECT_EQ(p.DecideModelScale(c.drawing, c.modelScalePrint, c.printMode, c.magnification, c.scaleCalc, kOwner),
                  c.answer);
        EXPECT_EQ(inputsFrom(mark).empty(), !c.asksAcad);
        EXPECT_TRUE(dialogs.shown().empty());
    }

    Ploter& p = ready();
    p.SetPrintDevice("None");
    open("a3-1to1.dwg");
    EXPECT_EQ(p.DecideModelScale("a3-1to1.dwg", true, 0, 1, 0, kOwner), "") << "device None: no scale";
    std::size_t mark = inputs().size();
    p.DecideModelScale("a3-1to1.dwg", true, 0, 1, 1, kOwner);
    EXPECT_EQ(inputsFrom(mark), journaled({"LIMMIN\n", "\x1b"})) << "nothing more is asked";
}

TEST_F(Decisions, UnsetLimitsAskEveryTimeWhateverThePaperAndTheWarning) {
    Ploter& p = ready("841x594", false);
    open("limits-unset.dwg");
    dialogs.queueArea(1);
    EXPECT_EQ(p.DecideModelScale("limits-unset.dwg", true, 0, 1, 0, kOwner), "F");
    dialogs.queueArea(0);
    EXPECT_EQ(p.DecideModelScale("limits-unset.dwg", true, 0, 1, 0, kOwner), "Cancel");
    EXPECT_EQ(p.DecideModelScale("limits-unset.dwg", true, 0, 1, 0, kOwner), "Cancel") << "closed otherwise";
    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[0].dialog, ScriptedScaleDialogs::Dialog::AreaUndefined);
    EXPECT_EQ(dialogs.shown()[0].fileName, "limits-unset.dwg");
    EXPECT_EQ(dialogs.shown()[0].owner, kOwner);
}

TEST_F(Decisions, DoubtfulScaleAsksAndTheTickedBoxAppliesTheChoiceToLaterDrawings) {
    Ploter& p = ready();
    open("dimscale45.dwg");
    struct Step {
        int choice;
        bool same;
        const char* answer;
    };
    for (Step s : {Step{2, false, "1=22.5"}, Step{1, false, "F"}, Step{0, false, "Cancel"}}) {
        dialogs.queueScale(s.choice, s.same);
        EXPECT_EQ(p.DecideModelScale("dimscale45.dwg", true, 0, 2, 1, kOwner), s.answer);
        EXPECT_EQ(p.RememberedChoice(), s.choice);
    }
    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[0].dialog, ScriptedScaleDialogs::Dialog::ScaleUncorrect);
    EXPECT_EQ(dialogs.shown()[0].scaleAnswer, "1=22.5");
    EXPECT_EQ(dialogs.shown()[0].owner, kOwner);

    dialogs.queueScale(1, true);
    EXPECT_EQ(p.DecideModelScale("dimscale45.dwg", true, 0, 2, 1, kOwner), "F");
    EXPECT_TRUE(p.SameForOtherDrawings());
    EXPECT_EQ(p.DecideModelScale("dimscale45.dwg", true, 0, 2, 1, kOwner), "F") << "no dialog: the remembered choice";
    EXPECT_EQ(dialogs.shown().size(), 4u);
    // A clean scale is not touched by the remembered choice.
    open("dimscale50.dwg");
    EXPECT_EQ(p.DecideModelScale("dimscale50.dwg", true, 0, 2, 1, kOwner), "1=25");
}

TEST_F(Decisions, EveryRunStartsWithoutARememberedChoice) {
    Ploter& p = start(1);
    PlotRunOptions o = options({sample("dimscale45.dwg"), sample("dimscale45.dwg")});
    o.modelScalePrint = true;
    o.scaleCalc = 1;
    o.dimMagnification = 2;
    o.scaleWarning = true;
    dialogs.queueScale(2, true);
    p.RunBatch(o);
    EXPECT_EQ(dialogs.shown().size(), 1u);
    ASSERT_EQ(plots().size(), 2u);
    EXPECT_EQ(plots()[1].scale, "1:22.5");
    EXPECT_EQ(dialogs.shown()[0].owner, windows.record().handle);

    dialogs.queueScale(0, true);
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
        : d_(d), a_(a), transform_(std::move(transform)) {
        main_ = d_.createWindow({.className = "AfxFrame",
                                 .text = "AutoCAD LT 2004 - [proxy]",
                                 .popup = false,
                                 .processId = 0x4001,
                                 .behavior = {.onCopyData = [this](const desk::CopyData& c) -> std::intptr_t {
                                     std::intptr_t r = d_.sendCopyData(a_.mainWindow(), c.from, c.dwData, c.bytes);
                                     sync();
                                     return r;
                                 }}});
        commandLine_ = d_.createWindow({.className = "Edit", .parent = main_, .processId = 0x4001});
        sync();
    }
    acad::AcadWindows windows() const { return {main_, commandLine_, a_.historyBox(), a_.textWindow()}; }

private:
    void sync() {
        std::string drawing = base::pathToUtf8(a_.engine().drawing().path.filename());
        d_.setText(commandLine_, transform_(drawing, d_.text(a_.commandLine())));
    }
    desk::FakeDesktop& d_;
    acadsim::FakeAcad& a_;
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
    auto modelScaled = [](int calc) {
        return [calc](PlotRunOptions& o) {
            o.modelScalePrint = true;
            o.scaleCalc = calc;
        };
    };
    const Case cases[] = {
        {"LIMMIN", replaceDefault("a3-1to1.dwg", "LIMMIN", "なし"), modelScaled(0), {"a3-1to1.dwg", "a3-1to100.dwg"},
         "a3-1to1.dwg の LIMMIN を数値として読み取れません（なし）。\r\nこの図面の印刷はキャンセルされます。",
         {"a3-1to100.dwg|Model"}},
        {"LIMMAX", replaceDefault("a3-1to1.dwg", "LIMMAX", "420.0000"), modelScaled(0), {"a3-1to1.dwg", "a3-1to100.dwg"},
         "a3-1to1.dwg の LIMMAX を数値として読み取れません（420.0000）。\r\nこの図面の印刷はキャンセルされます。",
         {"a3-1to100.dwg|Model"}},
        {"DIMSCALE", replaceDefault("dimscale50.dwg", "DIMSCALE", "1/50"), modelScaled(1),
         {"dimscale50.dwg", "a3-1to100.dwg"},
         "dimscale50.dwg の DIMSCALE を数値として読み取れません（1/50）。\r\nこの図面の印刷はキャンセルされます。",
         {"a3-1to100.dwg|Model"}},
        {"layout scale", replaceDefault("three-layouts.dwg", "印刷尺度を入力", "1:x"),
         [](PlotRunOptions& o) {
             o.printMode = 1;
             o.layoutPaperFit = true;
         },
         {"three-layouts.dwg", "layout-current.dwg"},
         "three-layouts.dwg の レイアウトの印刷尺度 を数値として読み取れません（1:x）。\r\nこの図面の印刷はキャンセルされます。",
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
