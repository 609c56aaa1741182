#include "desk/fake/fake_desktop.h"

#include "base/cp932.h"
#include "base/utf8.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace desk {

namespace {

using base::equalsNoCase;

// Windows compares class names, window titles and atom names without regard to letter case.
std::string foldKey(const std::string& s) { return base::foldCase(s); }

// Length in UTF-16 units, as window messages count characters.
std::size_t utf16Length(const std::string& s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) n += base::decodeUtf8(s, i) > 0xFFFF ? 2 : 1;
    return n;
}

// The longest start of `s` that fits into `units` UTF-16 units without splitting a character.
std::string leftUnits(const std::string& s, int units) {
    std::size_t i = 0, n = 0;
    while (i < s.size()) {
        std::size_t next = i;
        std::size_t len = base::decodeUtf8(s, next) > 0xFFFF ? 2 : 1;
        if (static_cast<long long>(n + len) > units) break;
        n += len;
        i = next;
    }
    return s.substr(0, i);
}

std::string upToZero(const std::string& s) { return s.substr(0, s.find('\0')); }

constexpr Hwnd kFirstHandle = 0x000200A4;
constexpr Hwnd kHandleStep = 0x1E;
constexpr Atom kFirstStringAtom = 0xC000;
constexpr unsigned kFirstMessage = 0xC000;
constexpr unsigned kLastMessage = 0xFFFF;
constexpr std::size_t kRunaway = 100000;
// A send's wait on a hung window looks at the user's stop this often; records left to the background
// follow one another this far apart.
constexpr std::int64_t kSendStopRoundMs = 100;
constexpr std::int64_t kLaterPauseMs = 30;

}  // namespace

FakeDesktop::FakeDesktop() : nextHandle_(kFirstHandle), programFolder_(std::filesystem::current_path()) {
    processes_[kOwnProcess] = Process{};
}

FakeDesktop::~FakeDesktop() = default;

// --- windows ---------------------------------------------------------------------------------

FakeDesktop::Window* FakeDesktop::find(Hwnd w) {
    auto it = windows_.find(w);
    return it == windows_.end() ? nullptr : &it->second;
}

const FakeDesktop::Window* FakeDesktop::find(Hwnd w) const {
    auto it = windows_.find(w);
    return it == windows_.end() ? nullptr : &it->second;
}

FakeDesktop::Window& FakeDesktop::get(Hwnd w) {
    Window* win = find(w);
    if (!win) throw std::logic_error("FakeDesktop: no window " + windowKey(w));
    return *win;
}

Hwnd FakeDesktop::root(Hwnd w) const {
    const Window* win = find(w);
    while (win && win->parent != kNullWindow) {
        w = win->parent;
        win = find(w);
    }
    return w;
}

bool FakeDesktop::ownedBy(Hwnd w, Hwnd owner) const {
    for (const Window* win = find(w); win && win->owner != kNullWindow; win = find(win->owner))
        if (win->owner == owner) return true;
    return false;
}

Hwnd FakeDesktop::createWindow(const WindowSpec& form) {
    if (form.parent != kNullWindow && !find(form.parent))
        throw std::logic_error("FakeDesktop: parent window does not exist");
    if (form.owner != kNullWindow && !find(form.owner))
        throw std::logic_error("FakeDesktop: owner window does not exist");
    Window win;
    win.handle = nextHandle_;
    nextHandle_ += kHandleStep;
    win.className = form.className;
    win.text = form.text;
    win.parent = form.parent;
    win.owner = form.parent != kNullWindow ? kNullWindow : form.owner;
    win.popup = form.popup;
    win.processId = form.processId;
    win.visible = form.visible;
    win.controlId = form.controlId;
    win.behavior = form.behavior;
    Hwnd h = win.handle;
    windows_.emplace(h, std::move(win));
    if (form.parent != kNullWindow)
        get(form.parent).children.push_back(h);
    else
        zOrder_.insert(zOrder_.begin(), h);
    return h;
}

