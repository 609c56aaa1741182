// The -plot conversation (detailed configuration) and what a finished plot leaves behind.
#include <algorithm>

#include "acadsim/engine/engine.h"

namespace acadsim {

namespace {

// Yes/no answers; nullopt for anything else.
std::optional<bool> yesNo(const std::string& a, bool fallback) {
    if (a.empty()) return fallback;
    if (equalsNoCase(a, "Y") || equalsNoCase(a, "YES") || a == "はい") return true;
    if (equalsNoCase(a, "N") || equalsNoCase(a, "NO") || a == "いいえ") return false;
    return std::nullopt;
}

bool isAnyOf(const std::string& a, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (equalsNoCase(a, w)) return true;
    return false;
}

// "F", "1=N", "1:N" or "N" (meaning 1:N).
struct ScaleAnswer {
    bool fit = false;
    double paper = 1, drawing = 1;
};
std::optional<ScaleAnswer> parseScale(const std::string& a) {
    if (isAnyOf(a, {"F", "FIT", "フィット"})) return ScaleAnswer{true, 1, 1};
    std::size_t sep = a.find_first_of("=:");
    ScaleAnswer s;
    if (sep == std::string::npos) {
        auto n = parseNumber(a);
        if (!n || *n <= 0) return std::nullopt;
        s.drawing = *n;
        return s;
    }
    auto p = parseNumber(a.substr(0, sep)), d = parseNumber(a.substr(sep + 1));
    if (!p || !d || *p <= 0 || *d <= 0) return std::nullopt;
    s.paper = *p;
    s.drawing = *d;
    return s;
}

}  // namespace

const Device* Engine::findDevice(std::string_view name) const {
    for (const Device& d : settings_.devices)
        if (equalsNoCase(d.name, name)) return &d;
    return nullptr;
}

const Paper* Engine::findPaper(std::string_view name) const {
    if (const Device* d = findDevice(plot_.device))
        for (const Paper& p : d->papers)
            if (equalsNoCase(p.name, name)) return &p;
    return nullptr;
}

bool Engine::styleAvailable(std::string_view name) const {
    return std::any_of(settings_.plotStyles.begin(), settings_.plotStyles.end(),
                       [&](const std::string& s) { return equalsNoCase(s, name); });
}

bool Engine::deviceFails() const {
    return std::any_of(settings_.faults.failingDevices.begin(), settings_.faults.failingDevices.end(),
                       [&](const std::string& s) { return equalsNoCase(s, plot_.device); });
}

Layout& Engine::plotLayout() {
    Layout* l = drawing_.findLayout(plot_.layout);
    return l ? *l : drawing_.model();
}

std::string Engine::outputExtension() const {
    if (containsNoCase(plot_.device, "PDF")) return ".pdf";
    if (containsNoCase(plot_.device, "DWF")) return ".dwf";
    return ".plt";
}

// FOLDER\DRAWING-LAYOUT.plt, with "\" as AutoCAD shows it.
std::string Engine::plotFileDefault() const {
    std::string folder = pathToUtf8(drawing_.path.parent_path());
    return folder + "\\" + pathToUtf8(drawing_.path.stem()) + "-" + plot_.layout + ".plt";
}

// The conversation in four parts: what to plot on which device and paper; the sheet (units,
// orientation, area, scale, offset); styles and lineweights; the output file and the end.
void Engine::plotAnswer(const std::string& a) {
    switch (step_) {
        case Step::PlotDetailed:
        case Step::PlotLayout:
        case Step::PlotDevice:
        case Step::PlotPaper: return plotTargetAnswer(a);
        case Step::PlotUnits:
        case Step::PlotOrientation:
        case Step::PlotUpsideDown:
        case Step::PlotArea:
        case Step::PlotWindowLower:
        case Step::PlotWindowUpper:
        case Step::PlotScale:
        case Step::PlotOffset: return plotSheetAnswer(a);
        case Step::PlotUseStyles:
        case Step::PlotStyle:
        case Step::PlotLineweights:
        case Step::PlotHide:
        case Step::PlotScaleLineweights:
        case Step::PlotPaperFirst:
        case Step::PlotHidePaper: return plotStyleAnswer(a);
        case Step::PlotToFile:
        case Step::PlotFileName:
        case Step::PlotFileOverwrite:
        case Step::PlotSaveSettings:
        case Step::PlotProceed: return plotOutputAnswer(a);
        default: return;
    }
}

void Engine::yesNoStep(const std::string& a, bool fallback, bool& out, Step next) {
    auto v = yesNo(a, fallback);
    if (!v) return reject();
    out = *v;
    step_ = next;
}

void Engine::listChoices(const char* heading, const std::vector<std::string>& names) {
    addHistory(heading);
    for (const std::string& n : names) addHistory("  \"" + n + "\"");
}

void Engine::plotTargetAnswer(const std::string& a) {
    const Layout& layout = plotLayout();
    switch (step_) {
        case Step::PlotDetailed: {
            auto v = yesNo(a, false);
            if (!v) return reject();
            step_ = *v ? Step::PlotLayout : Step::Command;  // the short form is not offered
            return;
        }
        case Step::PlotLayout: {
            if (a == "?") {
                std::vector<std::string> names;
                for (const Layout& l : drawing_.layouts) names.push_back(l.name);
                return listChoices(kPlotLayoutList, names);
            }
            if (!a.empty() && !makeCurrent(a)) return reject();
            plot_.layout = drawing_.currentLayout();
            step_ = Step::PlotDevice;
            return;
        }
        case Step::PlotDevice: {
            if (a == "?") {
                std::vector<std::string> names;
                for (const Device& d : settings_.devices) names.push_back(d.name);
                return listChoices(kPlotDeviceList, names);
            }
            const Device* d = findDevice(a.empty() ? layout.plot.device : a);
            if (!d) return reject();
            plot_.device = d->name;
            step_ = Step::PlotPaper;
            return;
        }
        case Step::PlotPaper: return plotPaperAnswer(a, layout);
        default: return;
    }
}

void Engine::plotPaperAnswer(const std::string& a, const Layout& layout) {
    const Device* d = findDevice(plot_.device);
    if (a == "?") {
        if (d->listHeading) addHistory(kPlotPaperList);
        for (const Paper& p : d->papers) addHistory(p.name);
        return;
    }
    std::string want = a;
    if (want.empty())
        want = layout.plot.paper.empty() && !d->papers.empty() ? d->papers.front().name : layout.plot.paper;
    const Paper* p = findPaper(want);
    if (!p) return reject();
    plot_.paper = p->name;
    step_ = Step::PlotUnits;
}

void Engine::plotSheetAnswer(const std::string& a) {
    switch (step_) {
        case Step::PlotUnits:
            if (a.empty() || isAnyOf(a, {"M", "ミリメートル"})) plot_.inches = false;
            else if (isAnyOf(a, {"I", "インチ"})) plot_.inches = true;
            else return reject();
            step_ = Step::PlotOrientation;
            return;
        case Step::PlotOrientation:
            if (a.empty() || isAnyOf(a, {"L", "横"})) plot_.portrait = false;
            else if (isAnyOf(a, {"P", "縦"})) plot_.portrait = true;
            else return reject();
            step_ = Step::PlotUpsideDown;
            return;
        case Step::PlotUpsideDown: return yesNoStep(a, false, plot_.upsideDown, Step::PlotArea);
        case Step::PlotArea: return plotAreaAnswer(a);
        case Step::PlotWindowLower:
        case Step::PlotWindowUpper: {
            auto p = a.empty() ? std::optional<XY>(XY{}) : parsePoint(a);
            if (!p) return reject();
            const bool lower = step_ == Step::PlotWindowLower;
            (lower ? plot_.windowA : plot_.windowB) = *p;
            step_ = lower ? Step::PlotWindowUpper : Step::PlotScale;
            return;
        }
        case Step::PlotScale: return plotScaleAnswer(a);
        case Step::PlotOffset: return plotOffsetAnswer(a);
        default: return;
    }
}

void Engine::plotAreaAnswer(const std::string& a) {
    const bool model = equalsNoCase(plot_.layout, kModel);
    const char* layoutWord = texts().layoutWord;
    if (a.empty()) plot_.area = model ? PlotArea::Display : PlotArea::Layout;
    else if (isAnyOf(a, {"D", "表示画面"})) plot_.area = PlotArea::Display;
    else if (isAnyOf(a, {"E", "オブジェクト範囲"})) plot_.area = PlotArea::Extents;
    else if (isAnyOf(a, {"L"}) || (model && a == "図面範囲") || (!model && a == layoutWord))
        plot_.area = model ? PlotArea::Limits : PlotArea::Layout;
    else if (isAnyOf(a, {"W", "窓"})) plot_.area = PlotArea::Window;
    else return reject();  // no named views in these drawings
    step_ = plot_.area == PlotArea::Window ? Step::PlotWindowLower : Step::PlotScale;
}

void Engine::plotScaleAnswer(const std::string& a) {
    const Layout& layout = plotLayout();
    const bool model = equalsNoCase(plot_.layout, kModel);
    std::optional<ScaleAnswer> s;
    if (a.empty())
        s = model ? ScaleAnswer{true, 1, 1}
                  : ScaleAnswer{layout.plot.fit, layout.plot.paperUnits, layout.plot.drawingUnits};
    else s = parseScale(a);
    if (!s) return reject();
    plot_.fit = s->fit;
    plot_.scalePaper = s->paper;
    plot_.scaleDrawing = s->drawing;
    step_ = Step::PlotOffset;
}

void Engine::plotOffsetAnswer(const std::string& a) {
    if (isAnyOf(a, {"C", "中心"})) {
        plot_.center = true;
    } else {
        auto p = a.empty() ? std::optional<XY>(XY{}) : parsePoint(a);
        if (!p) return reject();
        plot_.center = false;
        plot_.offset = *p;
    }
    step_ = Step::PlotUseStyles;
}

void Engine::plotStyleAnswer(const std::string& a) {
    const bool model = equalsNoCase(plot_.layout, kModel);
    bool ignored = false;
    switch (step_) {
        case Step::PlotUseStyles: return yesNoStep(a, true, plot_.useStyles, Step::PlotStyle);
        case Step::PlotStyle: return plotStyleTableAnswer(a);
        case Step::PlotLineweights:
            return yesNoStep(a, true, plot_.lineweights, model ? Step::PlotHide : Step::PlotScaleLineweights);
        case Step::PlotHide: return yesNoStep(a, false, ignored, Step::PlotToFile);
        case Step::PlotScaleLineweights: return yesNoStep(a, false, ignored, Step::PlotPaperFirst);
        case Step::PlotPaperFirst: return yesNoStep(a, false, ignored, Step::PlotHidePaper);
        case Step::PlotHidePaper: return yesNoStep(a, false, ignored, Step::PlotToFile);
        default: return;
    }
}

void Engine::plotStyleTableAnswer(const std::string& a) {
    const Layout& layout = plotLayout();
    if (a == "?") return listChoices(kPlotStyleList, settings_.plotStyles);
    if (a == "." || (a.empty() && layout.plot.styleTable == kNone)) {
        plot_.style = kNone;
    } else {
        std::string want = a.empty() ? layout.plot.styleTable : a;
        auto it = std::find_if(settings_.plotStyles.begin(), settings_.plotStyles.end(),
                               [&](const std::string& s) { return equalsNoCase(s, want); });
        if (it == settings_.plotStyles.end()) return reject();
        plot_.style = *it;
    }
    step_ = Step::PlotLineweights;
}

void Engine::plotOutputAnswer(const std::string& a) {
    if (step_ == Step::PlotFileName) {
        std::filesystem::path p = resolve(a.empty() ? plotFileDefault() : a);
        if (!a.empty() && p.extension().empty()) p += outputExtension();
        plot_.file = p;
        step_ = fileExists(p) ? Step::PlotFileOverwrite : Step::PlotSaveSettings;
        return;
    }
    // The other questions here are yes/no.
    auto v = yesNo(a, step_ == Step::PlotProceed);
    if (!v) return reject();
    switch (step_) {
        case Step::PlotToFile:
            plot_.toFile = *v;
            step_ = *v ? Step::PlotFileName : Step::PlotSaveSettings;
            return;
        case Step::PlotFileOverwrite: step_ = *v ? Step::PlotSaveSettings : Step::PlotFileName; return;
        case Step::PlotSaveSettings:
            if (*v) keepPlotSettings();
            step_ = Step::PlotProceed;
            return;
        case Step::PlotProceed:
            step_ = Step::Command;
            if (*v) plotProceed();
            return;
        default: return;
    }
}

// "Save changes to page setup": the layout keeps this plot's device, paper, style and scale.
void Engine::keepPlotSettings() {
    Layout& layout = plotLayout();
    layout.plot.device = plot_.device;
    layout.plot.paper = plot_.paper;
    layout.plot.styleTable = plot_.style;
    layout.plot.fit = plot_.fit;
    layout.plot.paperUnits = plot_.scalePaper;
    layout.plot.drawingUnits = plot_.scaleDrawing;
    changed_ = true;
}

void Engine::plotProceed() {
    bool dialogDevice = containsNoCase(plot_.device, "PDF") || containsNoCase(plot_.device, "DWF");
    // A failing device fails before AutoCAD would ask where its output goes.
    if (plot_.toFile || !dialogDevice || deviceFails()) {
        plotOutput_ = plot_.toFile ? plot_.file : std::filesystem::path();
        startWork(Work::Plot, settings_.delays.plotMs);
        return;
    }
    // AutoCAD asks where the PDF or DWF goes, and stays busy until the dialog is done.
    ++saveDialogCount_;
    Dialog d;
    d.kind = DialogKind::SaveAs;
    d.title = kSaveDialogTitle;
    d.modal = true;  // a file dialog of AutoCAD's: its main window is disabled meanwhile
    d.buttons = {kButtonSave, kButtonCancel};
    d.hasFileName = true;
    d.fileNameInCombo = settings_.saveDialogCombo == ComboMode::Always ||
                        (settings_.saveDialogCombo == ComboMode::Alternate && saveDialogCount_ % 2 == 0);
    d.fileName = pathToUtf8(drawing_.path.stem()) + "-" + plot_.layout + outputExtension();
    openDialog(d);
}

void Engine::plotted() {
    if (deviceFails()) {
        addHistory(kPlotFailed);
        return;
    }
    const Device* device = findDevice(plot_.device);
    const Paper* paper = findPaper(plot_.paper);
    if (!device || !paper) return;

    PlotRecord r;
    r.drawing = pathToUtf8(drawing_.path);
    r.layout = plot_.layout;
    r.device = plot_.device;
    r.paper = plot_.paper;
    r.units = plot_.inches ? "inch" : "mm";
    r.orientation = plot_.portrait ? "portrait" : "landscape";
    r.area = areaText(plot_);
    r.scale = scaleText(plot_);
    r.offset = offsetText(plot_);
    r.style = plot_.style;
    r.file = plotOutput_.empty() ? "" : pathToUtf8(plotOutput_);

    if (!plotOutput_.empty()) {
        PlotSheet sheet = makeSheet(drawing_, plot_, *paper);
        sheet.labels = {"Drawing: " + drawing_.name(), "Layout: " + r.layout, "Device: " + r.device,
                        "Paper: " + r.paper,           "Scale: " + r.scale,   "Area: " + r.area,
                        "Offset: " + r.offset,         "Style: " + r.style};
        std::string bytes = containsNoCase(plot_.device, "PDF")
                                ? renderPdf(sheet, drawing_.name() + " - " + r.layout)
                                : renderDescription(sheet);
        if (!writeFileBytes(plotOutput_, bytes)) {
            addHistory(r.file + kCannotWrite);
            return;
        }
    }
    plots_.push_back(r);
    journal_.plot(r);
    bump();
}

}  // namespace acadsim
