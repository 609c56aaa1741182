#include "acadsim/fake/fake_acad.h"

#include <algorithm>

#include "acadsim/fake/shell_layout.h"
#include "base/cp932.h"

namespace acadsim {

using desk::Hwnd;
using desk::kNullWindow;

// --- FakeAcad ---------------------------------------------------------------------------------

FakeAcad::FakeAcad(desk::FakeDesktop& desk, std::filesystem::path folder, std::optional<Settings> settings,
                   std::optional<std::filesystem::path> drawing, std::uint32_t processId)
    : desk_(desk), folder_(std::move(folder)), processId_(processId) {
    Settings s = settings ? std::move(*settings) : loadSettings(folder_ / "acadsim.ini");
    engine_ = std::make_unique<Engine>(std::move(s), folder_, desk_.nowMs(), std::move(drawing));
    sync();
}

FakeAcad::~FakeAcad() {
    cancelTick();
    if (unhang_) desk_.cancel(*unhang_);
    closing_ = true;
    for (Hwnd w : {main_, textWindow_})
        if (w != kNullWindow && desk_.isWindow(w)) desk_.destroyWindow(w);
    for (const ShownDialog& d : dialogs_)
        if (desk_.isWindow(d.window)) desk_.destroyWindow(d.window);
}

void FakeAcad::type(const std::string& utf8) {
    if (!running()) return;
    engine_->input(base::toCp932(utf8), desk_.nowMs());
    sync();
}

void FakeAcad::kill() {
    if (gone_) return;
    gone_ = true;
    cancelTick();
    closing_ = true;
    desk_.endProcess(processId_);
    closing_ = false;
    forgetWindows();
}

Hwnd FakeAcad::dialogWindow(DialogKind kind) const {
    for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it)
        if (it->kind == kind) return it->window;
    return kNullWindow;
}

Hwnd FakeAcad::saveDialogField() const {
    for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it)
        if (it->kind == DialogKind::SaveAs) return it->field;
    return kNullWindow;
}

// Brings the windows in line with the engine; runs after everything that can change it.
void FakeAcad::sync() {
    if (gone_) return;
    if (engine_->ended()) {
        kill();
        return;
    }
    if (engine_->windowsExist() && main_ == kNullWindow) createWindows();
    if (main_ != kNullWindow && engine_->changeCount() != shownChanges_) {
        shownChanges_ = engine_->changeCount();
        updateWindows();
        syncDialogs();
    }
    scheduleTick();
    // A hang falls due after a command or at the end of an open.
    if (std::optional<int> hang = engine_->takeHang()) hangAfterCommand(*hang);
}

void FakeAcad::createWindows() {
    using namespace shell;
    auto onDestroy = [this] { windowDestroyed(); };
    main_ = desk_.createWindow(
        {.className = kMainClass,
         .text = engine_->mainWindowTitle(),
         .popup = false,
         .processId = processId_,
         .behavior = {.onCopyData = [this](const desk::CopyData& d) { return copyData(d); },
                      .onDestroy = onDestroy}});
    pane_ = desk_.createWindow({.className = kPaneClass, .parent = main_, .processId = processId_});
    commandLine_ = desk_.createWindow({.className = kEditClass,
                                       .text = engine_->commandLine(),
                                       .parent = pane_,
                                       .processId = processId_,
                                       .controlId = kCommandLineId});
    if (engine_->hasHistoryBox())
        historyBox_ = desk_.createWindow({.className = kEditClass,
                                          .text = engine_->historyBoxText(),
                                          .parent = pane_,
                                          .processId = processId_,
                                          .controlId = kHistoryBoxId});
    auto onCommand = [this](std::uintptr_t wParam, std::intptr_t) {
        if ((wParam & 0xFFFF) == kCopyHistoryCommand && running())
            desk_.setClipboardText(engine_->historyText());
    };
    textWindow_ = desk_.createWindow({.className = kTextWindowClass,
                                      .text = engine_->textWindowTitle(),
                                      .popup = false,
                                      .processId = processId_,
                                      .visible = false,
                                      .behavior = {.onCommand = onCommand, .onDestroy = onDestroy}});
    textHistory_ = desk_.createWindow({.className = kEditClass,
                                       .text = engine_->historyText(),
                                       .parent = textWindow_,
                                       .processId = processId_,
                                       .controlId = kTextHistoryId});
    // The text window opens behind the main window.
    desk_.placeBelow(textWindow_, main_);
    if (engine_->mainWindowHung()) {
        hung_ = true;
        for (Hwnd w : {main_, pane_, commandLine_, historyBox_})
            if (w != kNullWindow) desk_.setHung(w, true);
    }
    shownChanges_ = engine_->changeCount();
    syncDialogs();
}