void FakeDesktop::collectDoomed(Hwnd w, std::vector<Hwnd>& out) const {
    const Window* win = find(w);
    if (!win || std::find(out.begin(), out.end(), w) != out.end()) return;
    out.push_back(w);
    for (Hwnd c : win->children) collectDoomed(c, out);
    for (Hwnd t : zOrder_)
        if (find(t)->owner == w) collectDoomed(t, out);
}

void FakeDesktop::destroyWindow(Hwnd w) {
    std::vector<Hwnd> doomed;
    collectDoomed(w, doomed);
    for (Hwnd d : doomed) {
        Window* win = find(d);
        if (win && win->behavior.onDestroy) {
            auto onDestroy = win->behavior.onDestroy;
            onDestroy();
        }
    }
    // A handler may have added windows below the doomed ones.
    std::vector<Hwnd> more;
    for (Hwnd d : doomed) collectDoomed(d, more);
    for (Hwnd d : more) {
        Window* win = find(d);
        if (!win) continue;
        if (win->parent != kNullWindow) {
            if (Window* p = find(win->parent)) std::erase(p->children, d);
        } else {
            std::erase(zOrder_, d);
        }
        windows_.erase(d);
        if (foreground_ == d) foreground_ = kNullWindow;
    }
    std::erase_if(posted_, [this](const Posted& p) { return !find(p.to); });
}

void FakeDesktop::setText(Hwnd w, const std::string& text) { get(w).text = text; }

std::string FakeDesktop::text(Hwnd w) const {
    const Window* win = find(w);
    return win ? win->text : std::string();
}

void FakeDesktop::setBehavior(Hwnd w, WindowBehavior behavior) { get(w).behavior = std::move(behavior); }

void FakeDesktop::setHung(Hwnd w, bool hung) { get(w).hung = hung; }

bool FakeDesktop::isHung(Hwnd w) const {
    const Window* win = find(w);
    return win && win->hung;
}

void FakeDesktop::setVisible(Hwnd w, bool visible) { get(w).visible = visible; }

void FakeDesktop::setEnabled(Hwnd w, bool enabled) { get(w).enabled = enabled; }

bool FakeDesktop::isWindowEnabled(Hwnd w) {
    const Window* win = find(w);
    return win && win->enabled;
}

bool FakeDesktop::isVisible(Hwnd w) const {
    const Window* win = find(w);
    return win && win->visible;
}

std::uint32_t FakeDesktop::processOf(Hwnd w) const {
    const Window* win = find(w);
    return win ? win->processId : 0;
}

int FakeDesktop::controlId(Hwnd w) const {
    const Window* win = find(w);
    return win ? win->controlId : 0;
}

Hwnd FakeDesktop::owner(Hwnd w) const {
    const Window* win = find(w);
    return win ? win->owner : kNullWindow;
}

void FakeDesktop::bringToTop(Hwnd w) {
    Window& win = get(w);
    if (win.parent != kNullWindow) {
        auto& siblings = get(win.parent).children;
        std::erase(siblings, w);
        siblings.insert(siblings.begin(), w);
        return;
    }
    // Owned windows stay above their owner.
    std::vector<Hwnd> group;
    for (Hwnd t : zOrder_)
        if (ownedBy(t, w)) group.push_back(t);
    group.push_back(w);
    std::erase_if(zOrder_, [&](Hwnd t) { return std::find(group.begin(), group.end(), t) != group.end(); });
    zOrder_.insert(zOrder_.begin(), group.begin(), group.end());
}

void FakeDesktop::placeBelow(Hwnd w, Hwnd above) {
    Window& win = get(w);
    auto& list = win.parent != kNullWindow ? get(win.parent).children : zOrder_;
    std::erase(list, w);
    auto at = list.begin();
    if (above != kNullWindow) {
        at = std::find(list.begin(), list.end(), above);
        if (at == list.end()) throw std::logic_error("FakeDesktop: placeBelow a window that is no sibling");
        ++at;
    }
    list.insert(at, w);
}

std::vector<Hwnd> FakeDesktop::topLevelWindows() { return zOrder_; }

