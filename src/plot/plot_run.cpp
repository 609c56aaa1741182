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

std::string reasonOf(const std::string& message, const std::string& fileName) {
    std::string r = message.substr(0, message.find_first_of("\r\n"));
    if (!fileName.empty() && r.starts_with(fileName)) {
        r.erase(0, fileName.size());
        if (r.starts_with(kUnreadableMiddle)) r.erase(0, std::string_view(kUnreadableMiddle).size());
        else if (r.starts_with(" は、")) r.erase(0, std::string_view(" は、").size());
        while (r.starts_with(" ")) r.erase(0, 1);
    }
    if (r.ends_with("。")) r.erase(r.size() - std::string_view("。").size());
    return r;
}

bool Ploter::RunInProgress() { return gRunning; }

RunState Ploter::RunBatch(const PlotRunOptions& o) {
    if (gRunning) throw base::Error(kRunInProgressText);
    PlotRun run(*this, o);
    RunningFlag running;
    run.execute();
    return run.state();
}

// --- the run -------------------------------------------------------------------------------------

PlotRun::PlotRun(Ploter& ploter, const PlotRunOptions& options) : ploter_(ploter), options_(options) {
    // Inputs that make no sense stop the run here, before anything is sent to AutoCAD.
    state_.scales = startScaleState(profile().paperSize, options);
    state_.temporaryDrawing = ploter.TemporaryDrawingPath();
    state_.result.drawings = static_cast<int>(options.drawings.size());
}

PlotRun::~PlotRun() {
    ploter_.SetKeepGoing({});
    ploter_.SetWaitWindow({});
}

bool PlotRun::pdf() const { return profile().pdfPrint && ploter_.Ports().companion; }

ScaleDecisions PlotRun::scaleDecisions() {
    return {ploter_, *ploter_.Ports().scaleDialogs, options_, noDevice(), state_.scales};
}

bool PlotRun::mayGoOn() const { return !window_ || window_->MayGoOn(); }

bool PlotRun::acadGone() {
    acad::AcadWindows w = ploter_.GetAcadWindows();
    return !ploter_.desk().isWindow(w.mainWindow) || !ploter_.desk().isWindow(w.textWindow);
}

void PlotRun::stopped() { throw StopNow{}; }

void PlotRun::waitEnded(const acad::WaitEnded& e) {
    if (e.reason() == acad::WaitEnded::Reason::Stopped) return;
    acadGone_ = true;
    if (e.reason() != acad::WaitEnded::Reason::AcadGone && acadLostText_.empty()) acadLostText_ = e.what();
}

void PlotRun::send(const std::string& text) { ploter_.SendCommand(text); }

void PlotRun::pause() { ploter_.pause(options_.commandWait); }

void PlotRun::message(const std::string& text) {
    ploter_.messageBoxes().show(window_ ? window_->Handle() : desk::kNullWindow, kMessageCaption, text,
                                desk::Buttons::Ok);
}

void PlotRun::reportError() {
    // Unexpected: the user learns what happened, the run heads for its end as after a stop, and
    // AutoCAD still gets its settings back.
    desk::reportCurrentError(ploter_.messageBoxes(), window_ ? window_->Handle() : desk::kNullWindow,
                             kMessageCaption);
    aborted_ = true;
}

