// The batch plot run: start, the drawing loop, the sheets of a drawing, and the end.
#include "plot/plot_run.h"

#include "acad/reply.h"
#include "acad/texts.h"
#include "base/files.h"
#include "base/utf8.h"
#include "desk/guarded.h"
#include "plot/calc.h"
#include "store/owed_dialogs.h"

#include <algorithm>
#include <utility>

namespace plot {

namespace {

// The longest wait for the process of an AutoCAD that ended or hung to end, before it is started again.
constexpr int kEndProcessWaitMs = 30000;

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

PlotRun::PlotRun(Ploter& ploter, const PlotRunOptions& options)
    : ploter_(ploter),
      options_(options),
      frame_(ploter, nullptr,
             {ploter.Ports().mainWindow,
              options.dialogs,
              acad::StopReading::InWaits,
              {kAcadGoneText, kRunStoppedNoAnswerText, kMessageCaption}}) {
    // Inputs that make no sense stop the run here, before anything is sent to AutoCAD.
    state_.scales = startScaleState(profile().paperSize, options);
    state_.temporaryDrawing = ploter.TemporaryDrawingPath();
    state_.result.drawings = static_cast<int>(options.drawings.size());
}

PlotRun::~PlotRun() {
    // The worker serves later runs that may have someone at the PC.
    ploter_.SetDialogAnswerWait(0);
    ploter_.SetAnswerFontWithDefault(false);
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

void PlotRun::send(const std::string& text) { ploter_.SendCommand(text); }

void PlotRun::pause() { ploter_.pause(options_.dialogs.commandWait); }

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
    startRecord();
    ploter_.desk().sleep(kRunStartPauseMs);
    if (options_.continueOnError) {
        ploter_.SetDialogAnswerWait(options_.dialogAnswerWaitSeconds * 1000);
        ploter_.SetAnswerFontWithDefault(true);
    }
    if (pdf()) companionMissing_ = !ploter_.Ports().companion->start(ploter_.Ports().mainWindow);
    // Left alone, the run has its window and its stop from the press on: AutoCAD may be busy.
    if (options_.continueOnError) showWindow();
    if (!startAcad()) {
        // AutoCAD went away, does not answer or was stopped before anything was changed in it.
        const bool stoppedAtStart = !acadLost();
        state_.result.closing = stoppedAtStart ? kRunStoppedText : frame_.endText();
        missUnfinished();
        state_.result.closingLeftToResults = options_.continueOnError && !state_.result.clean();
        endRecord(stoppedAtStart);
        closeWindow();
        if (!state_.result.closingLeftToResults)
            ploter_.messageBoxes().show(desk::kNullWindow, kMessageCaption, state_.result.closing,
                                        desk::Buttons::Ok);
        if (pdf()) ploter_.Ports().companion->finish();
        return;
    }
    if (!window_) showWindow();

    bool endedByItself = false;
    try {
        stepBound();
        giveBackOwed();
        setUpAcad();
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

void PlotRun::showWindow() {
    window_ = ploter_.Ports().plottingWindows->Create(ploter_.GetOwner());
    window_->Show(ploter_.settingsFile());
    window_->SetRange(0, static_cast<int>(options_.drawings.size()));
    window_->SetPosition(0);
    if (companionMissing_ && !options_.continueOnError) message(companions::kCompanionMissingText);
    frame_.attach(window_.get());
}

bool PlotRun::startAcad() {
    // Without the window (a run with someone at the PC) only AutoCAD's prompt, or AutoCAD's end,
    // ends this wait; left alone, also the stop and the step bound.
    stepBound();
    try {
        ploter_.WaitForCommandPrompt();
        ploter_.ClearStepBound();
        return true;
    } catch (acad::WaitEnded& e) {
        ploter_.ClearStepBound();
        if (e.reason() == acad::WaitEnded::Reason::StepTimedOut)
            frame_.lose(kReasonStepTimedOut + ploter_.WhatHoldsAcad());
        else waitEnded(e);
        return false;
    }
}

void PlotRun::stepBound() {
    if (options_.continueOnError) ploter_.SetStepBound(options_.stepWaitSeconds * 1000);
}

void PlotRun::closeWindow() {
    try {
        frame_.close();
    } catch (...) {
        // Its place could not be stored: the run's end is told all the same.
        desk::reportCurrentError(ploter_.messageBoxes(), desk::kNullWindow, kMessageCaption);
    }
}

// --- B: the drawings -----------------------------------------------------------------------------

bool PlotRun::drawings() {
    const std::vector<std::string>& list = options_.drawings;
    for (std::size_t i = 0; i < list.size() && mayGoOn(); ++i) {
        state_.layoutList.clear();
        beginDrawing(i);
        try {
            drawing(i);
        } catch (acad::WaitEnded& e) {
            if (!mayRestart(e)) throw;
            restartAcad(e);
        }
        ploter_.ClearStepBound();
        endDrawing();
        pause();
        if (pausesPerSheet() && i + 1 < list.size() && mayGoOn()) message(kNextSheetText);
        window_->SetPosition(static_cast<int>(i + 1));
    }
    return true;
}

void PlotRun::drawing(std::size_t index) {
    try {
        stepBound();
        leaveCurrentDrawing(index == 0 || std::exchange(freshAcad_, false));
        stepBound();
        ploter_.TakeAnsweredDialog();
        const acad::OpenResult opened = ploter_.TryOpenDrawing(
            options_.dialogs.commandWait, drawing_, options_.fontControl, options_.replacementFont);
        for (const acad::FontQuestion& q : ploter_.TakeFontQuestions())
            if (q.answer.empty() && options_.continueOnError)
                note(kNoteFontStart + q.style + kNoteFontMiddle + q.font + kNoteFontEnd);
        if (opened == acad::OpenResult::Opened) plotDrawing();
        else if (opened == acad::OpenResult::DialogCancelled)
            miss(kReasonDialogCancelled + ploter_.TakeAnsweredDialog().value_or(""));
        else drawingFailed(fileName_ + acad::kCannotOpenDrawingEnd, kReasonCannotOpen);
    } catch (DrawingAbandoned&) {
    } catch (StopNow&) {
        throw;
    } catch (acad::WaitEnded& e) {
        if (e.reason() != acad::WaitEnded::Reason::StepTimedOut) throw;
        stepTimedOut();
    } catch (base::Error& e) {
        // A command this drawing needs cannot be typed (a path too long for AutoCAD's command
        // line): the drawing is passed over, the others are plotted.
        drawingFailed(e.text(), reasonOf(e.text(), fileName_));
        send(acad::kEsc);
    }
}

bool PlotRun::mayRestart(const acad::WaitEnded& e) const {
    using Reason = acad::WaitEnded::Reason;
    return options_.continueOnError && options_.restartLimit > 0 && mayGoOn() &&
           (e.reason() == Reason::AcadGone || e.reason() == Reason::NoAnswer);
}

void PlotRun::restartAcad(const acad::WaitEnded& e) {
    ploter_.ClearStepBound();
    const bool ended = e.reason() == acad::WaitEnded::Reason::AcadGone;
    std::string reason = ended ? kReasonAcadEndedHere : kReasonAcadHungHere;
    if (!ended && !heldBy_.empty()) reason += kReasonHeldBy + heldBy_;
    heldBy_.clear();
    // The drawing is not tried again: it may end AutoCAD every time.
    miss(reason);
    if (restarts_ >= options_.restartLimit) {
        restartLimitReached_ = true;
        throw e;
    }
    ++restarts_;
    if (window_) window_->ShowAcadHold(std::string(kRestartingNote));
    // Nothing left for the old AutoCAD may reach the new one.
    ploter_.CancelSendsLater();
    if (!ploter_.EndAcadProcess(kEndProcessWaitMs) ||
        ploter_.RestartAcad(options_.startWaitSeconds) != acad::FindResult::Attached) {
        restartFailed_ = true;
        frame_.lose(kAcadNotRestartedText);
        throw acad::WaitEnded(acad::WaitEnded::Reason::NoAnswer);
    }
    freshAcad_ = true;
    // The new AutoCAD as the run set up the first, and a KvSaveOK4 that serves it.
    stepBound();
    ploter_.WaitForCommandPrompt();
    setUpAcad();
    if (window_) window_->ShowAcadHold(std::nullopt);
    if (pdf()) {
        ploter_.Ports().companion->finish();
        companionMissing_ = !ploter_.Ports().companion->start(ploter_.Ports().mainWindow);
    }
}

void PlotRun::setUpAcad() {
    stepBound();
    dialogsOff_ = true;
    ploter_.DialogsOff(options_.dialogs.commandWait);
    if (options_.dynStop) {
        // The value to give back is the first AutoCAD's, from before the run.
        if (dynMode_.empty()) dynMode_ = ploter_.QueryVariable(kDynMode);
        ploter_.SetVariable(kDynMode, "0");
    }
    ploter_.ClearStepBound();
}

void PlotRun::giveBackOwed() {
    std::optional<store::OwedDialogs> owed = store::readOwedDialogs(ploter_.settingsFile());
    if (!owed) return;
    // DYNMODE first: this run reads it as the value to give back at its own end.
    if (owed->dynMode) ploter_.SetVariable(kDynMode, *owed->dynMode);
    ploter_.RestoreDialogs({options_.dialogs.commandWait, owed->fileDia, owed->cmdDia, owed->proxyNotice});
    try {
        store::clearOwedDialogs(ploter_.settingsFile());
    } catch (const base::Error&) {
        // Left in the file, they are given back once more next time: no harm done.
    }
}

void PlotRun::keepOwed() {
    store::OwedDialogs owed{options_.dialogs.fileDia, options_.dialogs.cmdDia, options_.dialogs.proxyNotice,
                            std::nullopt};
    if (options_.dynStop && !dynMode_.empty()) owed.dynMode = dynMode_;
    try {
        store::writeOwedDialogs(ploter_.settingsFile(), owed);
        owed_ = true;
    } catch (const base::Error&) {
        // The closing message then does not promise them.
    }
}

void PlotRun::beginDrawing(std::size_t index) {
    drawingIndex_ = index;
    drawing_ = options_.drawings[index];
    fileName_ = acad::fileNameOf(drawing_);
    sheetsKnown_ = false;
    sheets_.clear();
    sheetsDone_ = 0;
    drawingMissed_ = false;
    notes_.clear();
}

void PlotRun::endDrawing() {
    if (!drawingMissed_ && sheetsKnown_ && sheetsDone_ == sheets_.size()) ++state_.result.drawingsPlotted;
    drawingsHandled_ = drawingIndex_ + 1;
}

void PlotRun::miss(const std::string& reason) {
    std::vector<MissedSheet>& missed = state_.result.missed;
    // Recorded already, as a whole or with every sheet left.
    if (drawingMissed_ && (!sheetsKnown_ || sheetsDone_ >= sheets_.size())) return;
    if (!sheetsKnown_ || sheets_.empty()) {
        missed.push_back({drawing_, "", reason});
        recordSheet(kNoSheet, SheetOutcome::kMissed, reason);
    } else {
        for (std::size_t s = sheetsDone_; s < sheets_.size(); ++s) {
            missed.push_back({drawing_, sheets_[s], reason});
            recordSheet(s, SheetOutcome::kMissed, reason);
        }
    }
    sheetsDone_ = sheets_.size();
    if (drawingMissed_) return;
    drawingMissed_ = true;
    ++missedDrawings_;
    if (window_) window_->SetMissedCount(missedDrawings_);
}

void PlotRun::missSheet(const std::string& reason) {
    if (!sheetsKnown_ || sheetsDone_ >= sheets_.size()) return miss(reason);
    state_.result.missed.push_back({drawing_, sheets_[sheetsDone_], reason});
    recordSheet(sheetsDone_, SheetOutcome::kMissed, reason);
    ++sheetsDone_;
    if (drawingMissed_) return;
    drawingMissed_ = true;
    ++missedDrawings_;
    if (window_) window_->SetMissedCount(missedDrawings_);
}

void PlotRun::sheetPlotted() {
    std::string text;
    for (const std::string& n : notes_) text += (text.empty() ? "" : "、") + n;
    if (!text.empty())
        state_.result.noted.push_back(
            {drawing_, sheetsDone_ < sheets_.size() ? sheets_[sheetsDone_] : "", text});
    recordSheet(sheetsDone_, text.empty() ? SheetOutcome::kPlotted : SheetOutcome::kNoted, text);
    ++sheetsDone_;
    ++state_.result.sheetsPlotted;
}

void PlotRun::startRecord() {
    record_ = std::make_unique<RunRecord>(recordFolder(ploter_.settingsFile()), profile().userName,
                                          options_.drawings);
    state_.result.record = record_->file();
    if (!record_->error()) return;
    // Told once; the run goes on without its record.  Left alone, the result window tells it.
    state_.result.recordError = *record_->error();
    if (!options_.continueOnError)
        ploter_.messageBoxes().show(desk::kNullWindow, kMessageCaption, state_.result.recordError,
                                    desk::Buttons::Ok);
}

void PlotRun::recordSheet(std::size_t sheet, SheetOutcome outcome, const std::string& reason) {
    if (!record_) return;
    SheetLine line;
    line.drawing = drawing_;
    const bool known = sheetsKnown_ && sheet < sheets_.size();
    line.layout = known ? sheets_[sheet] : "";
    // A drawing plotted in the layout it shows: not the model, though the run did not name the layout.
    if (known && line.layout.empty() && decision_.kind == ModelScaleDecision::Kind::CurrentLayout)
        line.layout = kRecordCurrentLayout;
    line.sheet = known ? static_cast<int>(sheet) + 1 : 0;
    line.sheets = known ? static_cast<int>(sheets_.size()) : 0;
    if (known) {
        line.device = noDevice() ? "" : profile().printDevice;
        line.paper = isNone(profile().paperName) ? "" : profile().paperName;
        line.scale = scaleGiven_;
    }
    line.outcome = outcome;
    line.reason = reason;
    record_->sheetEnded(line);
}

void PlotRun::endRecord(bool stoppedRun) {
    if (!record_) return;
    record_->runEnded(acadLost()   ? (frame_.acadEnded() ? RunEnd::kAcadEnded : RunEnd::kAcadHung)
                      : aborted_   ? RunEnd::kError
                      : stoppedRun ? RunEnd::kStopped
                                   : RunEnd::kFinished);
}

void PlotRun::note(const std::string& text) {
    if (std::find(notes_.begin(), notes_.end(), text) == notes_.end()) notes_.push_back(text);
}

void PlotRun::drawingFailed(const std::string& text, const std::string& reason) {
    if (!options_.continueOnError) message(text);
    miss(reason);
}

void PlotRun::missUnfinished() {
    const std::vector<std::string>& list = options_.drawings;
    if (drawingsHandled_ >= list.size()) return;
    std::string reason =
        restartLimitReached_
            ? kReasonRestartLimitStart + std::to_string(options_.restartLimit) + kReasonRestartLimitEnd
        : restartFailed_     ? kReasonRestartFailed
        : frame_.acadEnded() ? kReasonAcadGone
        : acadLost()         ? kReasonAcadNoAnswer
        : aborted_           ? kReasonError
                             : kReasonNotReachedStopped;
    std::size_t first = drawingsHandled_;
    // The drawing the run was in when it ended (its sheets from the one at hand on).
    if (drawingIndex_ == first && !drawing_.empty()) {
        miss(stoppedInside_ && !acadLost() && !aborted_ ? kReasonStopped : reason);
        ++first;
    }
    for (std::size_t i = first; i < list.size(); ++i) {
        beginDrawing(i);
        miss(reason);
    }
    drawingsHandled_ = list.size();
}

void PlotRun::leaveCurrentDrawing(bool first) {
    if (first || !options_.modifySave)
        ploter_.SaveAsTemporary(options_.dialogs.commandWait, state_.temporaryDrawing);
    else send(kSaveCommand);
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
    if (!decision_.note.empty()) note(decision_.note);
    macro_ = decision_.isLayout() ? ploter_.LayoutMacro() : ploter_.ModelMacro();

    if (!allLayouts()) {
        sheets_ = {""};
        sheetsKnown_ = true;
        sheet("");
        return;
    }
    if (!readLayoutList()) return drawingFailed(fileName_ + kNoLayoutListEnd, kReasonNoLayoutList);
    const std::vector<std::string> layouts = state_.layoutList;
    if (layouts.empty()) return miss(kReasonNoLayouts);
    sheets_ = layouts;
    sheetsKnown_ = true;
    for (std::size_t s = 0; s < layouts.size(); ++s) {
        sheet(layouts[s]);
        if (pausesPerSheet() && s + 1 < layouts.size()) message(kNextSheetText);
    }
}

bool PlotRun::readLayoutList() {
    state_.layoutList.clear();
    // Only what AutoCAD printed after the question lists this drawing's layouts; without a copy of
    // the history before it there is nothing to tell the new from the old, and nothing is asked.
    std::optional<std::string> before = ploter_.ReadHistory();
    if (!before) return false;
    send(kLayoutCommand);
    send(kLayoutList);
    desk::Desktop& desk = ploter_.desk();
    const std::int64_t until = desk.nowMs() + kLayoutListWaitMs;
    // The listing has its time to be printed before the history is looked at.
    desk.sleep(kClipboardPauseMs);
    for (;;) {
        std::optional<std::string> now = ploter_.ReadHistory();
        if (!now) return false;
        if (auto names = layoutNamesFromListing(acad::historyAfter(*before, *now), options_.fileSort)) {
            state_.layoutList = std::move(*names);
            return true;
        }
        if (desk.nowMs() >= until) return false;
        desk.sleep(acad::kHistoryRecopyMs);
        ploter_.CheckWait();
    }
}

void PlotRun::sheet(const std::string& layoutName) {
    stepBound();
    layoutName_ = layoutName;
    scaleGiven_.clear();
    if (allLayouts()) {
        send(kLayoutCommand);
        send(kLayoutSet);
        send(layoutName + "\n");
    }
    if (options_.psltscaleToOne) ploter_.SetVariable(kPsltscale, "1");
    ploter_.TakeAnsweredDialog();
    if (pdf()) {
        outputBase_ = withoutExtension(drawing_) + (allLayouts() ? "_" + layoutName : "");
        outputBefore_.clear();
        for (const char* extension : kOutputExtensions) {
            std::error_code ec;
            auto written = std::filesystem::last_write_time(base::pathFromUtf8(outputBase_ + extension), ec);
            outputBefore_.push_back(ec ? std::nullopt : std::optional(written));
        }
    }
    posted_ = false;
    std::string fault;
    try {
        sendMacro();
    } catch (SheetMissed& m) {
        fault = m.reason;
        backToPrompt();
    }
    // AutoCAD is busy with its Save dialog until KvSaveOK4 has filled it: the reply comes first.
    if (pdf()) {
        std::string saved = waitForCompanion();
        if (fault.empty()) fault = saved;
    }
    // Lines typed into an AutoCAD that has gone plot nothing: the sheet did not come out.
    if (acadGone()) throw acad::WaitEnded(acad::WaitEnded::Reason::AcadGone);
    if (!fault.empty()) {
        backToPrompt();
        return missSheet(fault);
    }
    // The plot counts once AutoCAD is back at its command prompt, and its file is there.
    ploter_.WaitForCommandPrompt();
    if (std::optional<std::string> dialog = ploter_.TakeAnsweredDialog())
        return missSheet(kReasonDialogCancelled + *dialog);
    if (pdf() && !outputWritten()) return missSheet(kReasonPdfNotWritten);
    sheetPlotted();
}

void PlotRun::sendMacro() {
    for (const std::string& line : macro_) {
        const std::string question = ploter_.ReadCommandLine();
        expand(line);
        if (!mayGoOn()) stopped();
        pause();
        checkTaken(question, line);
    }
}

void PlotRun::checkTaken(const std::string& question, const std::string& line) {
    // Only a question can be asked again; the command prompt after a command that ended is no answer.
    if (question.find(':') == std::string::npos || acad::showsCommandPrompt(question)) return;
    const std::int64_t until = ploter_.desk().nowMs() + kAnswerTakenWaitMs;
    while (ploter_.ReadCommandLine() == question) {
        if (ploter_.desk().nowMs() >= until) throw SheetMissed{refusedReason(line)};
        ploter_.CheckWait();
        ploter_.desk().sleep(acad::kPromptTestPauseMs);
    }
}

std::string PlotRun::refusedReason(const std::string& line) const {
    if (line == kKwPrintDevice) return kReasonRefusedDeviceStart + profile().printDevice + kReasonRefusedEnd;
    if (line == kKwPaperName) return kReasonRefusedPaperStart + profile().paperName + kReasonRefusedEnd;
    if (line == kKwPrintStyle) return kReasonRefusedStyleStart + profile().printStyle + kReasonRefusedEnd;
    return kReasonRefusedLineStart + line + kReasonRefusedEnd;
}

bool PlotRun::outputWritten() const {
    for (std::size_t k = 0; k < std::size(kOutputExtensions); ++k) {
        std::error_code ec;
        const std::filesystem::path file = base::pathFromUtf8(outputBase_ + kOutputExtensions[k]);
        auto written = std::filesystem::last_write_time(file, ec);
        if (ec) continue;
        const bool fresh = k >= outputBefore_.size() || !outputBefore_[k] || *outputBefore_[k] != written;
        if (fresh && std::filesystem::file_size(file, ec) > 0 && !ec) return true;
    }
    return false;
}

void PlotRun::backToPrompt() {
    send(acad::kEsc);
    ploter_.WaitForCommandPrompt();
}

void PlotRun::stepTimedOut() {
    const std::string held = ploter_.WhatHoldsAcad();
    ploter_.ClearStepBound();
    // ESC, and the command prompt within the end wait; an AutoCAD that does not come back is hung.
    const std::int64_t until = ploter_.desk().nowMs() + kEndWaitMs;
    ploter_.SetKeepGoing([this, until] { return mayGoOn() && ploter_.desk().nowMs() < until; });
    try {
        backToPrompt();
    } catch (acad::WaitEnded& e) {
        frame_.attach(window_.get());
        heldBy_ = held;
        if (e.reason() == acad::WaitEnded::Reason::Stopped && mayGoOn())
            throw acad::WaitEnded(acad::WaitEnded::Reason::NoAnswer);
        if (e.reason() != acad::WaitEnded::Reason::Stopped) throw;
        miss(kReasonStepTimedOut + held);
        throw;
    }
    frame_.attach(window_.get());
    miss(kReasonStepTimedOut + held);
}

std::string PlotRun::waitForCompanion() {
    if (!posted_) return "";
    companions::WaitEnd end =
        ploter_.Ports().companion->waitForReply([this] { return !mayGoOn() || acadGone(); });
    switch (end) {
        case companions::WaitEnd::Replied: return "";
        case companions::WaitEnd::Stopped:
            if (acadGone()) throw acad::WaitEnded(acad::WaitEnded::Reason::AcadGone);
            stopped();
        case companions::WaitEnd::Failed:
            // KvSaveOK4 has had its answer by now: a message here no longer holds it up.
            if (!options_.continueOnError)
                ploter_.messageBoxes().show(window_ ? window_->Handle() : desk::kNullWindow,
                                            companions::kNotConvertedCaption, companions::kNotConvertedText,
                                            desk::Buttons::Ok);
            return kReasonPdfNotSaved;
        case companions::WaitEnd::TimedOut:
        case companions::WaitEnd::Gone:
            // A KvSaveOK4 silent beyond its longest request is let go as one that has gone.
            if (!companionGoneShown_ && !options_.continueOnError) {
                companionGoneShown_ = true;
                message(companions::kCompanionGoneText);
            }
            return end == companions::WaitEnd::Gone ? kReasonNoCompanion : kReasonCompanionNoAnswer;
    }
    return kReasonPdfNotSaved;
}

// --- C: the end ----------------------------------------------------------------------------------

void PlotRun::finish(bool endedByItself) {
    ploter_.ClearStepBound();
    if (endedByItself && !acadLost()) saveLastDrawing();
    bool stoppedRun = aborted_ || !mayGoOn();
    if (stoppedRun && !acadLost()) escAtStop();
    // The settings must go back whatever the go-on flag says.  AutoCAD still busy after a while (a
    // long plot, a Save dialog nobody fills) takes them as type-ahead once it is free.
    ploter_.SetKeepGoing(acad::keepGoingFor(ploter_.desk(), kEndWaitMs));
    if (!acadLost()) restoreSettings();
    if (acadLost() && dialogsOff_) keepOwed();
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
            ploter_.SaveAsTemporary(options_.dialogs.commandWait, state_.temporaryDrawing);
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
    for (std::string& c : acad::KvControl::RestoreDialogsCommands(options_.dialogs))
        later.push_back(std::move(c));
    try {
        if (!ploter_.EscAtStop(later)) {
            frame_.lose(kRunStoppedNoAnswerText);
            settingsSentLater_ = true;
        }
    } catch (acad::WaitEnded& e) {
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
        frame_.giveBack();
    } catch (acad::WaitEnded& e) {
        // Past the end-of-run wait, a send that AutoCAD does not take is given up as well.
        if (e.reason() == acad::WaitEnded::Reason::Stopped) frame_.lose(acad::kAcadNoAnswerText);
        else waitEnded(e);
    } catch (...) {
        reportError();
    }
}

void PlotRun::closeRun(bool stoppedRun) {
    endRecord(stoppedRun);
    closeWindow();
    if (options_.closeAcad && !acadLost()) ploter_.QuitAcad();
    std::string closing = acadLost() ? frame_.endText() : stoppedRun ? kRunStoppedText : kRunFinishedText;
    // Unless the message says already that they wait for AutoCAD's answer.
    if (owed_ && !settingsSentLater_) closing += kDialogsOwedText;
    // Left alone, nobody saw the message at the start: the end tells it.
    if (options_.continueOnError && !state_.result.recordError.empty())
        closing += "\r\n" + state_.result.recordError;
    state_.result.closing = closing;
    // Left to run on its own, the run ends in the result window alone, which says the same.
    state_.result.closingLeftToResults = options_.continueOnError && !state_.result.clean();
    if (!state_.result.closingLeftToResults)
        ploter_.messageBoxes().show(desk::kNullWindow, kMessageCaption, closing, desk::Buttons::Ok);
    if (pdf()) ploter_.Ports().companion->finish();
    window_.reset();
}

}  // namespace plot