void FakeDesktop::collectChildren(const Window& w, std::vector<Hwnd>& out) const {
    for (Hwnd c : w.children) {
        out.push_back(c);
        collectChildren(*find(c), out);
    }
}

std::vector<Hwnd> FakeDesktop::childWindows(Hwnd parent) {
    std::vector<Hwnd> out;
    if (const Window* win = find(parent)) collectChildren(*win, out);
    return out;
}

bool FakeDesktop::isWindow(Hwnd w) { return find(w) != nullptr; }

void FakeDesktop::awaitAnswer(Hwnd w) {
    const Window* win = find(w);
    if (!win || !win->hung || win->processId == kOwnProcess) return;
    const std::int64_t until = now_ + answerBound();
    while (isHung(w) && now_ < until) {
        runUntil(std::min(until, now_ + kSendStopRoundMs), false, [&] { return !isHung(w); });
        if (isHung(w) && serveSendStop()) throw SendStopped();
    }
    if (find(w) && isHung(w)) throw NoAnswer(w);
}

void FakeDesktop::runPumpHooks() {
    // A hook may add or remove hooks: each runs from a copy of the list, if it is still there.
    std::vector<TaskId> hooks;
    for (const auto& [id, hook] : pumpHooks_) hooks.push_back(id);
    for (TaskId id : hooks) {
        auto it = pumpHooks_.find(id);
        if (it == pumpHooks_.end()) continue;
        auto hook = it->second;
        hook();
    }
}

bool FakeDesktop::serveSendStop() {
    const Hwnd stop = sendStop().stopWindow;
    if (stop != kNullWindow && find(stop)) {
        runPumpHooks();
        for (auto p = posted_.begin(); p != posted_.end();) {
            if (!deliverable(*p) || root(p->to) != stop) {
                ++p;
                continue;
            }
            Posted m = *p;
            posted_.erase(p);
            deliver(m.to, m.msg, m.wParam, m.lParam, true);
            p = posted_.begin();
        }
    }
    return sendStopRequested();
}

void FakeDesktop::sendCopyDataLater(Hwnd to, std::uintptr_t dwData, std::vector<std::string> data) {
    if (data.empty()) return;
    sendLater(to, dwData, std::make_shared<std::vector<std::string>>(std::move(data)), 0,
              now_ + answerBound(), laterGeneration_);
}

void FakeDesktop::sendLater(Hwnd to, std::uintptr_t dwData, std::shared_ptr<std::vector<std::string>> data,
                            std::size_t next, std::int64_t until, std::uint64_t generation) {
    if (next >= data->size() || !find(to) || generation != laterGeneration_) return;
    if (isHung(to)) {
        if (now_ >= until) return;
        scheduleAfter(kSendStopRoundMs, [=, this] { sendLater(to, dwData, data, next, until, generation); });
        return;
    }
    sendCopyData(to, kNullWindow, dwData, (*data)[next]);
    scheduleAfter(kLaterPauseMs,
                  [=, this] { sendLater(to, dwData, data, next + 1, now_ + answerBound(), generation); });
}

std::string FakeDesktop::windowText(Hwnd w) {
    awaitAnswer(w);
    return text(w);
}

std::string FakeDesktop::windowText(Hwnd w, int maxChars) {
    if (maxChars <= 0) return {};
    awaitAnswer(w);
    return leftUnits(text(w), maxChars - 1);
}

std::optional<std::string> FakeDesktop::windowTextTimeout(Hwnd w, int maxChars, int timeoutMs) {
    if (!find(w)) return std::nullopt;
    if (isHung(w)) {
        runUntil(now_ + std::max(timeoutMs, 0), false, [&] { return !isHung(w); });
        if (!find(w) || isHung(w)) return std::nullopt;
    }
    if (maxChars <= 0) return std::string();
    return leftUnits(text(w), maxChars - 1);
}

std::string FakeDesktop::className(Hwnd w) {
    const Window* win = find(w);
    return win ? win->className : std::string();
}

