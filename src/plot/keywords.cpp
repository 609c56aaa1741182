// The plot macro keywords: a macro line equal to a keyword is replaced by what its handler types.
#include "acad/texts.h"
#include "base/utf8.h"
#include "plot/calc.h"
#include "plot/plot_run.h"

namespace plot {

const std::map<std::string_view, PlotRun::KeywordHandler>& PlotRun::keywords() {
    static const std::map<std::string_view, KeywordHandler> table{
        {kKwPrintDevice, &PlotRun::printDeviceKeyword},
        {kKwPrintStyle, &PlotRun::printStyleKeyword},
        {kKwPaperName, &PlotRun::paperNameKeyword},
        {kKwPaperDirection, &PlotRun::paperDirectionKeyword},
        {kKwScale, &PlotRun::scaleKeyword},
        {kKwLayoutScale, &PlotRun::layoutScaleKeyword},
        {kKwOutputLayout, &PlotRun::outputLayoutKeyword},
        {kKwEnter, &PlotRun::enterKeyword},
        {kKwEsc, &PlotRun::escKeyword},
        {kKwScope, &PlotRun::scopeKeyword},
        {kKwModifySave, &PlotRun::modifySaveKeyword},
        {kKwFilePlot, &PlotRun::filePlotKeyword},
        {kKwOffset, &PlotRun::offsetKeyword},
        {kKwLayoutOffset, &PlotRun::layoutOffsetKeyword},
        {kKwLayoutScope, &PlotRun::layoutScopeKeyword},
        {kKwSaveFile, &PlotRun::saveFileKeyword},
    };
    return table;
}

void PlotRun::expand(const std::string& line) {
    auto keyword = keywords().find(line);
    if (keyword == keywords().end()) return acad::sendMacroLine(ploter_, line);
    (this->*keyword->second)();
}

void PlotRun::abandon(const std::string& text, const std::string& reason) {
    drawingFailed(text, reason);
    throw DrawingAbandoned{};
}

std::string PlotRun::offsets() const { return profile().offsetX + "," + profile().offsetY + "\n"; }

void PlotRun::printDeviceKeyword() {
    if (!noDevice()) return send(profile().printDevice + "\n");
    send("\n");
    if (ploter_.EscIfShown(kDevicePromptWord)) abandon(kDeviceMissingText, kReasonDeviceMissing);
}

void PlotRun::printStyleKeyword() {
    if (!isNone(profile().printStyle)) return send(profile().printStyle + "\n");
    send("\n");
    if (ploter_.EscIfShown(kStylePromptWord)) abandon(kStyleMissingText, kReasonStyleMissing);
}

void PlotRun::paperNameKeyword() {
    // The test is on the device: a chosen device gets the paper name even when it is "None".
    if (!noDevice()) return send(profile().paperName + "\n");
    send("\n");
    if (ploter_.EscIfShown(kPaperPromptWord)) abandon(kPaperMissingText, kReasonPaperMissing);
}

void PlotRun::paperDirectionKeyword() {
    if (noDevice()) send("\n");
    else if (profile().paperDirection == 0) send("L\n");
    else if (profile().paperDirection == 1) send("P\n");
}

void PlotRun::scaleKeyword() {
    scaleGiven_ = decision_.scaleAnswer();
    send(scaleGiven_ + "\n");
}

void PlotRun::layoutScaleKeyword() {
    std::string answer;
    try {
        answer = scaleDecisions().LayoutScaleAnswer();
    } catch (UnreadableValue& e) {
        send(acad::kEsc);
        abandon(e.messageFor(fileName_), reasonOf(e.messageFor(fileName_), fileName_));
    }
    if (answer.empty()) return;
    scaleGiven_ = answer.substr(0, answer.find('\n'));
    send(answer);
}

void PlotRun::outputLayoutKeyword() { send(allLayouts() ? layoutName_ + "\n" : "\n"); }

void PlotRun::enterKeyword() { send("\n"); }

void PlotRun::escKeyword() { send(acad::kEsc); }

void PlotRun::scopeKeyword() {
    switch (options_.printArea) {
        case store::PrintArea::Extents: send("E\n"); break;
        case store::PrintArea::Limits: send("L\n"); break;
        case store::PrintArea::Window:
            send("w\n");
            pause();
            send("\n");
            pause();
            send("\n");
            pause();
            break;
        case store::PrintArea::None: break;
    }
}

void PlotRun::modifySaveKeyword() { send(options_.modifySave ? "y\n" : "n\n"); }

void PlotRun::filePlotKeyword() {
    companions::CompanionPort* companion = ploter_.Ports().companion;
    if (pdf() && companion->running() && !companions::CompanionPort::canCarry(outputBase_)) {
        // The name cannot reach KvSaveOK4: this drawing is not plotted rather than left in a Save
        // dialog that nobody fills.
        send(acad::kEsc);
        abandon(companions::nameTooLongMessage(outputBase_), reasonOf(companions::kNameTooLongText, ""));
    }
    // Without KvSaveOK4 AutoCAD's Save dialog would wait for nobody: the sheet does not come out.
    if (pdf() && !companion->running()) {
        send(acad::kEsc);
        throw SheetMissed{kReasonNoCompanion};
    }
    if (profile().filePlot) {
        send("y\n");
        std::string name = plotFileBaseName(ploter_.ReadCommandLine());
        send(folderOf(drawing_) + "\\" + name + "\n");
        ploter_.YesIfShown(kFileExistsWord);
    } else {
        send("n\n");
    }
    if (pdf()) posted_ = companion->postName(outputBase_) == companions::HandOver::Posted;
}

void PlotRun::offsetKeyword() {
    if (noDevice()) send("\n");
    else if (profile().centerPrint) send("C\n");
    else if (decision_.kind == ModelScaleDecision::Kind::Fit && options_.fitOffsetZero) send("0,0\n");
    else send(offsets());
}

void PlotRun::layoutOffsetKeyword() {
    if (noDevice()) send("\n");
    else if (profile().centerPrint) send(layoutArea_ ? "\n" : "C\n");
    else if (state_.scales.layoutFitted && options_.fitOffsetZero) send("0,0\n");
    else send(offsets());
}

void PlotRun::layoutScopeKeyword() {
    std::string shown = ploter_.PromptDefault();
    layoutArea_ = shown == kLayoutWordHalf || shown == kLayoutWordFull;
    send("\n");
    while (base::containsText(ploter_.ReadCommandLine(), kWindowWord)) {
        ploter_.CheckWait();
        send("\n");
        pause();
    }
}

void PlotRun::saveFileKeyword() { send(drawing_ + "\n"); }

}  // namespace plot