void FakeAcad::updateWindows() {
    // A hung main window shows what it showed when it stopped answering.
    if (!hung_) {
        desk_.setText(main_, engine_->mainWindowTitle());
        desk_.setText(commandLine_, engine_->commandLine());
        if (historyBox_ != kNullWindow) desk_.setText(historyBox_, engine_->historyBoxText());
    }
    desk_.setText(textWindow_, engine_->textWindowTitle());
    desk_.setText(textHistory_, engine_->historyText());
}

void FakeAcad::syncDialogs() {
    const std::vector<Dialog>& open = engine_->dialogs();
    auto isOpen = [&](int id) {
        return std::any_of(open.begin(), open.end(), [&](const Dialog& d) { return d.id == id; });
    };
    closing_ = true;
    for (const ShownDialog& d : dialogs_)
        if (!isOpen(d.id) && desk_.isWindow(d.window)) desk_.destroyWindow(d.window);
    closing_ = false;
    std::erase_if(dialogs_, [&](const ShownDialog& d) { return !isOpen(d.id); });
    for (const Dialog& d : open)
        if (std::none_of(dialogs_.begin(), dialogs_.end(),
                         [&](const ShownDialog& s) { return s.id == d.id; }))
            showDialog(d);
    const bool modal = std::any_of(open.begin(), open.end(), [](const Dialog& d) { return d.modal; });
    if (main_ != kNullWindow && desk_.isWindow(main_)) desk_.setEnabled(main_, !modal);
}

void FakeAcad::showDialog(const Dialog& d) {
    using namespace shell;
    Hwnd owner = d.ownedByMain ? main_ : kNullWindow;
    if (d.kind == DialogKind::OverwriteQuestion) owner = dialogWindow(DialogKind::SaveAs);
    ShownDialog shown{d.id, d.kind};
    shown.window = desk_.createWindow(
        {.className = kDialogClass, .text = d.title, .owner = owner, .popup = true, .processId = processId_});
    auto child = [&](Hwnd parent, const char* cls, const std::string& text, int id,
                     desk::WindowBehavior b = {}) {
        return desk_.createWindow({.className = cls,
                                   .text = text,
                                   .parent = parent,
                                   .processId = processId_,
                                   .controlId = id,
                                   .behavior = std::move(b)});
    };
    if (!d.message.empty()) child(shown.window, kStaticClass, d.message, kMessageId);
    if (d.hasFileName) {
        child(shown.window, kStaticClass, kFileNameLabel, kFileNameLabelId);
        if (d.fileNameInCombo) {
            Hwnd combo = child(shown.window, kComboClass, d.fileName, kFileNameComboId);
            shown.field = child(combo, kEditClass, d.fileName, kComboEditId);
        } else {
            shown.field = child(shown.window, kEditClass, d.fileName, kFileNameEditId);
        }
    }
    for (std::size_t i = 0; i < d.buttons.size(); ++i) {
        const std::string caption = d.buttons[i];
        int dialogId = d.id;
        child(shown.window, kButtonClass, caption, buttonId(caption, static_cast<int>(i)),
              {.onClick = [this, dialogId, caption] { press(dialogId, caption); }});
    }
    dialogs_.push_back(shown);
}

void FakeAcad::press(int dialogId, const std::string& caption) {
    if (!running()) return;
    for (const ShownDialog& d : dialogs_)
        if (d.id == dialogId && d.field != kNullWindow) engine_->setFileName(dialogId, desk_.text(d.field));
    engine_->pressButton(dialogId, caption, desk_.nowMs());
    sync();
}

std::intptr_t FakeAcad::copyData(const desk::CopyData& data) {
    if (!running() || hung_ || data.dwData != 1) return 0;
    engine_->input(data.bytes, desk_.nowMs());
    sync();
    return 1;
}