Hwnd FakeDesktop::parent(Hwnd w) {
    const Window* win = find(w);
    if (!win) return kNullWindow;
    if (win->parent != kNullWindow) return win->parent;
    return win->popup ? win->owner : kNullWindow;
}

Hwnd FakeDesktop::findWindow(const std::string& className, const std::string& title) {
    return findChild(kNullWindow, kNullWindow, className, title);
}

Hwnd FakeDesktop::findChild(Hwnd parent, Hwnd after, const std::string& className, const std::string& caption) {
    const std::vector<Hwnd>* list = &zOrder_;
    if (parent != kNullWindow) {
        const Window* p = find(parent);
        if (!p) return kNullWindow;
        list = &p->children;
    }
    auto it = list->begin();
    if (after != kNullWindow) {
        it = std::find(list->begin(), list->end(), after);
        if (it == list->end()) return kNullWindow;
        ++it;
    }
    for (; it != list->end(); ++it) {
        const Window& win = *find(*it);
        if ((className.empty() || equalsNoCase(win.className, className)) &&
            (caption.empty() || equalsNoCase(win.text, caption)))
            return *it;
    }
    return kNullWindow;
}

void FakeDesktop::setForeground(Hwnd w) {
    if (!find(w)) return;
    foreground_ = w;
    bringToTop(root(w));
}

// --- messages --------------------------------------------------------------------------------

void FakeDesktop::log(Hwnd to, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam, bool posted,
                      std::uintptr_t dwData, std::string data) {
    log_.push_back(LoggedMessage{now_, to, msg, wParam, lParam, posted, dwData, std::move(data)});
}

namespace {
void refusePointerMessage(unsigned msg) {
    if (msg == kWmCopyData || msg == kWmSetText || msg == 0x000D /* WM_GETTEXT */)
        throw std::logic_error("FakeDesktop: use sendCopyData, setWindowText or windowText for this message");
}
}  // namespace

std::intptr_t FakeDesktop::deliver(Hwnd to, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam,
                                   bool posted) {
    Window* win = find(to);
    if (!win) return 0;
    if (win->behavior.onMessage) {
        auto onMessage = win->behavior.onMessage;
        if (auto r = onMessage(msg, wParam, lParam, posted)) return *r;
        win = find(to);
        if (!win) return 0;
    }
    // What the default window procedures do.
    switch (msg) {
        case kWmCommand:
            if (win->behavior.onCommand) {
                auto onCommand = win->behavior.onCommand;
                onCommand(wParam, lParam);
            }
            return 0;
        case kWmLButtonDown:
            win->buttonDown = true;
            return 0;
        case kWmLButtonUp:
            if (win->buttonDown) {
                win->buttonDown = false;
                click(to);
            }
            return 0;
        case kBmClick:
            click(to);
            return 0;
        case kWmPaste:
            // An edit field takes the clipboard text in place of its selection; the fake's fields
            // have all of their text selected.
            if (equalsNoCase(win->className, "Edit") && hasClipboardText()) win->text = *textNow();
            return 0;
        case kWmGetTextLength:
            return static_cast<std::intptr_t>(utf16Length(win->text));
        case kWmClose:
            destroyWindow(to);
            return 0;
        default:
            return 0;
    }
}

void FakeDesktop::click(Hwnd button) {
    Window* win = find(button);
    if (!win) return;
    if (win->behavior.onClick) {
        auto onClick = win->behavior.onClick;
        onClick();
        win = find(button);
        if (!win) return;
    }
    if (equalsNoCase(win->className, "Button") && win->parent != kNullWindow) {
        std::uintptr_t wParam = (static_cast<std::uintptr_t>(kBnClicked) << 16) |
                                (static_cast<std::uintptr_t>(win->controlId) & 0xFFFF);
        deliver(win->parent, kWmCommand, wParam, static_cast<std::intptr_t>(button), false);
    }
}

