#include "settings/setting_window.h"

#include "acad/acad_macro.h"
#include "base/collate.h"
#include "base/error.h"
#include "base/files.h"
#include "base/lines.h"
#include "base/numbers.h"
#include "base/profile.h"
#include "base/utf8.h"
#include "plot/profile.h"
#include "plot/texts.h"
#include "settings/texts.h"
#include "store/buttonsets.h"
#include "store/paperfile.h"

#include <system_error>

namespace settings {

namespace fs = std::filesystem;

namespace {

int indexNoCase(const std::vector<std::string>& items, const std::string& value) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (base::equalsNoCase(items[i], value)) return static_cast<int>(i);
    return -1;
}

std::string entryOrEmpty(const std::vector<std::string>& items, int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) return {};
    return items[static_cast<std::size_t>(index)];
}

// An empty device, style or paper name reads as "None" from a set file; the live profile takes
// "None" at once, so that a run never sends an empty one.
std::string orNone(std::string value) { return value.empty() ? std::string(kNone) : value; }

// A column's list: this PC's entries, and after them the column's own value when they lack it.
std::vector<std::string> withValue(std::vector<std::string> items, const std::string& value) {
    if (!value.empty() && indexNoCase(items, value) < 0) items.push_back(value);
    return items;
}

// While the entry of the held value stays selected, the value is written back as it was stored
// (letter case included); otherwise the entry the user picked.
std::string heldOrPicked(const std::vector<std::string>& items, int index, const std::string& held) {
    const std::string entry = entryOrEmpty(items, index);
    if (entry.empty() || base::equalsNoCase(entry, held)) return held;
    return entry;
}

int directionIndex(int stored) { return stored == 0 || stored == 1 ? stored : -1; }

std::string stripQuotes(std::string v) {
    if (!v.empty() && v.front() == '"') v.erase(0, 1);
    if (!v.empty() && v.back() == '"') v.pop_back();
    return v;
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// The folder part of a program path ("C:\ACAD\acad.exe" -> "C:\ACAD"), empty for a bare name.
std::string folderPart(const std::string& path) {
    std::size_t sep = path.find_last_of("\\/");
    return sep == std::string::npos ? std::string() : path.substr(0, sep);
}

std::string joinPath(const std::string& folder, const char* name) {
    return base::pathToUtf8(base::pathFromUtf8(folder) / base::pathFromUtf8(name));
}

bool isFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(base::pathFromUtf8(path), ec);
}

// A wait box: a whole number, not negative.
int waitValue(const std::string& text, const char* negativeText) {
    int v = base::parseInt(text);
    if (v < 0) throw base::Error(negativeText);
    return v;
}

// A step of a run left alone needs at least a second, and no more than a day.
int stepWaitValue(const std::string& text) {
    int v = base::parseInt(text);
    if (v < 1 || v > store::kMaxStepWait) throw base::Error(kStepWaitRangeText);
    return v;
}

}  // namespace

std::string memoText(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) text += "\r\n";
        text += lines[i];
    }
    return text;
}

std::string acadFolderLabel(const std::string& acadPath) {
    // The file keeps "None" as an empty value: both mean that no program is set.
    if (acadPath == kNone || acadPath.empty()) return kAcadNotSetLabel;
    std::string folder = folderPart(acadPath);
    while (!folder.empty() && isSeparator(folder.back())) folder.pop_back();
    std::size_t sep = folder.find_last_of("\\/");
    std::string name = sep == std::string::npos ? folder : folder.substr(sep + 1);
    // "C:" is a drive, not a folder.
    if (name.empty() || name.back() == ':') return kAcadResetLabel;
    return name;
}

// The values a column shows, from a live profile or straight from a set file.
struct SettingLogic::ColumnSource {
    plot::PlotProfile profile;
    acad::Macro model;
    acad::Macro layout;
};