void PlotRun::execute() {
    ploter_.desk().sleep(kRunStartPauseMs);
    if (pdf()) companionMissing_ = !ploter_.Ports().companion->start(ploter_.Ports().mainWindow);
    if (!startAcad()) {
        // AutoCAD went away, or does not answer, before anything was changed in it.
        state_.result.closing = acadLostText_.empty() ? kAcadGoneText : acadLostText_;
        missUnfinished();
        state_.result.closingLeftToResults = options_.continueOnError && !state_.result.complete();
        if (!state_.result.closingLeftToResults)
            ploter_.messageBoxes().show(desk::kNullWindow, kMessageCaption, state_.result.closing,
                                        desk::Buttons::Ok);
        if (pdf()) ploter_.Ports().companion->finish();
        return;
    }

    window_ = ploter_.Ports().plottingWindows->Create(ploter_.GetOwner());
    window_->Show(ploter_.settingsFile());
    window_->SetRange(0, static_cast<int>(options_.drawings.size()));
    window_->SetPosition(0);
    if (companionMissing_) message(companions::kCompanionMissingText);
    ploter_.SetKeepGoing([this] { return mayGoOn(); });
    ploter_.SetWaitWindow({window_->Handle(), [this](const std::optional<std::string>& title) {
                               if (window_) window_->ShowAcadDialog(title);
                           }});

    bool endedByItself = false;
    try {
        ploter_.DialogsOff(options_.commandWait);
        if (options_.dynStop) {
            dynMode_ = ploter_.QueryVariable(kDynMode);
            ploter_.SetVariable(kDynMode, "0");
        }
        endedByItself = drawings();
    } catch (StopNow&) {
        stoppedInside_ = true;
    } catch (acad::WaitEnded& e) {
        if (e.reason() == acad::WaitEnded::Reason::Stopped) stoppedInside_ = true;
        waitEnded(e);
    } catch (...) {
        reportError();
    }
    missUnfinished();
    finish(endedByItself);
}

bool PlotRun::startAcad() {
    // No stop button yet: only AutoCAD's prompt, or AutoCAD's end, ends this wait.
    ploter_.SetKeepGoing({});
    try {
        ploter_.WaitForCommandPrompt();
        return true;
    } catch (acad::WaitEnded& e) {
        waitEnded(e);
        return false;
    }
}

// --- B: the drawings -----------------------------------------------------------------------------

bool PlotRun::drawings() {
    const std::vector<std::string>& list = options_.drawings;
    for (std::size_t i = 0; i < list.size() && mayGoOn(); ++i) {
        state_.layoutList.clear();
        beginDrawing(i);
        try {
            leaveCurrentDrawing(i == 0);
            if (ploter_.TryOpenDrawing(options_.commandWait, drawing_, options_.fontControl,
                                       options_.replacementFont) == acad::OpenResult::Opened)
                plotDrawing();
            else drawingFailed(fileName_ + acad::kCannotOpenDrawingEnd, kReasonCannotOpen);
        } catch (DrawingAbandoned&) {
        } catch (StopNow&) {
            throw;
        } catch (acad::WaitEnded&) {
            throw;
        } catch (base::Error& e) {
            // A command this drawing needs cannot be typed (a path too long for AutoCAD's command
            // line): the drawing is passed over, the others are plotted.
            drawingFailed(e.text(), reasonOf(e.text(), fileName_));
            send(acad::kEsc);
        }
        endDrawing();
        pause();
        if (profile().pageStop && i + 1 < list.size() && mayGoOn()) message(kNextSheetText);
        window_->SetPosition(static_cast<int>(i + 1));
    }
    return true;
}

void PlotRun::beginDrawing(std::size_t index) {
    drawingIndex_ = index;
    drawing_ = options_.drawings[index];
    fileName_ = acad::fileNameOf(drawing_);
    sheetsKnown_ = false;
    sheets_.clear();
    sheetsDone_ = 0;
    drawingMissed_ = false;
}

void PlotRun::endDrawing() {
    if (!drawingMissed_ && sheetsKnown_ && sheetsDone_ == sheets_.size()) ++state_.result.drawingsPlotted;
    drawingsHandled_ = drawingIndex_ + 1;
}

void PlotRun::miss(const std::string& reason) {
    std::vector<MissedSheet>& missed = state_.result.missed;
    // Recorded already, as a whole or with every sheet left.
    if (drawingMissed_ && (!sheetsKnown_ || sheetsDone_ >= sheets_.size())) return;
    if (!sheetsKnown_ || sheets_.empty()) missed.push_back({drawing_, "", reason});
    else
        for (std::size_t s = sheetsDone_; s < sheets_.size(); ++s)
            missed.push_back({drawing_, sheets_[s], reason});
    sheetsDone_ = sheets_.size();
    if (drawingMissed_) return;
    drawingMissed_ = true;
    ++missedDrawings_;
    if (window_) window_->SetMissedCount(missedDrawings_);
}