std::intptr_t FakeDesktop::sendCopyData(Hwnd to, Hwnd from, std::uintptr_t dwData, const std::string& data) {
    awaitAnswer(to);
    log(to, kWmCopyData, from, 0, false, dwData, data);
    Window* win = find(to);
    if (!win || !win->behavior.onCopyData) return 0;
    auto onCopyData = win->behavior.onCopyData;
    return onCopyData(CopyData{from, dwData, data});
}

bool FakeDesktop::postMessage(Hwnd to, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
    refusePointerMessage(msg);
    log(to, msg, wParam, lParam, true);
    if (to == kNullWindow) return true;
    if (!find(to)) return false;
    posted_.push_back(Posted{++seq_, to, msg, wParam, lParam});
    return true;
}

std::intptr_t FakeDesktop::sendMessage(Hwnd to, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
    refusePointerMessage(msg);
    awaitAnswer(to);
    log(to, msg, wParam, lParam, false);
    return deliver(to, msg, wParam, lParam, false);
}

void FakeDesktop::pressButton(Hwnd button) {
    setForeground(button);
    sendMessage(button, kWmLButtonDown, 0, 0);
    sendMessage(button, kWmLButtonUp, 0, 0);
}

void FakeDesktop::clickButton(Hwnd button) { postMessage(button, kBmClick, 0, 0); }

void FakeDesktop::setWindowText(Hwnd w, const std::string& text) {
    awaitAnswer(w);
    log(w, kWmSetText, 0, 0, false, 0, text);
    Window* win = find(w);
    if (!win) return;
    win->text = text;
    if (win->behavior.onSetText) {
        auto onSetText = win->behavior.onSetText;
        onSetText(text);
    }
}

unsigned FakeDesktop::registerMessage(const std::string& name) {
    if (name.empty()) return 0;
    std::string key = foldKey(name);
    auto it = messages_.find(key);
    if (it != messages_.end()) return it->second;
    unsigned id = kFirstMessage + static_cast<unsigned>(messages_.size());
    if (id > kLastMessage) return 0;
    messages_.emplace(key, id);
    return id;
}

// --- atoms -----------------------------------------------------------------------------------

namespace {
// "#123": the integer atom 123 (1 to 0xBFFF); 0 when the name is no integer atom or out of range;
// nullopt when it is a string atom.
std::optional<Atom> integerAtom(const std::string& name) {
    if (name.size() < 2 || name[0] != '#') return std::nullopt;
    unsigned long value = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
        value = std::min<unsigned long>(value * 10 + static_cast<unsigned long>(name[i] - '0'), 0x10000);
    }
    return value >= 1 && value < kFirstStringAtom ? static_cast<Atom>(value) : Atom{0};
}
}  // namespace

Atom FakeDesktop::addAtom(const std::string& name) {
    if (name.empty() || utf16Length(name) > 255) return 0;
    if (auto integer = integerAtom(name)) return *integer;
    if (Atom existing = findAtom(name)) {
        ++atoms_[existing].references;
        return existing;
    }
    Atom atom = kFirstStringAtom;
    for (const auto& [a, entry] : atoms_) {
        if (a != atom) break;
        ++atom;
    }
    if (atom < kFirstStringAtom) return 0;  // table full
    atoms_[atom] = AtomEntry{atom, name, 1};
    return atom;
}

std::string FakeDesktop::atomName(Atom atom) {
    if (atom == 0) return {};
    if (atom < kFirstStringAtom) {
        std::string name = "#";  // built in two steps: GCC 12 warns wrongly about "#" + to_string()
        name += std::to_string(atom);
        return name;
    }
    auto it = atoms_.find(atom);
    return it == atoms_.end() ? std::string() : it->second.name;
}

void FakeDesktop::deleteAtom(Atom atom) {
    auto it = atoms_.find(atom);
    if (it == atoms_.end()) return;
    if (--it->second.references <= 0) atoms_.erase(it);
}

std::vector<AtomEntry> FakeDesktop::atoms() const {
    std::vector<AtomEntry> out;
    for (const auto& [a, entry] : atoms_) out.push_back(entry);
    return out;
}