SettingLogic::SettingLogic(const SettingPorts& ports, const SettingTargets& targets)
    : view_(*ports.view),
      boxes_(*ports.messageBoxes),
      ports_(ports),
      targets_(targets),
      position_(targets.settingsFile, kSettingWindowSection) {
    if (ports.saveLoadView && ports.recycler)
        saveLoad_ = std::make_unique<SaveLoadLogic>(
            *ports.saveLoadView, boxes_, *ports.recycler, targets.programFolder, currentSet_,
            targets.settings ? &targets.settings->currentBtnSet : nullptr);
    if (ports.pageSizeView)
        pageSizeForm_ = std::make_unique<PageSizeFormLogic>(*ports.pageSizeView, targets.settingsFile);
    if (ports.addSettingView)
        addSetting_ = std::make_unique<AddSettingLogic>(*ports.addSettingView, targets.settingsFile);
}

SettingLogic::~SettingLogic() = default;

// --- showing and closing ----------------------------------------------------------------------------

void SettingLogic::FormShow() {
    view_.setBounds(position_.onShow(kSettingDesignedBounds));
    const store::EnvironmentSettings& env = targets_.settings->env;
    // The paper acquisition object of this showing: it loads the paper acquisition macro now.
    pageSize_.reset();
    if (ports_.desk && ports_.reacquire && ports_.plotterErr) {
        pageSize_ = std::make_unique<PageSizeClass>(*ports_.desk, boxes_, targets_.settingsFile,
                                                    *ports_.plotterErr, ports_.progress);
        pageSize_->SetOwner(ports_.owner);
        pageSize_->SetAcadPath(env.acadExePath);
        pageSize_->SetAcadArgs(env.acadArg);
    }

    acadPath_ = env.acadExePath;
    AcadControls a;
    a.acadArg = env.acadArg;
    a.commandWait = std::to_string(env.acadCommandWait);
    a.startWait = std::to_string(env.startWait);
    a.stepWait = std::to_string(env.stepWait);
    a.fileDia = store::comboIndex(env.fileDia, 2);
    a.cmdDia = store::comboIndex(env.cmdDia, 2);
    a.proxynotice = store::comboIndex(env.proxynotice, 2);
    a.acadClose = env.acadClose;
    a.dynStop = env.dynStop;
    a.continueOnError = env.continueOnError;
    a.psltscale = env.psltscale;
    a.scaleWarning = env.scaleWarning;
    a.fitOffset00 = env.fitOffset00;
    a.onlyPc3 = env.onlyPc3;
    a.prtDvDir = env.acadPrtDvDir;
    a.prtStlDir = env.acadPrtStlDir;
    view_.showAcad(a);
    ShowAcadFolder();
    currentSet_ = targets_.settings->currentBtnSet;

    printersNoteShown_ = false;
    BuildDeviceLists();
    BuildStyleLists();
    // The size lists come after the columns: each column's size is set first.
    for (int k = 0; k < kColumns; ++k) {
        plot::Ploter& p = ploter(k);
        showSource(k, ColumnSource{p.Profile(), p.ModelMacro(), p.LayoutMacro()});
    }
    UpdateOffsetEnabling();
    lowerShown_ = false;
    view_.setLowerPanel(false, kOpenCaption);
    BuildSizeLists();
    fillButtonSets();
    changed_ = {};
    savedIntoOtherSet_ = false;
}

void SettingLogic::FormClose() {
    if (lowerShown_) CommandEditBitBtnClick();
    // Freeing the paper acquisition object writes its macro, whichever button closed the window.
    pageSize_.reset();
    position_.onClose(view_.bounds());
}