void PlotRun::drawingFailed(const std::string& text, const std::string& reason) {
    if (!options_.continueOnError) message(text);
    miss(reason);
}

void PlotRun::missUnfinished() {
    const std::vector<std::string>& list = options_.drawings;
    if (drawingsHandled_ >= list.size()) return;
    std::string reason = acadGone_ && acadLostText_.empty() ? kReasonAcadGone
                         : acadGone_                        ? kReasonAcadNoAnswer
                         : aborted_                         ? kReasonError
                                                            : kReasonNotReachedStopped;
    std::size_t first = drawingsHandled_;
    // The drawing the run was in when it ended (its sheets from the one at hand on).
    if (drawingIndex_ == first && !drawing_.empty()) {
        miss(stoppedInside_ && !acadGone_ && !aborted_ ? kReasonStopped : reason);
        ++first;
    }
    for (std::size_t i = first; i < list.size(); ++i) {
        beginDrawing(i);
        miss(reason);
    }
    drawingsHandled_ = list.size();
}

void PlotRun::leaveCurrentDrawing(bool first) {
    if (first || !options_.modifySave) ploter_.SaveAsTemporary(options_.commandWait, state_.temporaryDrawing);
    else
        send(kSaveCommand);
    waitSaved();
}

void PlotRun::waitSaved() {
    while (!ploter_.IsAtCommandPrompt()) {
        ploter_.CheckWait();
        pause();
        ploter_.EnterIfShown(kDrawingExtension);
        pause();
    }
}

void PlotRun::plotDrawing() {
    try {
        decision_ = scaleDecisions().DecideModelScale(fileName_, window_->Handle());
    } catch (UnreadableValue& e) {
        drawingFailed(e.messageFor(fileName_), reasonOf(e.messageFor(fileName_), fileName_));
        return;
    }
    if (decision_.kind == ModelScaleDecision::Kind::Cancel) return miss(kReasonScaleCancelled);
    macro_ = decision_.isLayout() ? ploter_.LayoutMacro() : ploter_.ModelMacro();

    if (!allLayouts()) {
        sheets_ = {""};
        sheetsKnown_ = true;
        sheet("");
        return;
    }
    readLayoutList();
    const std::vector<std::string> layouts = state_.layoutList;
    if (layouts.empty()) return miss(kReasonNoLayouts);
    sheets_ = layouts;
    sheetsKnown_ = true;
    for (std::size_t s = 0; s < layouts.size(); ++s) {
        sheet(layouts[s]);
        if (profile().pageStop && s + 1 < layouts.size()) message(kNextSheetText);
    }
}

void PlotRun::readLayoutList() {
    send(kLayoutCommand);
    send(kLayoutList);
    ploter_.CopyHistoryToClipboard();
    ploter_.desk().sleep(kClipboardPauseMs);
    std::string history = ploter_.desk().clipboardText();
    ploter_.desk().sleep(kClipboardPauseMs);
    ploter_.GiveClipboardBack();
    state_.layoutList = layoutNamesFromHistory(history, options_.fileSort);
}

void PlotRun::sheet(const std::string& layoutName) {
    layoutName_ = layoutName;
    if (allLayouts()) {
        send(kLayoutCommand);
        send(kLayoutSet);
        send(layoutName + "\n");
    }
    if (options_.psltscaleToOne) ploter_.SetVariable(kPsltscale, "1");
    if (pdf()) outputBase_ = withoutExtension(drawing_) + (allLayouts() ? "_" + layoutName : "");
    posted_ = false;
    sendMacro();
    if (posted_) waitForCompanion();
    // Lines typed into an AutoCAD that has gone plot nothing: the sheet did not come out.
    if (acadGone()) throw acad::WaitEnded(acad::WaitEnded::Reason::AcadGone);
    ++sheetsDone_;
    ++state_.result.sheetsPlotted;
}

void PlotRun::sendMacro() {
    for (const std::string& line : macro_) {
        expand(line);
        if (!mayGoOn()) stopped();
        pause();
    }
}

