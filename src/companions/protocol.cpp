#include "companions/protocol.h"

#include "base/utf8.h"

#include <limits>

namespace companions {

namespace {

constexpr int kIdleRoundMs = 50;
constexpr int kAfterIdleMs = 500;
constexpr int kAfterReplyMs = 30;

// Length in UTF-16 units, as the atom table counts characters.
std::size_t utf16Length(const std::string& s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) n += base::decodeUtf8(s, i) > 0xFFFF ? 2 : 1;
    return n;
}

}  // namespace

desk::Hwnd StartAndFindWindow(desk::Desktop& desk, const std::string& program,
                              const std::optional<std::string>& argument, const std::string& title) {
    std::string line = "\"" + program + ".exe\"";
    if (argument) line += " " + *argument;
    desk::Desktop::StartResult started = desk.startProcess(line, false);
    if (!started.started) return desk::kNullWindow;
    while (desk.waitForInputIdle(started.processId, kIdleRoundMs) == desk::InputIdle::TimedOut)
        desk.processMessages();
    desk.sleep(kAfterIdleMs);
    return desk.findWindow("", title);
}

bool PostAtomMessage(desk::Desktop& desk, desk::Hwnd window, const std::string& name, const std::string& text) {
    // A post to the null window would land in our own queue and leave the atom behind.
    if (window == desk::kNullWindow || !fitsInAtom(text) || name.empty()) return false;
    unsigned msg = desk.registerMessage(name);
    if (msg == 0) return false;
    desk::Atom atom = desk.addAtom(text);
    if (atom == 0) return false;
    if (desk.postMessage(window, msg, atom, 0)) return true;
    desk.deleteAtom(atom);
    return false;
}

std::string ReceiveAtomText(desk::Desktop& desk, std::uintptr_t wParam) {
    desk::Atom atom = static_cast<desk::Atom>(wParam & 0xFFFF);
    std::string text = desk.atomName(atom);
    desk.deleteAtom(atom);
    return text;
}

void SendReplyText(desk::Desktop& desk, desk::Hwnd window, const std::string& text) {
    if (text.empty()) return;
    std::string record = text.substr(0, kMaxReplyText);
    record.push_back('\0');
    desk.sendCopyData(window, desk::kNullWindow, kReplyDataId, record);
    desk.sleep(kAfterReplyMs);
}

bool fitsInAtom(const std::string& text) { return !text.empty() && utf16Length(text) <= kMaxAtomText; }

std::string handleText(desk::Hwnd w) { return std::to_string(w); }

std::optional<desk::Hwnd> parseHandle(const std::string& text) {
    std::string digits = base::trim(text);
    if (digits.empty()) return std::nullopt;
    desk::Hwnd value = 0;
    constexpr desk::Hwnd kMax = std::numeric_limits<desk::Hwnd>::max();
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        desk::Hwnd digit = static_cast<desk::Hwnd>(c - '0');
        if (value > (kMax - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::string replyText(const std::string& bytes) {
    std::string text = bytes.substr(0, bytes.find('\0'));
    if (text.size() > kMaxReplyText) text.resize(kMaxReplyText);
    return text;
}

bool hasSaveDialogWords(const std::string& title) {
    return base::containsText(title, "名前") && base::containsText(title, "保存");
}

}  // namespace companions