void SettingLogic::OKBitBtnClick() {
    const AcadControls a = view_.readAcad();
    // The waits are checked before anything is stored.
    const int commandWait = waitValue(a.commandWait, kCommandWaitNegativeText);
    const int startWait = waitValue(a.startWait, kStartWaitNegativeText);
    const int stepWait = stepWaitValue(a.stepWait);
    std::vector<std::pair<int, ColumnSource>> columns;
    for (int k = 0; k < kColumns; ++k) columns.emplace_back(k, readSource(k));
    // The set first: a set that cannot be written leaves everything in memory as it was.
    writeSources(columns);

    store::MainSettings& s = *targets_.settings;
    s.env.acadCommandWait = commandWait;
    s.env.startWait = startWait;
    s.env.stepWait = stepWait;
    s.env.acadClose = a.acadClose;
    s.env.acadPrtDvDir = a.prtDvDir;
    s.env.acadPrtStlDir = a.prtStlDir;
    s.env.fileDia = a.fileDia;
    s.env.cmdDia = a.cmdDia;
    s.env.proxynotice = a.proxynotice;
    s.env.acadExePath = acadPath_;
    s.env.acadArg = a.acadArg;
    s.env.psltscale = a.psltscale;
    s.env.scaleWarning = a.scaleWarning;
    s.env.fitOffset00 = a.fitOffset00;
    s.currentBtnSet = currentSet_;
    s.env.onlyPc3 = a.onlyPc3;
    s.env.dynStop = a.dynStop;
    s.env.continueOnError = a.continueOnError;

    for (const auto& [k, source] : columns) applySource(k, source);
    for (acad::KvControl* w : targets_.workers) {
        w->SetAcadPath(acadPath_);
        w->SetAcadArgs(a.acadArg);
    }
    savedIntoOtherSet_ = false;
    view_.close();
}

void SettingLogic::CancelBitBtnClick() {
    // Columns saved into another set went into the live profiles too: the main window's own set
    // comes back, so that its buttons plot what its set list shows.
    if (savedIntoOtherSet_) {
        const std::string& mainSet = targets_.settings->currentBtnSet;
        for (int k = 0; k < kColumns; ++k) {
            ploter(k).LoadProfile(mainSet);
            if (targets_.setPlotButton)
                targets_.setPlotButton(k, ploter(k).UserName(), ploter(k).Available());
        }
        savedIntoOtherSet_ = false;
    }
    view_.close();
}

// --- the set list -------------------------------------------------------------------------------------

void SettingLogic::saveChangedColumns() {
    std::vector<std::pair<int, ColumnSource>> columns;
    for (int k = 0; k < kColumns; ++k)
        if (changed_[static_cast<std::size_t>(k)]) columns.emplace_back(k, readSource(k));
    if (columns.empty()) return;
    // The live profiles take the columns only once the set holds them.
    writeSources(columns);
    for (const auto& [k, source] : columns) {
        applySource(k, source);
        changed_[static_cast<std::size_t>(k)] = false;
    }
    if (!base::equalsNoCase(currentSet_, targets_.settings->currentBtnSet)) savedIntoOtherSet_ = true;
}

void SettingLogic::BottonSetComboBoxDropDown() { saveChangedColumns(); }

void SettingLogic::BottonSetComboBoxChange(int index) {
    if (index < 0 || index >= static_cast<int>(buttonSets_.size())) return;
    // Chosen with the keyboard the list never opened, and a failed save at its opening leaves the
    // columns changed: either way they are saved before the switch, or the switch does not happen.
    try {
        saveChangedColumns();
    } catch (...) {
        view_.setButtonSets(buttonSets_, indexNoCase(buttonSets_, currentSet_));
        throw;
    }
    currentSet_ = buttonSets_[static_cast<std::size_t>(index)];
    LoadSetIntoWindow(currentSet_);
}

void SettingLogic::SaveLoadBitBtnClick() {
    saveChangedColumns();
    if (saveLoad_ && ports_.dialogs) ports_.dialogs->showSaveLoad(*saveLoad_);
    fillButtonSets();
    LoadSetIntoWindow(currentSet_);
}

void SettingLogic::fillButtonSets() {
    buttonSets_ = store::ListButtonSets(targets_.programFolder);
    base::sortCollated(buttonSets_);
    view_.setButtonSets(buttonSets_, indexNoCase(buttonSets_, currentSet_));
}

// --- columns ----------------------------------------------------------------------------------------------

void SettingLogic::PrtDvCmbBxChange(int column, int index) {
    const std::size_t k = static_cast<std::size_t>(column);
    const std::string device = entryOrEmpty(deviceLists_.at(k), index);
    // The same device picked again keeps the column's paper name.
    if (!device.empty() && base::equalsNoCase(device, held_[k].device)) return;
    held_[k].device = device;
    LoadDevicePapers(column, device);
    const auto& papers = papers_[k];
    held_[k].paperName = papers.empty() ? std::string() : papers.front();
    view_.setColumnList(column, ColumnList::PaperName, papers, papers.empty() ? -1 : 0);
}

