#include "acadsim/engine/engine.h"

#include <algorithm>

#include "base/cp932.h"

namespace acadsim {

namespace {

bool isVariableName(std::string_view s) {
    if (s.empty() || !((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'))) return false;
    for (char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '$'))
            return false;
    return true;
}

// Names that command() takes as commands; every other variable name is a system variable.
bool isCommandName(std::string key) {
    while (!key.empty() && (key[0] == '_' || key[0] == '.')) key.erase(0, 1);
    for (const char* c : {"FILEOPEN", "OPEN", "SAVE", "SAVEAS", "QUIT", "EXIT", "LIMITS", "PLOT"})
        if (key == c) return true;
    return false;
}

bool isIntegerVariable(std::string_view name) {
    for (const char* n : {"FILEDIA", "CMDDIA", "PROXYNOTICE", "DYNMODE", "PSLTSCALE"})
        if (name == n) return true;
    return false;
}

std::string unquote(std::string s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return s;
}

bool inList(const std::vector<std::string>& list, std::string_view name) {
    return std::any_of(list.begin(), list.end(), [&](const std::string& s) { return equalsNoCase(s, name); });
}

}  // namespace

Engine::Engine(Settings settings, std::filesystem::path programFolder, std::int64_t nowMs,
               std::optional<std::filesystem::path> drawingToOpen)
    : settings_(std::move(settings)),
      programFolder_(std::move(programFolder)),
      journal_(settings_.journalDir.empty() ? programFolder_
                                            : programFolder_ / pathFromUtf8(settings_.journalDir)),
      now_(nowMs) {
    variables_ = {
        {"FILEDIA", "1"}, {"CMDDIA", "1"}, {"PROXYNOTICE", "1"}, {"DYNMODE", "3"}, {"PSLTSCALE", "1"}};
    // A drawing that cannot be read is not taken over (a save would replace it): the stand-in
    // starts with an empty Drawing1.dwg instead.
    const std::filesystem::path drawing1 = programFolder_ / kStartDrawingName;
    std::optional<Drawing> d = loadDrawing(drawingToOpen.value_or(drawing1));
    if (!d && drawingToOpen) d = loadDrawing(drawing1);
    drawing_ = d ? std::move(*d) : emptyDrawing(drawing1);
    windowsAt_ = nowMs + settings_.delays.startupMs;
    windows_ = !settings_.faults.startWithoutWindows && settings_.delays.startupMs <= 0;
}

// --- time -------------------------------------------------------------------------------------

void Engine::tick(std::int64_t nowMs) {
    if (ended_) return;
    now_ = std::max(now_, nowMs);
    if (!windows_ && !settings_.faults.startWithoutWindows && now_ >= windowsAt_) {
        windows_ = true;
        bump();
    }
    if (work_ != Work::None && work_ != Work::Stuck && now_ >= workUntil_) finishWork();
}

std::optional<std::int64_t> Engine::nextEventMs() const {
    if (ended_) return std::nullopt;
    if (!windows_ && !settings_.faults.startWithoutWindows) return windowsAt_;
    if (work_ != Work::None && work_ != Work::Stuck) return workUntil_;
    return std::nullopt;
}

void Engine::startWork(Work w, int delayMs) {
    work_ = w;
    workUntil_ = now_ + std::max(0, delayMs);
    bump();
    if (delayMs <= 0) finishWork();
}

void Engine::finishWork() {
    Work w = work_;
    work_ = Work::None;
    bump();
    switch (w) {
        case Work::Open: openFinished(); break;
        case Work::Save: saved(); break;
        case Work::Plot: plotted(); break;
        case Work::Variable: {
            std::string line = std::move(slowLine_);
            slowLine_.clear();
            addHistory(prompt() + line);
            answer(trim(line));
            break;
        }
        case Work::None:
        case Work::Stuck: break;
    }
    if (!busy() && !ended_ && !typeAhead_.empty()) {
        std::string queued = std::move(typeAhead_);
        typeAhead_.clear();
        feed(queued);
    }
}

// --- input ------------------------------------------------------------------------------------

void Engine::input(std::string_view cp932, std::int64_t nowMs) {
    tick(nowMs);
    if (ended_) return;
    std::size_t zero = cp932.find('\0');
    if (zero != std::string_view::npos) cp932 = cp932.substr(0, zero);
    std::string text = base::fromCp932(cp932);
    journal_.input(text);
    if (!windows_) return;
    bump();
    feed(text);
}

void Engine::feed(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (ended_) return;
        if (busy()) {
            typeAhead_ += text.substr(i);
            return;
        }
        std::size_t n = utf8SequenceLength(text, i);
        char c = text[i];
        if (n == 1 && (c == '\n' || c == '\r')) {
            enter();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (n == 1 && c == 27) {
            cancel();
        } else if (n == 1 && c == 8) {
            if (!pending_.empty()) {
                std::size_t last = pending_.size() - 1;
                while (last > 0 && (static_cast<unsigned char>(pending_[last]) & 0xC0) == 0x80) --last;
                pending_.erase(last);
            }
        } else if (n > 1 || static_cast<unsigned char>(c) >= 0x20) {
            pending_.append(text.substr(i, n));
        }
        i += n;
    }
}

void Engine::addHistory(std::string line) {
    history_.push_back(std::move(line));
    while (history_.size() > kHistoryLimit) history_.pop_front();
    bump();
}

void Engine::enter() {
    std::string line = std::move(pending_);
    pending_.clear();
    if (step_ == Step::Command && settings_.delays.variableMs > 0) {
        std::string name = trim(line);
        while (!name.empty() && (name[0] == '_' || name[0] == '.')) name.erase(0, 1);
        if (isVariableName(name) && !isCommandName(upperAscii(name))) {
            slowLine_ = line;
            startWork(Work::Variable, settings_.delays.variableMs);
            return;
        }
    }
    addHistory(prompt() + line);
    answer(trim(line));
}

void Engine::cancel() {
    addHistory(prompt() + pending_ + kCancelled);
    pending_.clear();
    step_ = Step::Command;
    opening_.reset();
    quitAfterSave_ = false;
}

void Engine::endProgram(bool byFault) {
    ended_ = true;
    endedByFault_ = byFault;
    typeAhead_.clear();
    pending_.clear();
    dialogs_.clear();
    work_ = Work::None;
    bump();
}

std::string Engine::prompt() const {
    const GenerationTexts& t = texts();
    switch (step_) {
        case Step::Command: return t.commandPrompt;
        case Step::Variable: return variable_ + kVariablePromptMiddle + variable(variable_) + ">: ";
        case Step::OpenName: return kOpenPrompt;
        case Step::OpenShape:
            return std::string(t.shapeWord) + kShapePromptMiddle + missingShapes_[openIndex_] +
                   kShapePromptEnd;
        case Step::OpenFont:
            return std::string(t.styleWord) + " " + missingFonts_[openIndex_].style + kFontPromptMiddle +
                   missingFonts_[openIndex_].file + ">: ";
        case Step::SaveName:
        case Step::SaveAsName: return kSaveNamePrompt + pathToUtf8(defaultSavePath()) + ">: ";
        case Step::SaveAsFormat: return kSaveAsFormatPrompt;
        case Step::SaveOverwrite: return t.overwriteQuestion;
        case Step::LayoutOption: return std::string(t.layoutWord) + kLayoutOptionPromptEnd;
        case Step::LayoutSet:
            return std::string(kLayoutSetPromptStart) + t.layoutWord + kLayoutSetPromptMiddle +
                   drawing_.currentLayout() + ">: ";
        case Step::LimitsLower:
        case Step::LimitsUpper: return limitsPrompt();
        default: break;
    }
    // The plot conversation.
    const Layout* layout = drawing_.findLayout(plot_.layout);
    const PlotSettings ps = layout ? layout->plot : PlotSettings{};
    const bool model = equalsNoCase(plot_.layout, kModel);
    switch (step_) {
        case Step::PlotDetailed: return kPlotDetailed;
        case Step::PlotLayout: return std::string(kPlotLayoutStart) + drawing_.currentLayout() + ">: ";
        case Step::PlotDevice: return std::string(kPlotDeviceStart) + ps.device + ">: ";
        case Step::PlotPaper: {
            std::string paper = ps.paper;
            const Device* d = findDevice(plot_.device);
            if (paper.empty() && d && !d->papers.empty()) paper = d->papers.front().name;
            return std::string(kPlotPaperStart) + paper + ">: ";
        }
        case Step::PlotUnits: return kPlotUnits;
        case Step::PlotOrientation: return kPlotOrientation;
        case Step::PlotUpsideDown: return kPlotUpsideDown;
        case Step::PlotArea:
            if (model) return kPlotAreaModel;
            return std::string(kPlotAreaLayoutStart) + t.layoutWord + kPlotAreaLayoutMiddle + t.layoutWord +
                   ">: ";
        case Step::PlotWindowLower: return kPlotWindowLower;
        case Step::PlotWindowUpper: return kPlotWindowUpper;
        case Step::PlotScale: {
            std::string d = model || ps.fit ? std::string(kFit)
                                            : formatShort(ps.paperUnits) + ":" + formatShort(ps.drawingUnits);
            return std::string(plot_.inches ? kPlotScaleInch : kPlotScaleMm) + d + ">: ";
        }
        case Step::PlotOffset: return kPlotOffset;
        case Step::PlotUseStyles: return kPlotUseStyles;
        case Step::PlotStyle: return std::string(kPlotStyleStart) + ps.styleTable + ">: ";
        case Step::PlotLineweights: return kPlotLineweights;
        case Step::PlotHide: return kPlotHide;
        case Step::PlotScaleLineweights: return kPlotScaleLineweights;
        case Step::PlotPaperFirst: return kPlotPaperFirst;
        case Step::PlotHidePaper: return kPlotHidePaper;
        case Step::PlotToFile: return kPlotToFile;
        case Step::PlotFileName: return std::string(kPlotFileNameStart) + plotFileDefault() + ">: ";
        case Step::PlotFileOverwrite: return kPlotFileExists;
        case Step::PlotSaveSettings: return kPlotSaveSettings;
        case Step::PlotProceed: return kPlotProceed;
        default: return {};
    }
}

void Engine::answer(const std::string& a) {
    switch (step_) {
        case Step::Command: command(a); break;
        case Step::Variable: variableAnswer(a); break;
        case Step::OpenName:
        case Step::OpenShape:
        case Step::OpenFont: openAnswer(a); break;
        case Step::SaveName:
        case Step::SaveAsFormat:
        case Step::SaveAsName:
        case Step::SaveOverwrite: saveAnswer(a, step_ != Step::SaveName); break;
        case Step::LayoutOption:
        case Step::LayoutSet: layoutOptionAnswer(a); break;
        case Step::LimitsLower:
        case Step::LimitsUpper: limitsAnswer(a); break;
        default: plotAnswer(a); break;
    }
}

// --- state ------------------------------------------------------------------------------------

std::string Engine::mainWindowTitle() const {
    return settings_.productName() + " " + texts().version + " - [" + drawing_.name() + "]";
}

std::string Engine::textWindowTitle() const {
    return std::string("AutoCAD ") + texts().textWindowWord + " - " + drawing_.name();
}

std::string Engine::commandLine() const {
    // A slow reply: the name has gone from the line, the command prompt still shows.
    if (windows_ && !ended_ && work_ == Work::Variable) return prompt();
    if (!windows_ || ended_ || busy()) return {};
    return prompt() + pending_;
}

std::string Engine::historyText() const {
    std::string out;
    for (const std::string& line : history_) {
        if (!out.empty()) out += "\r\n";
        out += line;
    }
    return out;
}

std::string Engine::historyBoxText() const {
    std::string out;
    std::size_t first = history_.size() > kHistoryBoxLines ? history_.size() - kHistoryBoxLines : 0;
    for (std::size_t i = first; i < history_.size(); ++i) {
        if (!out.empty()) out += "\r\n";
        out += history_[i];
    }
    return out;
}

std::string Engine::variable(std::string_view name) const {
    std::string n = upperAscii(name);
    if (n == "DIMSCALE") return formatFixed(drawing_.dimScale, 4);
    if (n == "LIMMIN") return formatPoint(drawing_.limMin, 4);
    if (n == "LIMMAX") return formatPoint(drawing_.limMax, 4);
    if (n == "TILEMODE") return drawing_.modelCurrent ? "1" : "0";
    auto it = variables_.find(n);
    return it == variables_.end() ? "0" : it->second;
}

// --- commands ---------------------------------------------------------------------------------

void Engine::command(const std::string& a) {
    if (a.empty()) return;
    ++commandCount_;
    if (settings_.faults.exitInCommand > 0 && commandCount_ == settings_.faults.exitInCommand) {
        endProgram(true);
        return;
    }
    if (settings_.faults.hangAtCommand > 0 && commandCount_ == settings_.faults.hangAtCommand)
        hangDue_ = settings_.faults.hangForMs;
    std::string name = a;
    while (!name.empty() && (name[0] == '_' || name[0] == '.')) name.erase(0, 1);
    std::string key = upperAscii(name);
    if (key == "FILEOPEN" || key == "OPEN") {
        if (variable("FILEDIA") != "0") {
            Dialog d;
            d.kind = DialogKind::FileDialogNotice;
            d.title = settings_.productName();
            d.message = kFileDialogNotice;
            d.buttons = {kButtonOk};
            d.ownedByMain = true;
            openDialog(d);
        } else {
            step_ = Step::OpenName;
        }
    } else if (key == "SAVE") {
        step_ = Step::SaveName;
    } else if (key == "SAVEAS") {
        step_ = Step::SaveAsFormat;
    } else if (key == "QUIT" || key == "EXIT") {
        if (!changed_) {
            endProgram(false);
            return;
        }
        Dialog d;
        d.kind = DialogKind::QuitQuestion;
        d.title = settings_.productName();
        d.message = drawing_.name() + kQuitQuestionEnd;
        d.buttons = {kButtonYes, kButtonNo, kButtonCancel};
        d.ownedByMain = true;
        openDialog(d);
    } else if (key == "LIMITS" || key == "-LIMITS") {
        startLimits();
    } else if (key == "-LAYOUT") {
        step_ = Step::LayoutOption;
    } else if (key == "-PLOT" || key == "PLOT") {
        plot_ = PlotChoice{};
        plot_.layout = drawing_.currentLayout();
        step_ = Step::PlotDetailed;
    } else if (isVariableName(name)) {
        if ((key == "LIMMIN" || key == "LIMMAX") && !drawing_.modelCurrent) {
            const Layout* l = drawing_.findLayout(drawing_.activeLayout);
            XY p = l ? (key == "LIMMIN" ? l->limMin : l->limMax) : XY{};
            addHistory(key + " = " + formatPoint(p, 4) + kReadOnlySuffix);
            return;
        }
        variable_ = key;
        if (variable_ != "DIMSCALE" && variable_ != "LIMMIN" && variable_ != "LIMMAX" &&
            variable_ != "TILEMODE")
            variables_.emplace(variable_, "0");
        step_ = Step::Variable;
    } else {
        addHistory(kUnknownCommandStart + upperAscii(a) + kUnknownCommandEnd);
    }
}

void Engine::variableAnswer(const std::string& a) {
    if (a.empty()) {
        step_ = Step::Command;
        return;
    }
    const std::string& n = variable_;
    if (n == "DIMSCALE") {
        auto v = parseNumber(a);
        if (!v || *v < 0) return reject();
        drawing_.dimScale = *v;
        changed_ = true;
    } else if (n == "LIMMIN" || n == "LIMMAX") {
        auto p = parsePoint(a);
        if (!p) return reject();
        (n == "LIMMIN" ? drawing_.limMin : drawing_.limMax) = *p;
        changed_ = true;
    } else if (n == "TILEMODE") {
        auto v = parseInteger(a);
        if (!v || (*v != 0 && *v != 1)) return reject();
        if (!makeCurrent(*v == 1 ? std::string(kModel) : drawing_.activeLayout)) return reject();
    } else if (isIntegerVariable(n)) {
        auto v = parseInteger(a);
        if (!v) return reject();
        variables_[n] = std::to_string(*v);
        if (n == "PSLTSCALE") changed_ = true;
    } else {
        variables_[n] = a;
    }
    step_ = Step::Command;
}

// --- fileopen ---------------------------------------------------------------------------------

std::filesystem::path Engine::resolve(const std::string& typed) const {
    std::filesystem::path p = pathFromUtf8(unquote(typed));
    if (p.is_relative()) p = drawing_.path.parent_path() / p;
    return p.lexically_normal();
}

bool Engine::fontAvailable(const std::string& file) const {
    if (file.empty()) return true;
    if (inList(settings_.fonts, file)) return true;
    if (pathFromUtf8(file).extension().empty() && inList(settings_.fonts, file + ".shx")) return true;
    return fileExists(drawing_.path.parent_path() / pathFromUtf8(file));
}

bool Engine::shapeAvailable(const std::string& file) const {
    if (file.empty()) return true;
    if (inList(settings_.shapes, file)) return true;
    if (pathFromUtf8(file).extension().empty() && inList(settings_.shapes, file + ".shx")) return true;
    return fileExists(drawing_.path.parent_path() / pathFromUtf8(file));
}

void Engine::openAnswer(const std::string& a) {
    if (step_ == Step::OpenName) {
        if (a.empty()) return reject();
        std::filesystem::path p = resolve(a);
        if (!fileExists(p) && p.extension().empty()) p += ".dwg";
        std::optional<Drawing> d;
        if (!inList(settings_.faults.refusedDrawings, pathToUtf8(p.filename()))) d = loadDrawing(p);
        if (!d) {
            addHistory(kDrawingNotFound);
            return;
        }
        const bool inUse = inList(settings_.faults.dialogDrawings, pathToUtf8(p.filename()));
        opening_ = std::move(d);
        missingShapes_.clear();
        missingFonts_.clear();
        for (const TextStyle& s : opening_->styles) {
            if (s.isShape) {
                if (!shapeAvailable(s.font)) missingShapes_.push_back(s.font);
            } else if (!fontAvailable(s.font)) {
                missingFonts_.push_back({s.name, s.font});
            } else if (!fontAvailable(s.bigFont)) {
                missingFonts_.push_back({s.name, s.bigFont});
            }
        }
        step_ = Step::Command;
        if (inUse) {
            Dialog q;
            q.kind = DialogKind::DrawingInUse;
            q.title = kInUseDialogTitle;
            q.message = pathToUtf8(p.filename()) + kInUseQuestionEnd;
            q.buttons = {kButtonYes, kButtonNo};
            q.ownedByMain = true;
            q.modal = true;
            openDialog(q);
            return;
        }
        startWork(Work::Open, settings_.delays.openMs);
        return;
    }
    // A shape or font prompt: a blank answer, or a file that exists, goes on.
    bool ok =
        a.empty() || (step_ == Step::OpenShape ? shapeAvailable(unquote(a)) : fontAvailable(unquote(a)));
    if (!ok) return reject();
    ++openIndex_;
    nextOpenPrompt();
}

void Engine::openFinished() {
    const std::string file = pathToUtf8(opening_->path.filename());
    if (inList(settings_.faults.exitDrawings, file)) {
        opening_.reset();
        endProgram(true);
        return;
    }
    if (inList(settings_.faults.hangDrawings, file)) {
        opening_.reset();
        work_ = Work::Stuck;
        hangDue_ = 0;
        bump();
        return;
    }
    step_ = Step::OpenShape;
    openIndex_ = 0;
    nextOpenPrompt();
}

void Engine::nextOpenPrompt() {
    if (step_ == Step::OpenShape && openIndex_ >= missingShapes_.size()) {
        step_ = Step::OpenFont;
        openIndex_ = 0;
    }
    if (step_ == Step::OpenFont && openIndex_ >= missingFonts_.size()) {
        drawing_ = std::move(*opening_);
        opening_.reset();
        changed_ = false;
        step_ = Step::Command;
    }
    bump();
}

// --- save, saveas, quit -----------------------------------------------------------------------

std::filesystem::path Engine::defaultSavePath() const {
    std::filesystem::path p = drawing_.path;
    p.replace_extension(".dwg");
    return p;
}

void Engine::saveAnswer(const std::string& a, bool saveAs) {
    switch (step_) {
        case Step::SaveAsFormat: {
            bool ok = a.empty();
            for (const char* f : {"R14", "2000", "2004", "S", "STANDARDS", "DXF", "T", "テンプレート"})
                ok = ok || equalsNoCase(a, f);
            if (!ok) return reject();
            step_ = Step::SaveAsName;
            return;
        }
        case Step::SaveOverwrite:
            step_ = Step::Command;
            if (equalsNoCase(a, "Y") || equalsNoCase(a, "YES")) saveTo(saveTarget_);
            return;
        default: break;
    }
    std::filesystem::path target = defaultSavePath();
    if (!a.empty()) {
        target = resolve(a);
        if (target.extension().empty()) target += ".dwg";
    }
    // save: the drawing's own file is written without a question; saveas always asks.
    bool ask = fileExists(target) && (saveAs || !samePath(target, drawing_.path));
    if (ask) {
        saveTarget_ = target;
        addHistory(kDrawingExists);
        step_ = Step::SaveOverwrite;
        return;
    }
    saveTo(target);
}

void Engine::saveTo(const std::filesystem::path& target) {
    saveTarget_ = target;
    step_ = Step::Command;
    startWork(Work::Save, settings_.delays.saveMs);
}

void Engine::saved() {
    Drawing copy = drawing_;
    copy.path = saveTarget_;
    if (!writeFileBytes(saveTarget_, writeDxf(copy))) {
        addHistory(pathToUtf8(saveTarget_) + kCannotWrite);
        quitAfterSave_ = false;
        return;
    }
    drawing_.path = saveTarget_;
    changed_ = false;
    if (quitAfterSave_) endProgram(false);
}

// --- -layout ----------------------------------------------------------------------------------

bool Engine::makeCurrent(std::string_view layoutName) {
    const Layout* l = drawing_.findLayout(layoutName);
    if (!l) return false;
    std::string before = drawing_.currentLayout();
    if (equalsNoCase(l->name, kModel)) {
        drawing_.modelCurrent = true;
    } else {
        drawing_.modelCurrent = false;
        drawing_.activeLayout = l->name;
    }
    if (drawing_.currentLayout() != before) changed_ = true;
    return true;
}

void Engine::listLayouts() {
    const GenerationTexts& t = texts();
    addHistory(std::string(kActiveLayoutStart) + t.layoutWord + ": " + drawing_.currentLayout());
    for (const Layout& l : drawing_.layouts) {
        if (equalsNoCase(l.name, kModel)) continue;
        addHistory(std::string(t.layoutNameWord) + ": " + l.name + "  " + t.blockNameWord + ": " +
                   drawing_.blockName(l));
    }
}

void Engine::layoutOptionAnswer(const std::string& a) {
    if (step_ == Step::LayoutOption) {
        if (a.empty() || equalsNoCase(a, "S") || a == "設定") {
            step_ = Step::LayoutSet;
        } else if (a == "?" || a == "一覧") {
            listLayouts();
            step_ = Step::Command;
        } else {
            reject();
        }
        return;
    }
    if (!a.empty() && !makeCurrent(a)) return reject();
    step_ = Step::Command;
}

// --- dialogs ----------------------------------------------------------------------------------

int Engine::openDialog(Dialog d) {
    d.id = nextDialogId_++;
    dialogs_.push_back(std::move(d));
    bump();
    return dialogs_.back().id;
}

void Engine::closeDialog(int id) {
    dialogs_.erase(
        std::remove_if(dialogs_.begin(), dialogs_.end(), [&](const Dialog& d) { return d.id == id; }),
        dialogs_.end());
    bump();
}

bool Engine::setFileName(int dialogId, std::string_view text) {
    for (Dialog& d : dialogs_)
        if (d.id == dialogId && d.hasFileName) {
            d.fileName = std::string(text);
            bump();
            return true;
        }
    return false;
}

bool Engine::pressButton(int dialogId, std::string_view caption, std::int64_t nowMs) {
    tick(nowMs);
    if (ended_ || dialogs_.empty() || dialogs_.back().id != dialogId) return false;
    const Dialog& d = dialogs_.back();
    if (std::find(d.buttons.begin(), d.buttons.end(), caption) == d.buttons.end()) return false;
    dialogButton(d, caption);
    if (!busy() && !ended_ && !typeAhead_.empty()) {
        std::string queued = std::move(typeAhead_);
        typeAhead_.clear();
        feed(queued);
    }
    return true;
}

void Engine::dialogButton(Dialog d, std::string_view caption) {
    switch (d.kind) {
        case DialogKind::FileDialogNotice: closeDialog(d.id); break;
        case DialogKind::QuitQuestion:
            closeDialog(d.id);
            if (caption == kButtonNo) {
                endProgram(false);
            } else if (caption == kButtonYes) {
                quitAfterSave_ = true;
                saveTo(defaultSavePath());
            }
            break;
        case DialogKind::SaveAs: {
            if (caption == kButtonCancel) {
                closeDialog(d.id);
                break;
            }
            std::string name = trim(d.fileName);
            if (name.empty()) break;
            std::filesystem::path p = resolve(name);
            if (!endsWithNoCase(pathToUtf8(p.filename()), outputExtension())) p += outputExtension();
            plotOutput_ = p;
            if (fileExists(p)) {
                Dialog q;
                q.kind = DialogKind::OverwriteQuestion;
                q.title = kSaveDialogTitle;
                q.message = pathToUtf8(p) + kFileExistsEnd;
                q.modal = true;
                q.buttons = {kButtonYes, kButtonNo};
                openDialog(q);
                break;
            }
            closeDialog(d.id);
            startWork(Work::Plot, settings_.delays.plotMs);
            break;
        }
        case DialogKind::DrawingInUse:
            closeDialog(d.id);
            if (caption == kButtonYes) startWork(Work::Open, settings_.delays.openMs);
            else opening_.reset();
            break;
        case DialogKind::OverwriteQuestion:
            closeDialog(d.id);
            if (caption == kButtonYes) {
                dialogs_.clear();  // the Save dialog under it closes too
                bump();
                startWork(Work::Plot, settings_.delays.plotMs);
            }
            break;
    }
}

}  // namespace acadsim