void PlotRun::waitForCompanion() {
    companions::WaitEnd end =
        ploter_.Ports().companion->waitForReply([this] { return !mayGoOn() || acadGone(); });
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
    if (endedByItself && !acadGone_) saveLastDrawing();
    bool stoppedRun = aborted_ || !mayGoOn();
    if (stoppedRun && !acadGone_) escAtStop();
    // The settings must go back whatever the go-on flag says.  AutoCAD still busy after a while (a
    // long plot, a Save dialog nobody fills) takes them as type-ahead once it is free.
    ploter_.SetKeepGoing(acad::keepGoingFor(ploter_.desk(), kEndWaitMs));
    if (!acadGone_) restoreSettings();
    closeRun(stoppedRun);
}

void PlotRun::saveLastDrawing() {
    // Stopped at the top of the loop: the last drawing is still left as it would be otherwise,
    // so a go-on flag that is already cleared must not cut this save short; AutoCAD that never
    // comes back from it is given up after the end-of-run wait.
    if (!mayGoOn()) ploter_.SetKeepGoing(acad::keepGoingFor(ploter_.desk(), kEndWaitMs));
    try {
        if (options_.modifySave) {
            send(kSaveCommand);
            waitSaved();
        } else {
            ploter_.SaveAsTemporary(options_.commandWait, state_.temporaryDrawing);
        }
    } catch (acad::WaitEnded& e) {
        waitEnded(e);
    } catch (...) {
        reportError();
    }
}

void PlotRun::escAtStop() {
    // A stop does not wait for an AutoCAD that does not answer: it gets the ESC and its settings
    // once it answers again.
    std::vector<std::string> later;
    if (options_.dynStop) later = {std::string(kDynMode) + acad::kEnter, dynMode_ + acad::kEnter};
    for (std::string& c :
         acad::KvControl::RestoreDialogsCommands(options_.fileDia, options_.cmdDia, options_.proxyNotice))
        later.push_back(std::move(c));
    try {
        if (!ploter_.EscAtStop(later)) {
            acadGone_ = true;
            acadLostText_ = kRunStoppedNoAnswerText;
        }
    } catch (acad::WaitEnded& e) {
        acadGone_ = true;
        waitEnded(e);
    } catch (...) {
        reportError();
    }
}

void PlotRun::restoreSettings() {
    try {
        try {
            ploter_.WaitForCommandPrompt();
        } catch (acad::WaitEnded& e) {
            if (e.reason() != acad::WaitEnded::Reason::Stopped) throw;
        }
        pause();
        if (options_.dynStop) ploter_.SetVariable(kDynMode, dynMode_);
        pause();
        ploter_.RestoreDialogs(options_.commandWait, options_.fileDia, options_.cmdDia, options_.proxyNotice);
    } catch (acad::WaitEnded& e) {
        acadGone_ = true;
        // Past the end-of-run wait, a send that AutoCAD does not take is given up as well.
        if (e.reason() == acad::WaitEnded::Reason::Stopped && acadLostText_.empty())
            acadLostText_ = acad::kAcadNoAnswerText;
        waitEnded(e);
    } catch (...) {
        reportError();
    }
}

void PlotRun::closeRun(bool stoppedRun) {
    ploter_.SetWaitWindow({});
    std::exception_ptr closeError;
    try {
        window_->Close();
    } catch (...) {
        closeError = std::current_exception();
    }
    if (options_.closeAcad && !acadGone_) ploter_.QuitAcad();
    std::string closing = !acadLostText_.empty() ? acadLostText_
                          : acadGone_            ? kAcadGoneText
                          : stoppedRun           ? kRunStoppedText
                                                 : kRunFinishedText;
    state_.result.closing = closing;
    // Left to run on its own, the run ends in the result window alone, which says the same.
    state_.result.closingLeftToResults = options_.continueOnError && !state_.result.complete();
    if (!state_.result.closingLeftToResults)
        ploter_.messageBoxes().show(desk::kNullWindow, kMessageCaption, closing, desk::Buttons::Ok);
    if (pdf()) ploter_.Ports().companion->finish();
    window_.reset();
    if (closeError) std::rethrow_exception(closeError);
}

}  // namespace plot