void FakeAcad::setWindowsHung(bool hung) {
    hung_ = hung;
    // One thread holds the main window and the text window: both stop answering.
    for (Hwnd w : {main_, pane_, commandLine_, historyBox_, textWindow_, textHistory_})
        if (w != kNullWindow && desk_.isWindow(w)) desk_.setHung(w, hung);
}

void FakeAcad::hangAfterCommand(int ms) {
    setWindowsHung(true);
    if (ms > 0)
        unhang_ = desk_.scheduleAfter(ms, [this] {
            unhang_.reset();
            if (!running()) return;
            setWindowsHung(false);
            sync();
        });
}

// --- time -------------------------------------------------------------------------------------

void FakeAcad::scheduleTick() {
    std::optional<std::int64_t> next = engine_->nextEventMs();
    if (tick_ && next && *next == tickAt_) return;
    cancelTick();
    if (!next) return;
    tickAt_ = *next;
    tick_ = desk_.scheduleAt(tickAt_, [this] {
        tick_.reset();
        if (!running()) return;
        engine_->tick(desk_.nowMs());
        sync();
    });
}

void FakeAcad::cancelTick() {
    if (tick_) desk_.cancel(*tick_);
    tick_.reset();
}

// --- the end ----------------------------------------------------------------------------------

void FakeAcad::forgetWindows() {
    main_ = pane_ = commandLine_ = historyBox_ = textWindow_ = textHistory_ = kNullWindow;
    dialogs_.clear();
}

// Someone else destroyed the main or the text window (a test ending the process): acadsim is gone.
void FakeAcad::windowDestroyed() {
    if (closing_ || gone_) return;
    gone_ = true;
    cancelTick();
    forgetWindows();
}

// --- FakeAcadLauncher -------------------------------------------------------------------------

namespace {

std::vector<std::string> splitArguments(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false, any = false;
    for (char c : s) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (any) out.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any) out.push_back(cur);
    return out;
}

}  // namespace

std::string drawingArgument(const std::string& arguments) {
    for (const std::string& a : splitArguments(arguments))
        if (endsWithNoCase(a, ".dwg") || endsWithNoCase(a, ".dxf")) return a;
    return {};
}

FakeAcadLauncher::FakeAcadLauncher(desk::FakeDesktop& desk, std::filesystem::path folder,
                                   std::optional<Settings> settings)
    : desk_(desk),
      folder_(std::move(folder)),
      settings_(std::move(settings)),
      programPath_(pathToUtf8(folder_ / "acadsim.exe")) {
    desk_.onStartProcess([this](const std::string& commandLine, bool, std::uint32_t processId) {
        return startProcess(commandLine, processId);
    });
    desk_.onShellOpen(
        [this](const std::string& file, const std::string& verb) { return shellOpen(file, verb); });
}

FakeAcadLauncher::~FakeAcadLauncher() {
    desk_.onStartProcess({});
    desk_.onShellOpen({});
}

bool FakeAcadLauncher::startProcess(const std::string& commandLine, std::uint32_t processId) {
    std::string rest;
    const std::string& p = programPath_;
    if (equalsNoCase(commandLine, p)) {
        rest.clear();
    } else if (commandLine.size() > p.size() && equalsNoCase(commandLine.substr(0, p.size()), p) &&
               commandLine[p.size()] == ' ') {
        rest = commandLine.substr(p.size() + 1);
    } else if (commandLine.size() >= p.size() + 2 && commandLine[0] == '"' &&
               equalsNoCase(commandLine.substr(1, p.size()), p) && commandLine[p.size() + 1] == '"') {
        rest = commandLine.substr(p.size() + 2);
    } else {
        return false;
    }
    std::optional<std::filesystem::path> drawing;
    if (std::string d = drawingArgument(rest); !d.empty()) drawing = pathFromUtf8(d);
    started_.push_back(std::make_unique<FakeAcad>(desk_, folder_, settings_, drawing, processId));
    return true;
}

bool FakeAcadLauncher::shellOpen(const std::string& file, const std::string& verb) {
    if (!dwgAssociation_ || !equalsNoCase(verb, "open") || !endsWithNoCase(file, ".dwg")) return false;
    std::filesystem::path drawing = pathFromUtf8(file);
    if (!fileExists(drawing)) return false;
    started_.push_back(std::make_unique<FakeAcad>(desk_, folder_, settings_, drawing, nextShellProcess_));
    nextShellProcess_ += 4;
    return true;
}

}  // namespace acadsim