void SettingLogic::PaperComBoxChange(int column, int index) {
    if (index < 0 || index >= static_cast<int>(sizeParts_.size())) return;
    columnSizes_.at(static_cast<std::size_t>(column)) = sizeParts_[static_cast<std::size_t>(index)];
}

int SettingLogic::showHeld(int k, ColumnList list, const std::vector<std::string>& rebuilt,
                           const std::string& value) {
    const std::size_t ki = static_cast<std::size_t>(k);
    std::vector<std::string>* items = &papers_.at(ki);
    if (list == ColumnList::Device) {
        items = &deviceLists_.at(ki);
        held_[ki].device = value;
    } else if (list == ColumnList::Style) {
        items = &styleLists_.at(ki);
        held_[ki].style = value;
    } else {
        held_[ki].paperName = value;
    }
    *items = withValue(rebuilt, value);
    const int selected = indexNoCase(*items, value);
    view_.setColumnList(k, list, *items, selected);
    return selected;
}

std::string SettingLogic::heldDevice(int k, const ColumnControls& c) const {
    const std::size_t ki = static_cast<std::size_t>(k);
    return heldOrPicked(deviceLists_.at(ki), c.device, held_.at(ki).device);
}

std::string SettingLogic::heldStyle(int k, const ColumnControls& c) const {
    const std::size_t ki = static_cast<std::size_t>(k);
    return heldOrPicked(styleLists_.at(ki), c.style, held_.at(ki).style);
}

std::string SettingLogic::heldPaperName(int k, const ColumnControls& c) const {
    const std::size_t ki = static_cast<std::size_t>(k);
    return heldOrPicked(papers_.at(ki), c.paperName, held_.at(ki).paperName);
}

void SettingLogic::showSource(int k, const ColumnSource& src) {
    const plot::PlotProfile& p = src.profile;
    const std::size_t ki = static_cast<std::size_t>(k);
    LoadDevicePapers(k, p.printDevice);
    columnSizes_[ki] = p.paperSize;
    held_[ki].direction = p.paperDirection;
    ColumnControls c;
    c.userName = p.userName;
    c.available = p.available;
    c.filePlot = p.filePlot;
    c.pageStop = p.pageStop;
    c.centerPrint = p.centerPrint;
    c.pdfPrint = p.pdfPrint;
    c.device = showHeld(k, ColumnList::Device, devices_, p.printDevice);
    c.style = showHeld(k, ColumnList::Style, styles_, p.printStyle);
    c.paperName = showHeld(k, ColumnList::PaperName, papers_[ki], p.paperName);
    c.size = indexNoCase(sizeParts_, p.paperSize);
    c.direction = directionIndex(p.paperDirection);
    c.offsetX = p.offsetX;
    c.offsetY = p.offsetY;
    c.modelMacro = memoText(src.model);
    c.layoutMacro = memoText(src.layout);
    view_.showColumn(k, c);
}

SettingLogic::ColumnSource SettingLogic::readSource(int k) {
    const ColumnControls c = view_.readColumn(k);
    const std::size_t ki = static_cast<std::size_t>(k);
    ColumnSource src;
    plot::PlotProfile& p = src.profile;
    p.userName = c.userName;
    p.available = c.available;
    p.filePlot = c.filePlot;
    p.printDevice = orNone(heldDevice(k, c));
    p.printStyle = orNone(heldStyle(k, c));
    // An orientation the list cannot show stays as stored.
    p.paperDirection = c.direction >= 0 ? c.direction : held_.at(ki).direction;
    p.paperName = orNone(heldPaperName(k, c));
    p.paperSize = columnSizes_.at(ki);
    p.pageStop = c.pageStop;
    p.offsetX = c.offsetX;
    p.offsetY = c.offsetY;
    p.centerPrint = c.centerPrint;
    p.pdfPrint = c.pdfPrint;
    src.model = base::splitLines(c.modelMacro);
    src.layout = base::splitLines(c.layoutMacro);
    return src;
}