Atom FakeDesktop::findAtom(const std::string& name) const {
    if (auto integer = integerAtom(name)) return *integer;
    for (const auto& [a, entry] : atoms_)
        if (equalsNoCase(entry.name, name)) return a;
    return 0;
}

// --- clipboard -------------------------------------------------------------------------------

namespace {

// What saveClipboard kept: the formats in order, handle formats as objects of their own.
class FakeClipboardContent : public ClipboardContent {
public:
    std::size_t formatCount() const override { return formats.size(); }
    std::vector<FakeClipboardFormat> formats;  // handle formats: the object's bytes
};

}  // namespace

bool FakeDesktop::clipboardHeld() {
    if (holdAtNextOpen_ >= 0) {
        clipboardHeldUntil_ = now_ + holdAtNextOpen_;
        holdAtNextOpen_ = -1;
    }
    return now_ < clipboardHeldUntil_;
}

void FakeDesktop::emptyClipboard() {
    // The system deletes the objects of handle formats with the clipboard's content.
    for (const ClipEntry& e : clipboard_)
        if (e.handle) objects_.erase(e.data);
    clipboard_.clear();
    ++clipboardSequence_;
}

void FakeDesktop::putEntry(const FakeClipboardFormat& f) {
    ClipEntry e{f.format, f.data, f.handle, f.render};
    if (f.handle && !f.render) {
        std::string key = "obj" + std::to_string(nextObject_++);
        objects_[key] = f.data;
        e.data = key;
    }
    std::erase_if(clipboard_, [&](const ClipEntry& old) { return old.format == f.format; });
    clipboard_.push_back(std::move(e));
    ++clipboardSequence_;
}

std::string FakeDesktop::dataOf(ClipEntry& e) {
    if (e.render) {
        // Delayed rendering: the owner makes the data now and puts it in place of the promise.
        std::string made = e.render();
        e.render = nullptr;
        if (e.handle) {
            std::string key = "obj" + std::to_string(nextObject_++);
            objects_[key] = made;
            e.data = key;
        } else {
            e.data = made;
        }
    }
    if (!e.handle) return e.data;
    auto it = objects_.find(e.data);
    return it == objects_.end() ? std::string() : it->second;
}

bool FakeDesktop::hasClipboardText() const {
    return std::any_of(clipboard_.begin(), clipboard_.end(),
                       [](const ClipEntry& e) { return e.format == kCfUnicodeText || e.format == kCfText; });
}

bool FakeDesktop::clearClipboard() {
    if (clipboardHeld()) return false;
    emptyClipboard();
    ++clipboardClears_;
    return true;
}

void FakeDesktop::setClipboardText(const std::string& text) {
    if (clipboardHeld()) return;
    emptyClipboard();
    putEntry({kCfUnicodeText, text});
    ++clipboardSets_;
}

void FakeDesktop::setClipboardCp932(const std::string& bytes) {
    if (clipboardHeld()) return;
    emptyClipboard();
    putEntry({kCfText, bytes});
    ++clipboardSets_;
}

void FakeDesktop::putClipboard(std::vector<FakeClipboardFormat> formats) {
    if (clipboardHeld()) return;
    emptyClipboard();
    for (const FakeClipboardFormat& f : formats) putEntry(f);
}

std::vector<FakeClipboardFormat> FakeDesktop::clipboardFormats() const {
    std::vector<FakeClipboardFormat> out;
    for (const ClipEntry& e : clipboard_) {
        FakeClipboardFormat f{e.format, e.data, e.handle};
        if (e.render) f.data.clear();
        else if (e.handle) f.data = objects_.count(e.data) ? objects_.at(e.data) : std::string();
        out.push_back(std::move(f));
    }
    return out;
}

std::optional<std::string> FakeDesktop::textNow() {
    for (unsigned format : {kCfUnicodeText, kCfText})
        for (ClipEntry& e : clipboard_)
            if (e.format == format) {
                std::string data = upToZero(dataOf(e));
                return format == kCfText ? base::fromCp932(data) : data;
            }
    return std::string();
}

