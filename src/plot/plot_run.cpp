// The batch plot run: start, the drawing loop, the sheets of a drawing, and the end.
#include "plot/plot_run.h"

#include "acad/texts.h"
#include "base/utf8.h"
#include "desk/guarded.h"
#include "plot/calc.h"

namespace plot {

namespace {

// One run at a time in the whole program: a second run would type its commands between the first
// one's, into the same AutoCAD or another.
bool gRunning = false;

struct RunningFlag {
    RunningFlag() { gRunning = true; }
    ~RunningFlag() { gRunning = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;
};

}  // namespace

bool Ploter::RunInProgress() { return gRunning; }

void Ploter::RunBatch(const PlotRunOptions& o) {
    if (gRunning) throw base::Error(kRunInProgressText);

    scaleWarning_ = o.scaleWarning;
    fitOffsetZero_ = o.fitOffsetZero;
    sameForOthers_ = false;
    rememberedChoice_ = 0;
    // Inputs that make no sense stop the run here, before anything is sent to AutoCAD.
    paperDiagonal_ = paperDiagonal(profile_.paperSize);
    double baseDiagonal = paperDiagonal(o.layoutBasePaperSize);
    if (o.layoutAdjust == 0) throw base::Error(kDivisionByZeroText);
    layoutFactor_ = baseDiagonal / (o.layoutAdjust / 100);
    bool modelScaled = o.modelScalePrint && o.printMode != 1;
    if (modelScaled && o.scaleCalc == 1 && o.dimMagnification == 0) throw base::Error(kDimMagZeroText);
    if (paperDiagonal_ == 0 && ((modelScaled && o.scaleCalc != 1) || o.layoutPaperFit))
        throw base::Error(kPaperSizeUnsetText);

    RunningFlag running;
    PlotRun(*this, o).execute();
}

// --- the run -------------------------------------------------------------------------------------

PlotRun::PlotRun(Ploter& ploter, const PlotRunOptions& options) : p_(ploter), o_(options) {}

PlotRun::~PlotRun() { p_.SetKeepGoing({}); }

bool PlotRun::pdf() const { return profile().pdfPrint && p_.ports_.companion; }

bool PlotRun::stopFlag() const { return !window_ || window_->StopFlag(); }

bool PlotRun::acadGone() {
    acad::AcadWindows w = p_.GetAcadWindows();
    return !p_.desk().isWindow(w.mainWindow) || !p_.desk().isWindow(w.textWindow);
}

void PlotRun::stopped() { throw StopNow{}; }

void PlotRun::send(const std::string& text) { p_.SendCommand(text); }

void PlotRun::pause() { p_.pause(o_.commandWait); }

void PlotRun::message(const std::string& text) {
    p_.messageBoxes().show(window_ ? window_->Handle() : desk::kNullWindow, kMessageCaption, text, desk::Buttons::Ok);
}

void PlotRun::reportError() {
    // Unexpected: the user learns what happened, the run heads for its end as after a stop, and
    // AutoCAD still gets its settings back.
    desk::reportCurrentError(p_.messageBoxes(), window_ ? window_->Handle() : desk::kNullWindow, kMessageCaption);
    aborted_ = true;
}

void PlotRun::execute() {
    p_.desk().sleep(kRunStartPauseMs);
    if (pdf()) companionMissing_ = !p_.ports_.companion->start(p_.ports_.mainWindow);
    if (!startAcad()) {
        // AutoCAD went away before anything was changed in it.
        p_.messageBoxes().show(desk::kNullWindow, kMessageCaption, kAcadGoneText, desk::Buttons::Ok);
        if (pdf()) p_.ports_.companion->finish();
        return;
    }

    window_ = p_.ports_.plottingWindows->Create();
    window_->Show(p_.settingsFile_);
    window_->SetRange(0, static_cast<int>(o_.drawings.size()));
    window_->SetPosition(0);
    if (companionMissing_) message(companions::kCompanionMissingText);
    p_.SetKeepGoing([this] { return stopFlag(); });

    bool endedByItself = false;
    try {
        p_.DialogsOff(o_.commandWait);
        if (o_.dynStop) {
            dynMode_ = p_.QueryVariable(kDynMode);
            p_.SetVariable(kDynMode, "0");
        }
        endedByItself = drawings();
    } catch (StopNow&) {
    } catch (acad::WaitEnded& e) {
        acadGone_ = e.reason() == acad::WaitEnded::Reason::AcadGone;
    } catch (...) {
        reportError();
    }
    finish(endedByItself);
}

bool PlotRun::startAcad() {
    // No stop button yet: only AutoCAD's prompt, or AutoCAD's end, ends this wait.
    p_.SetKeepGoing({});
    try {
        p_.WaitForCommandPrompt();
        return true;
    } catch (acad::WaitEnded&) {
        return false;
    }
}

// --- B: the drawings -----------------------------------------------------------------------------

bool PlotRun::drawings() {
    const std::vector<std::string>& list = o_.drawings;
    for (std::size_t i = 0; i < list.size() && stopFlag(); ++i) {
        p_.layoutList_.clear();
        drawing_ = list[i];
        fileName_ = acad::fileNameOf(drawing_);
        try {
            leaveCurrentDrawing(i == 0);
            if (p_.OpenDrawing(o_.commandWait, drawing_, acad::fontControlFrom(o_.fontControl), o_.replacementFont,
                               window_->Handle()) == acad::OpenResult::Opened)
                plotDrawing();
        } catch (DrawingAbandoned&) {
        } catch (StopNow&) {
            throw;
        } catch (acad::WaitEnded&) {
            throw;
        } catch (base::Error& e) {
            // A command this drawing needs cannot be typed (a path too long for AutoCAD's command
            // line): the drawing is passed over, the others are plotted.
            message(e.text());
            send(acad::kEsc);
        }
        pause();
        if (profile().pageStop && i + 1 < list.size() && stopFlag()) message(kNextSheetText);
        window_->SetPosition(static_cast<int>(i + 1));
    }
    return true;
}

void PlotRun::leaveCurrentDrawing(bool first) {
    if (first || !o_.modifySave)
        p_.SaveAsTemporary(o_.commandWait, p_.temporaryDrawing_);
    else
        send(kSaveCommand);
    waitSaved();
}

void PlotRun::waitSaved() {
    while (!p_.IsAtCommandPrompt()) {
        p_.CheckWait();
        pause();
        p_.EnterIfShown(kDrawingExtension);
        pause();
    }
}

void PlotRun::plotDrawing() {
    std::string answer;
    try {
        answer = p_.DecideModelScale(fileName_, o_.modelScalePrint, o_.printMode, o_.dimMagnification, o_.scaleCalc,
                                     window_->Handle());
    } catch (UnreadableValue& e) {
        message(e.messageFor(fileName_));
        return;
    }
    if (answer == kAnswerCancel) return;

    scaleAnswer_.clear();
    if (answer == kAnswerCurrentLayout) {
        kind_ = Kind::CurrentLayout;
        macro_ = p_.LayoutMacro();
    } else if (answer == kAnswerAllLayout) {
        kind_ = Kind::AllLayouts;
        macro_ = p_.LayoutMacro();
    } else {
        kind_ = Kind::Model;
        macro_ = p_.ModelMacro();
        scaleAnswer_ = answer;
    }

    if (kind_ != Kind::AllLayouts) {
        sheet("");
        return;
    }
    readLayoutList();
    const std::vector<std::string> layouts = p_.layoutList_;
    for (std::size_t s = 0; s < layouts.size(); ++s) {
        sheet(layouts[s]);
        if (profile().pageStop && s + 1 < layouts.size()) message(kNextSheetText);
    }
}

void PlotRun::readLayoutList() {
    send(kLayoutCommand);
    send(kLayoutList);
    p_.CopyHistoryToClipboard();
    p_.desk().sleep(kClipboardPauseMs);
    std::string history = p_.desk().clipboardText();
    p_.desk().sleep(kClipboardPauseMs);
    p_.desk().clearClipboard();
    p_.layoutList_ = layoutNamesFromHistory(history, o_.fileSort);
}

void PlotRun::sheet(const std::string& layoutName) {
    layoutName_ = layoutName;
    if (kind_ == Kind::AllLayouts) {
        send(kLayoutCommand);
        send(kLayoutSet);
        send(layoutName + "\n");
    }
    if (o_.psltscaleToOne) p_.SetVariable(kPsltscale, "1");
    if (pdf()) outputBase_ = withoutExtension(drawing_) + (kind_ == Kind::AllLayouts ? "_" + layoutName : "");
    posted_ = false;
    sendMacro();
    if (posted_) waitForCompanion();
}

void PlotRun::sendMacro() {
    for (const std::string& line : macro_) {
        expand(line);
        if (!stopFlag()) stopped();
        pause();
    }
}

void PlotRun::waitForCompanion() {
    companions::WaitEnd end = p_.ports_.companion->waitForReply([this] { return !stopFlag() || acadGone(); });
    if (end == companions::WaitEnd::Stopped) {
        if (acadGone()) throw acad::WaitEnded(acad::WaitEnded::Reason::AcadGone);
        stopped();
    }
    if (end == companions::WaitEnd::Gone && !companionGoneShown_) {
        companionGoneShown_ = true;
        message(companions::kCompanionGoneText);
    }
}

// --- C: the end ----------------------------------------------------------------------------------

void PlotRun::finish(bool endedByItself) {
    if (endedByItself && !acadGone_) {
        // Stopped at the top of the loop: the last drawing is still left as it would be otherwise,
        // so a stop flag that is already cleared must not cut this save short.
        if (!stopFlag()) p_.SetKeepGoing({});
        try {
            if (o_.modifySave) {
                send(kSaveCommand);
                waitSaved();
            } else {
                p_.SaveAsTemporary(o_.commandWait, p_.temporaryDrawing_);
            }
        } catch (acad::WaitEnded& e) {
            acadGone_ = e.reason() == acad::WaitEnded::Reason::AcadGone;
        } catch (...) {
            reportError();
        }
    }

    bool stoppedRun = aborted_ || !stopFlag();
    // The settings must go back whatever the stop flag says.  AutoCAD still busy after a while (a
    // long plot, a Save dialog nobody fills) takes them as type-ahead once it is free.
    p_.SetKeepGoing(acad::keepGoingFor(p_.desk(), kEndWaitMs));
    if (!acadGone_) {
        try {
            if (stoppedRun) send(acad::kEsc);
            try {
                p_.WaitForCommandPrompt();
            } catch (acad::WaitEnded& e) {
                if (e.reason() == acad::WaitEnded::Reason::AcadGone) throw;
            }
            pause();
            if (o_.dynStop) p_.SetVariable(kDynMode, dynMode_);
            pause();
            p_.RestoreDialogs(o_.commandWait, o_.fileDia, o_.cmdDia, o_.proxyNotice);
        } catch (acad::WaitEnded&) {
            acadGone_ = true;
        } catch (...) {
            reportError();
        }
    }

    std::exception_ptr closeError;
    try {
        window_->Close();
    } catch (...) {
        closeError = std::current_exception();
    }
    if (o_.closeAcad && !acadGone_) p_.QuitAcad();
    const char* closing = acadGone_ ? kAcadGoneText : stoppedRun ? kRunStoppedText : kRunFinishedText;
    p_.messageBoxes().show(desk::kNullWindow, kMessageCaption, closing, desk::Buttons::Ok);
    if (pdf()) p_.ports_.companion->finish();
    window_.reset();
    if (closeError) std::rethrow_exception(closeError);
}

// --- the keywords --------------------------------------------------------------------------------

void PlotRun::abandon(const std::string& text) {
    message(text);
    throw DrawingAbandoned{};
}

std::string PlotRun::offsets() const { return profile().offsetX + "," + profile().offsetY + "\n"; }

void PlotRun::expand(const std::string& line) {
    const PlotProfile& pr = profile();
    if (line == kKwPrintDevice) {
        if (!noDevice()) return send(pr.printDevice + "\n");
        send("\n");
        if (p_.EscIfShown(kDevicePromptWord)) abandon(kDeviceMissingText);
    } else if (line == kKwPrintStyle) {
        if (pr.printStyle != kNone) return send(pr.printStyle + "\n");
        send("\n");
        if (p_.EscIfShown(kStylePromptWord)) abandon(kStyleMissingText);
    } else if (line == kKwPaperName) {
        // The test is on the device: a chosen device gets the paper name even when it is "None".
        if (!noDevice()) return send(pr.paperName + "\n");
        send("\n");
        if (p_.EscIfShown(kPaperPromptWord)) abandon(kPaperMissingText);
    } else if (line == kKwPaperDirection) {
        if (noDevice()) send("\n");
        else if (pr.paperDirection == 0) send("L\n");
        else if (pr.paperDirection == 1) send("P\n");
    } else if (line == kKwScale) {
        send(scaleAnswer_ + "\n");
    } else if (line == kKwLayoutScale) {
        layoutScale();
    } else if (line == kKwOutputLayout) {
        send(kind_ == Kind::AllLayouts ? layoutName_ + "\n" : "\n");
    } else if (line == kKwEnter) {
        send("\n");
    } else if (line == kKwEsc) {
        send(acad::kEsc);
    } else if (line == kKwScope) {
        if (o_.printArea == 0) send("E\n");
        else if (o_.printArea == 1) send("L\n");
        else if (o_.printArea == 2) {
            send("w\n");
            pause();
            send("\n");
            pause();
            send("\n");
            pause();
        }
    } else if (line == kKwModifySave) {
        send(o_.modifySave ? "y\n" : "n\n");
    } else if (line == kKwFilePlot) {
        filePlot();
    } else if (line == kKwOffset) {
        if (noDevice()) send("\n");
        else if (pr.centerPrint) send("C\n");
        else if (scaleAnswer_ == kAnswerFit && p_.fitOffsetZero_) send("0,0\n");
        else send(offsets());
    } else if (line == kKwLayoutOffset) {
        if (noDevice()) send("\n");
        else if (pr.centerPrint) send(layoutArea_ ? "\n" : "C\n");
        else if (p_.layoutFitted_ && p_.fitOffsetZero_) send("0,0\n");
        else send(offsets());
    } else if (line == kKwLayoutScope) {
        layoutScope();
    } else if (line == kKwSaveFile) {
        send(drawing_ + "\n");
    } else {
        acad::sendMacroLine(p_, line);
    }
}

void PlotRun::filePlot() {
    companions::CompanionPort* companion = p_.ports_.companion;
    if (pdf() && companion->running() && !companions::CompanionPort::canCarry(outputBase_)) {
        // The name cannot reach KvSaveOK4: this drawing is not plotted rather than left in a Save
        // dialog that nobody fills.
        send(acad::kEsc);
        abandon(companions::nameTooLongMessage(outputBase_));
    }
    if (profile().filePlot) {
        send("y\n");
        std::string name = plotFileBaseName(p_.ReadCommandLine());
        send(folderOf(drawing_) + "\\" + name + "\n");
        p_.YesIfShown(kFileExistsWord);
    } else {
        send("n\n");
    }
    if (pdf()) posted_ = companion->postName(outputBase_) == companions::HandOver::Posted;
}

void PlotRun::layoutScope() {
    std::string shown = p_.PromptDefault();
    layoutArea_ = shown == kLayoutWordHalf || shown == kLayoutWordFull;
    send("\n");
    while (base::containsText(p_.ReadCommandLine(), kWindowWord)) {
        p_.CheckWait();
        send("\n");
        pause();
    }
}

void PlotRun::layoutScale() {
    std::string answer;
    try {
        answer = p_.LayoutScaleAnswer(o_.layoutPaperFit);
    } catch (UnreadableValue& e) {
        send(acad::kEsc);
        abandon(e.messageFor(fileName_));
    }
    if (!answer.empty()) send(answer);
}

}  // namespace plot