void SettingLogic::applySource(int k, const ColumnSource& src) {
    plot::Ploter& p = ploter(k);
    p.SetAcadPath(acadPath_);
    p.SetAcadArgs(view_.readAcad().acadArg);
    p.SetProfile(src.profile);
    p.ModelMacro() = src.model;
    p.LayoutMacro() = src.layout;
    if (targets_.setPlotButton) targets_.setPlotButton(k, src.profile.userName, src.profile.available);
}

void SettingLogic::writeSources(const std::vector<std::pair<int, ColumnSource>>& columns) {
    // One write for all of them, as each profile's own save would write its section.
    base::ProfileFile(store::buttonSetPath(targets_.programFolder, currentSet_))
        .update([&](base::ProfileDocument& doc) {
            for (const auto& [k, src] : columns) {
                const std::string& section = ploter(k).section();
                plot::storePlotProfile(doc, section, src.profile);
                acad::storeMacro(doc, section, acad::kModelMacroCountKey, acad::kModelMacroLinePrefix,
                                 src.model);
                acad::storeMacro(doc, section, acad::kLayoutMacroCountKey, acad::kLayoutMacroLinePrefix,
                                 src.layout);
            }
        });
}

void SettingLogic::StoreColumn(int k) { applySource(k, readSource(k)); }

// --- lower panel --------------------------------------------------------------------------------------------

void SettingLogic::SetAcadPathBitBtnClick() {
    const std::string oldFolder = folderPart(acadPath_);
    const std::string notedPlotters = joinPath(oldFolder, kPlottersFolder);
    const std::string notedStyles = joinPath(oldFolder, kPlotStylesFolder);
    if (ports_.dialogs) {
        if (auto chosen = ports_.dialogs->chooseAcadProgram(acadPath_ == kNone ? std::string() : acadPath_))
            acadPath_ = *chosen;
    }
    // Folders that followed the old program follow the new one; folders the user chose stay.
    const std::string newFolder = folderPart(acadPath_);
    auto follow = [&](std::string& box, const std::string& noted, const char* name) {
        if (box != kNone && !base::equalsNoCase(box, noted)) return;
        const std::string candidate = joinPath(newFolder, name);
        box = isFolder(candidate) ? candidate : std::string(kNone);
    };
    AcadControls a = view_.readAcad();
    follow(a.prtDvDir, notedPlotters, kPlottersFolder);
    follow(a.prtStlDir, notedStyles, kPlotStylesFolder);
    view_.showAcad(a);
    BuildDeviceLists();
    BuildStyleLists();
    ShowAcadFolder();
}

void SettingLogic::PrtDvDirSetBitBtnClick() {
    AcadControls a = view_.readAcad();
    if (ports_.dialogs) a.prtDvDir = ports_.dialogs->chooseFolder(kPrinterDirCaption, a.prtDvDir);
    view_.showAcad(a);
}

void SettingLogic::PrtStlDirSetBitBtnClick() {
    AcadControls a = view_.readAcad();
    if (ports_.dialogs) a.prtStlDir = ports_.dialogs->chooseFolder(kStyleDirCaption, a.prtStlDir);
    view_.showAcad(a);
}

void SettingLogic::CommandEditBitBtnClick() {
    base::WindowBounds b = view_.bounds();
    b.height += lowerShown_ ? -kLowerPanelHeight : kLowerPanelHeight;
    lowerShown_ = !lowerShown_;
    view_.setBounds(b);
    view_.setLowerPanel(lowerShown_, lowerShown_ ? kCloseCaption : kOpenCaption);
}

void SettingLogic::PaperSizeBitBtnClick() {
    if (pageSizeForm_ && ports_.paperWindows) ports_.paperWindows->showPageSize(*pageSizeForm_);
    BuildSizeLists();
}

