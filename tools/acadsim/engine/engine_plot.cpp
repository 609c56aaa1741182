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

void Engine::plotAnswer(const std::string& a) {
    Layout& layout = plotLayout();
    const bool model = equalsNoCase(plot_.layout, kModel);
    auto next = [&](Step s) { step_ = s; };
    auto yn = [&](bool fallback, bool& out, Step s) {
        auto v = yesNo(a, fallback);
        if (!v) return reject();
        out = *v;
        next(s);
    };
    bool ignored = false;

    switch (step_) {
    case Step::PlotDetailed: {
        auto v = yesNo(a, false);
        if (!v) return reject();
        next(*v ? Step::PlotLayout : Step::Command);  // the short form is not offered
        return;
    }
    case Step::PlotLayout:
        if (a == "?") {
            addHistory(kPlotLayoutList);
            for (const Layout& l : drawing_.layouts) addHistory("  \"" + l.name + "\"");
            return;
        }
        if (!a.empty() && !makeCurrent(a)) return reject();
        plot_.layout = drawing_.currentLayout();
        return next(Step::PlotDevice);
    case Step::PlotDevice: {
        if (a == "?") {
            addHistory(kPlotDeviceList);
            for (const Device& d : settings_.devices) addHistory("  \"" + d.name + "\"");
            return;
        }
        const Device* d = findDevice(a.empty() ? layout.plot.device : a);
        if (!d) return reject();
        plot_.device = d->name;
        return next(Step::PlotPaper);
    }
    case Step::PlotPaper: {
        const Device* d = findDevice(plot_.device);
        if (a == "?") {
            addHistory(kPlotPaperList);
            for (const Paper& p : d->papers) addHistory(p.name);
            return;
        }
        std::string want = a;
        if (want.empty()) want = layout.plot.paper.empty() && !d->papers.empty() ? d->papers.front().name : layout.plot.paper;
        const Paper* p = findPaper(want);
        if (!p) return reject();
        plot_.paper = p->name;
        return next(Step::PlotUnits);
    }
    case Step::PlotUnits:
        if (a.empty() || isAnyOf(a, {"M", "ミリメートル"})) plot_.inches = false;
        else if (isAnyOf(a, {"I", "インチ"})) plot_.inches = true;
        else return reject();
        return next(Step::PlotOrientation);
    case Step::PlotOrientation:
        if (a.empty() || isAnyOf(a, {"L", "横"})) plot_.portrait = false;
        else if (isAnyOf(a, {"P", "縦"})) plot_.portrait = true;
        else return reject();
        return next(Step::PlotUpsideDown);
    case Step::PlotUpsideDown: return yn(false, plot_.upsideDown, Step::PlotArea);
    case Step::PlotArea: {
        const char* layoutWord = texts().layoutWord;
        if (a.empty()) plot_.area = model ? PlotArea::Display : PlotArea::Layout;
        else if (isAnyOf(a, {"D", "表示画面"})) plot_.area = PlotArea::Display;
        else if (isAnyOf(a, {"E", "オブジェクト範囲"})) plot_.area = PlotArea::Extents;
        else if (isAnyOf(a, {"L"}) || (model && a == "図面範囲") || (!model && a == layoutWord))
            plot_.area = model ? PlotArea::Limits : PlotArea::Layout;
        else if (isAnyOf(a, {"W", "窓"})) plot_.area = PlotArea::Window;
        else return reject();  // no named views in these drawings
        return next(plot_.area == PlotArea::Window ? Step::PlotWindowLower : Step::PlotScale);
    }
    case Step::PlotWindowLower:
    case Step::PlotWindowUpper: {
        auto p = a.empty() ? std::optional<XY>(XY{}) : parsePoint(a);
        if (!p) return reject();
        (step_ == Step::PlotWindowLower ? plot_.windowA : plot_.windowB) = *p;
        return next(step_ == Step::PlotWindowLower ? Step::PlotWindowUpper : Step::PlotScale);
    }
    case Step::PlotScale: {
        std::optional<ScaleAnswer> s;
        if (a.empty()) s = model ? ScaleAnswer{true, 1, 1}
                                 : ScaleAnswer{layout.plot.fit, layout.plot.paperUnits, layout.plot.drawingUnits};
        else s = parseScale(a);
        if (!s) return reject();
        plot_.fit = s->fit;
        plot_.scalePaper = s->paper;
        plot_.scaleDrawing = s->drawing;
        return next(Step::PlotOffset);
    }
    case Step::PlotOffset:
        if (isAnyOf(a, {"C", "中心"})) {
            plot_.center = true;
        } else {
            auto p = a.empty() ? std::optional<XY>(XY{}) : parsePoint(a);
            if (!p) return reject();
            plot_.center = false;
            plot_.offset = *p;
        }
        return next(Step::PlotUseStyles);
    case Step::PlotUseStyles: return yn(true, plot_.useStyles, Step::PlotStyle);
    case Step::PlotStyle:
        if (a == "?") {
            addHistory(kPlotStyleList);
            for (const std::string& s : settings_.plotStyles) addHistory("  \"" + s + "\"");
            return;
        }
        if (a == "." || (a.empty() && layout.plot.styleTable == kNone)) {
            plot_.style = kNone;
        } else {
            std::string want = a.empty() ? layout.plot.styleTable : a;
            auto it = std::find_if(settings_.plotStyles.begin(), settings_.plotStyles.end(),
                                   [&](const std::string& s) { return equalsNoCase(s, want); });
            if (it == settings_.plotStyles.end()) return reject();
            plot_.style = *it;
        }
        return next(Step::PlotLineweights);
    case Step::PlotLineweights: return yn(true, plot_.lineweights, model ? Step::PlotHide : Step::PlotScaleLineweights);
    case Step::PlotHide: return yn(false, ignored, Step::PlotToFile);
    case Step::PlotScaleLineweights: return yn(false, ignored, Step::PlotPaperFirst);
    case Step::PlotPaperFirst: return yn(false, ignored, Step::PlotHidePaper);
    case Step::PlotHidePaper: return yn(false, ignored, Step::PlotToFile);
    case Step::PlotToFile: {
        auto v = yesNo(a, false);
        if (!v) return reject();
        plot_.toFile = *v;
        return next(*v ? Step::PlotFileName : Step::PlotSaveSettings);
    }
    case Step::PlotFileName: {
        std::filesystem::path p = resolve(a.empty() ? plotFileDefault() : a);
        if (!a.empty() && p.extension().empty()) p += outputExtension();
        plot_.file = p;
        return next(fileExists(p) ? Step::PlotFileOverwrite : Step::PlotSaveSettings);
    }
    case Step::PlotFileOverwrite: {
        auto v = yesNo(a, false);
        if (!v) return reject();
        return next(*v ? Step::PlotSaveSettings : Step::PlotFileName);
    }
    case Step::PlotSaveSettings: {
        auto v = yesNo(a, false);
        if (!v) return reject();
        if (*v) {
            layout.plot.device = plot_.device;
            layout.plot.paper = plot_.paper;
            layout.plot.styleTable = plot_.style;
            layout.plot.fit = plot_.fit;
            layout.plot.paperUnits = plot_.scalePaper;
            layout.plot.drawingUnits = plot_.scaleDrawing;
            changed_ = true;
        }
        return next(Step::PlotProceed);
    }
    case Step::PlotProceed: {
        auto v = yesNo(a, true);
        if (!v) return reject();
        step_ = Step::Command;
        if (*v) plotProceed();
        return;
    }
    default: return;
    }
}

void Engine::plotProceed() {
    bool dialogDevice = containsNoCase(plot_.device, "PDF") || containsNoCase(plot_.device, "DWF");
    if (plot_.toFile || !dialogDevice) {
        plotOutput_ = plot_.toFile ? plot_.file : std::filesystem::path();
        startWork(Work::Plot, settings_.delays.plotMs);
        return;
    }
    // AutoCAD asks where the PDF or DWF goes, and stays busy until the dialog is done.
    ++saveDialogCount_;
    Dialog d;
    d.kind = DialogKind::SaveAs;
    d.title = kSaveDialogTitle;
    d.buttons = {kButtonSave, kButtonCancel};
    d.hasFileName = true;
    d.fileNameInCombo = settings_.saveDialogCombo == ComboMode::Always ||
                        (settings_.saveDialogCombo == ComboMode::Alternate && saveDialogCount_ % 2 == 0);
    d.fileName = pathToUtf8(drawing_.path.stem()) + "-" + plot_.layout + outputExtension();
    openDialog(d);
}

void Engine::plotted() {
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