void FakeDesktop::afterRead() {
    if (auto hook = std::exchange(afterRead_, nullptr)) hook();
}

std::string FakeDesktop::clipboardText() {
    std::optional<ClipboardText> read = readClipboardText();
    return read ? read->text : std::string();
}

std::optional<ClipboardText> FakeDesktop::readClipboardText() {
    if (clipboardHeld()) return std::nullopt;
    ClipboardText read{*textNow(), clipboardSequence_, hasClipboardText()};
    afterRead();
    return read;
}

std::unique_ptr<ClipboardContent> FakeDesktop::saveClipboard(bool thenEmpty) {
    if (clipboardHeld()) return nullptr;
    auto content = std::make_unique<FakeClipboardContent>();
    for (ClipEntry& e : clipboard_) content->formats.push_back({e.format, dataOf(e), e.handle});
    if (thenEmpty) {
        emptyClipboard();
        ++clipboardClears_;
    }
    content->sequenceAfter = clipboardSequence_;
    return content;
}

ClipboardRestore FakeDesktop::restoreClipboard(const ClipboardContent& content, std::uint32_t ifSequence) {
    if (clipboardHeld()) return ClipboardRestore::Held;
    if (clipboardSequence_ != ifSequence) return ClipboardRestore::Changed;
    emptyClipboard();
    for (const FakeClipboardFormat& f : static_cast<const FakeClipboardContent&>(content).formats)
        putEntry(f);
    return ClipboardRestore::Restored;
}

// --- processes -------------------------------------------------------------------------------

Desktop::StartResult FakeDesktop::startProcess(const std::string& commandLine, bool hidden) {
    std::uint32_t pid = nextProcess_;
    processes_[pid] = Process{now_, false};
    bool started = startHandler_ && startHandler_(commandLine, hidden, pid);
    if (started)
        nextProcess_ += 4;
    else
        processes_.erase(pid);
    starts_.push_back(ProcessStart{now_, commandLine, hidden, started, started ? pid : 0});
    return StartResult{started, started ? pid : 0};
}

bool FakeDesktop::shellOpen(Hwnd owner, const std::string& file, const std::string& verb) {
    bool accepted = shellHandler_ && shellHandler_(file, verb);
    shellOpens_.push_back(ShellOpen{now_, owner, file, verb, accepted});
    return accepted;
}

void FakeDesktop::setProcessIdleAt(std::uint32_t processId, std::int64_t atMs) {
    auto it = processes_.find(processId);
    if (it == processes_.end()) throw std::logic_error("FakeDesktop: no such process");
    it->second.idleAtMs = atMs;
}

void FakeDesktop::endProcess(std::uint32_t processId) {
    auto it = processes_.find(processId);
    if (it != processes_.end()) it->second.ended = true;
    for (;;) {
        auto w = std::find_if(windows_.begin(), windows_.end(),
                              [&](const auto& kv) { return kv.second.processId == processId; });
        if (w == windows_.end()) break;
        destroyWindow(w->first);
    }
}

bool FakeDesktop::processExists(std::uint32_t processId) const {
    auto it = processes_.find(processId);
    if (it != processes_.end() && !it->second.ended) return true;
    return std::any_of(windows_.begin(), windows_.end(),
                       [&](const auto& kv) { return kv.second.processId == processId; });
}

bool FakeDesktop::terminateProcess(std::uint32_t processId) {
    if (processId == 0 || processId == kOwnProcess || !processExists(processId)) return false;
    terminations_.push_back(processId);
    auto delay = endDelays_.find(processId);
    const int ms = delay == endDelays_.end() ? 0 : delay->second;
    if (ms == 0) endProcess(processId);
    else if (ms > 0) scheduleAfter(ms, [this, processId] { endProcess(processId); });
    return true;
}

bool FakeDesktop::waitProcessEnd(std::uint32_t processId, int ms) {
    const std::int64_t until = now_ + std::max(ms, 0);
    while (processExists(processId) && now_ < until) {
        runUntil(std::min(until, now_ + kSendStopRoundMs), false, [&] { return !processExists(processId); });
        if (processExists(processId)) serveSendStop();
    }
    return !processExists(processId);
}