void SettingLogic::AddSettingBitBtnClick() {
    if (!addSetting_ || !ports_.paperWindows) return;
    addSetting_->setMacros({pageSize_ ? &pageSize_->MacroLines() : nullptr,
                            targets_.scaleCheck ? &targets_.scaleCheck->MacroLines() : nullptr,
                            targets_.scaleSet ? &targets_.scaleSet->MacroLines() : nullptr});
    ports_.paperWindows->showAddSetting(*addSetting_);
}

void SettingLogic::GetPageSizeBitBtnClick() {
    // A press that arrives while an acquisition processes messages does not start a second one.
    if (!pageSize_ || acquiring_) return;
    BuildDeviceLists();
    const AcadControls a = view_.readAcad();
    pageSize_->SetAcadPath(acadPath_);
    pageSize_->SetAcadArgs(a.acadArg);
    const int startWait = waitValue(a.startWait, kStartWaitNegativeText);
    const int commandWait = waitValue(a.commandWait, kCommandWaitNegativeText);
    if (!pageSize_->ConfirmMacro(devices_, ports_.owner)) return;
    acquiring_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{acquiring_};
    auto message = [&](const char* text) {
        boxes_.show(ports_.owner, kMessageCaption, text, desk::Buttons::Ok);
    };
    switch (acad::acquireAcad(*pageSize_, startWait, *ports_.reacquire, ports_.owner)) {
        case acad::Acquisition::Attached: break;
        case acad::Acquisition::ForeignAcad: message(kCloseAcadText); return;
        case acad::Acquisition::Cancelled: message(kPaperCancelledText); return;
        case acad::Acquisition::NotRecognised: message(kPaperNotRecognisedText); return;
    }
    // This PC's devices only: a name a column keeps from elsewhere is no device AutoCAD here knows.
    pageSize_->GetPageSizes(devices_, {commandWait, a.fileDia, a.cmdDia, a.proxynotice}, a.acadClose,
                            ports_.owner);
    reloadPaperLists();
}

// The papers just read show at once; each column keeps its paper name.
void SettingLogic::reloadPaperLists() {
    for (int k = 0; k < kColumns; ++k) {
        const ColumnControls c = view_.readColumn(k);
        const std::string paperName = heldPaperName(k, c);
        LoadDevicePapers(k, heldDevice(k, c));
        showHeld(k, ColumnList::PaperName, papers_[static_cast<std::size_t>(k)], paperName);
    }
}

// --- operations -------------------------------------------------------------------------------------------------

std::vector<std::string> SettingLogic::folderEntries(const std::string& folder, bool skipShortcuts) const {
    std::vector<std::string> out;
    if (!isFolder(folder)) return out;
    std::error_code ec;
    for (fs::directory_iterator it(base::pathFromUtf8(folder), ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_directory(ec)) continue;
        const fs::path name = it->path().filename();
        if (skipShortcuts && base::pathToUtf8(name.extension()) == kShortcutExtension) continue;
        out.push_back(base::pathToUtf8(name));
    }
    return out;
}

void SettingLogic::BuildDeviceLists() {
    const AcadControls a = view_.readAcad();
    std::array<std::string, kColumns> held;
    for (int k = 0; k < kColumns; ++k) held[static_cast<std::size_t>(k)] = heldDevice(k, view_.readColumn(k));
    devices_ = {kNone};
    if (!a.onlyPc3 && ports_.printers) {
        if (std::optional<std::vector<std::string>> printers = ports_.printers->printerNames()) {
            for (std::string& name : *printers) devices_.push_back(std::move(name));
        } else if (!printersNoteShown_) {
            // Once a showing: the lists are rebuilt on several clicks.
            printersNoteShown_ = true;
            boxes_.show(ports_.owner, kMessageCaption, kPrintersNotListedText, desk::Buttons::Ok);
        }
    }
    for (std::string& name : folderEntries(a.prtDvDir, true)) devices_.push_back(std::move(name));
    for (int k = 0; k < kColumns; ++k)
        showHeld(k, ColumnList::Device, devices_, held[static_cast<std::size_t>(k)]);
}