InputIdle FakeDesktop::waitForInputIdle(std::uint32_t processId, int timeoutMs) {
    auto idle = [&]() -> std::optional<InputIdle> {
        auto it = processes_.find(processId);
        if (it == processes_.end() || it->second.ended || processId == kOwnProcess) return InputIdle::Failed;
        if (it->second.idleAtMs >= 0 && it->second.idleAtMs <= now_) return InputIdle::Idle;
        return std::nullopt;
    };
    if (auto r = idle()) return *r;
    std::int64_t idleAt = processes_[processId].idleAtMs;
    if (timeoutMs < 0 && idleAt < 0)
        throw std::logic_error("FakeDesktop: waitForInputIdle without limit on a process that never gets idle");
    std::int64_t limit = timeoutMs < 0 ? idleAt : now_ + timeoutMs;
    if (idleAt >= 0) limit = std::min(limit, idleAt);
    runUntil(limit, false, [&] { return idle().has_value(); });
    if (auto r = idle()) return *r;
    return InputIdle::TimedOut;
}

// --- time and the message loop ---------------------------------------------------------------

FakeDesktop::TaskId FakeDesktop::scheduleAt(std::int64_t atMs, std::function<void()> task) {
    TaskId id = ++seq_;
    tasks_.emplace(atMs, Task{id, std::move(task)});
    return id;
}

FakeDesktop::TaskId FakeDesktop::scheduleAfter(std::int64_t afterMs, std::function<void()> task) {
    return scheduleAt(now_ + std::max<std::int64_t>(afterMs, 0), std::move(task));
}

void FakeDesktop::cancel(TaskId id) {
    std::erase_if(tasks_, [id](const auto& kv) { return kv.second.id == id; });
}

void FakeDesktop::queueInput(std::function<void()> input, std::int64_t notBeforeMs) {
    inputs_.push_back(Input{notBeforeMs, std::move(input)});
}

FakeDesktop::TaskId FakeDesktop::addPumpHook(std::function<void()> hook) {
    TaskId id = ++seq_;
    pumpHooks_.emplace(id, std::move(hook));
    return id;
}

void FakeDesktop::removePumpHook(TaskId id) { pumpHooks_.erase(id); }

bool FakeDesktop::deliverable(const Posted& p) const {
    const Window* win = find(p.to);
    return win && !win->hung;
}

void FakeDesktop::runUntil(std::int64_t limit, bool pump, const std::function<bool()>& stop) {
    for (std::size_t steps = 0;; ++steps) {
        if (stop && stop()) return;
        if (steps > kRunaway) throw std::logic_error("FakeDesktop: tasks or messages never come to an end");
        auto msg = std::find_if(posted_.begin(), posted_.end(), [&](const Posted& p) {
            return deliverable(p) && (pump || processOf(p.to) != kOwnProcess);
        });
        if (msg != posted_.end()) {
            Posted p = *msg;
            posted_.erase(msg);
            deliver(p.to, p.msg, p.wParam, p.lParam, true);
            continue;
        }
        if (!tasks_.empty() && tasks_.begin()->first <= limit) {
            auto node = tasks_.extract(tasks_.begin());
            now_ = std::max(now_, node.key());
            node.mapped().run();
            continue;
        }
        break;
    }
    now_ = std::max(now_, limit);
}

void FakeDesktop::sleep(int ms) { runUntil(now_ + std::max(ms, 0), false); }

void FakeDesktop::processMessages() {
    ++pumpCount_;
    runUntil(now_, true);
    std::vector<std::function<void()>> due;
    for (auto it = inputs_.begin(); it != inputs_.end();) {
        if (it->notBeforeMs <= now_) {
            due.push_back(std::move(it->run));
            it = inputs_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& input : due) input();
    runPumpHooks();
    runUntil(now_, true);
}

}  // namespace desk