void SettingLogic::BuildStyleLists() {
    const AcadControls a = view_.readAcad();
    std::array<std::string, kColumns> held;
    for (int k = 0; k < kColumns; ++k) held[static_cast<std::size_t>(k)] = heldStyle(k, view_.readColumn(k));
    styles_ = {kNone};
    for (std::string& name : folderEntries(a.prtStlDir, true)) styles_.push_back(std::move(name));
    for (int k = 0; k < kColumns; ++k)
        showHeld(k, ColumnList::Style, styles_, held[static_cast<std::size_t>(k)]);
}

void SettingLogic::ShowAcadFolder() { view_.setAcadFolderLabel(acadFolderLabel(acadPath_)); }

void SettingLogic::LoadDevicePapers(int column, const std::string& device) {
    const base::ProfileDocument doc = base::ProfileFile(store::paperFilePath(targets_.programFolder)).load();
    std::vector<std::string>& papers = papers_.at(static_cast<std::size_t>(column));
    papers.clear();
    if (doc.readInteger(device, store::kPaperCountKey, 0) <= 0) {
        papers.push_back(kNone);
    } else {
        for (std::string& v : store::readPaperLines(doc, device)) papers.push_back(stripQuotes(std::move(v)));
    }
    view_.setColumnList(column, ColumnList::PaperName, papers, -1);
}

void SettingLogic::BuildSizeLists() {
    sizeParts_.clear();
    sizeNames_.clear();
    for (const store::PaperDefinition& d :
         store::readPaperDefinitions(base::ProfileFile(store::paperFilePath(targets_.programFolder)))) {
        sizeParts_.push_back(d.size);
        sizeNames_.push_back(d.name);
    }
    for (int k = 0; k < kColumns; ++k)
        view_.setColumnList(k, ColumnList::Size, sizeNames_,
                            indexNoCase(sizeParts_, columnSizes_[static_cast<std::size_t>(k)]));
}

void SettingLogic::UpdateOffsetEnabling() {
    for (int k = 0; k < kColumns; ++k) view_.setOffsetsEnabled(k, !view_.readColumn(k).centerPrint);
}

void SettingLogic::LoadSetIntoWindow(const std::string& setName) {
    const base::ProfileDocument doc =
        base::ProfileFile(store::buttonSetPath(targets_.programFolder, setName)).load();
    for (int k = 0; k < kColumns; ++k) {
        const std::string section = store::kButtonSetSections[k];
        // Empty texts are taken as they stand: an empty name shows an empty name.
        auto text = [&](const char* key, const char* def) { return doc.readString(section, key, def); };
        auto flag = [&](const char* key, bool def) {
            return doc.readInteger(section, key, def ? 1 : 0) == 1;
        };
        ColumnSource src;
        plot::PlotProfile& p = src.profile;
        p.userName = text(plot::kKeyUserName, plot::kDefaultUserName);
        p.printDevice = plot::noneAsNone(text(plot::kKeyPrintDevice, plot::kNone));
        p.printStyle = plot::noneAsNone(text(plot::kKeyPrintStyle, plot::kNone));
        p.paperName = plot::noneAsNone(stripQuotes(text(plot::kKeyPaperName, plot::kNone)));
        p.available = flag(plot::kKeyAvailable, true);
        p.filePlot = flag(plot::kKeyFilePlot, false);
        p.pageStop = flag(plot::kKeyPageStop, false);
        p.centerPrint = flag(plot::kKeyCenterPrint, false);
        p.pdfPrint = flag(plot::kKeyPdfPrint, false);
        p.paperSize = text(plot::kKeyPaperSize, store::kNoPaperSize);
        p.paperDirection = doc.readInteger(section, plot::kKeyPaperDirection, 0);
        p.offsetX = text(plot::kKeyOffsetX, plot::kDefaultOffset);
        p.offsetY = text(plot::kKeyOffsetY, plot::kDefaultOffset);
        src.model = acad::loadMacro(doc, section, acad::kModelMacroCountKey, acad::kModelMacroLinePrefix);
        src.layout = acad::loadMacro(doc, section, acad::kLayoutMacroCountKey, acad::kLayoutMacroLinePrefix);
        showSource(k, src);
    }
    UpdateOffsetEnabling();
}

}  // namespace settings
