#include "wine_peer.h"

#include "desk/win32/wide.h"

#include <stdexcept>

namespace desktest {

namespace {

std::string g_reply;

LRESULT CALLBACK replyProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COPYDATA) {
        const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        g_reply = cds->cbData ? std::string(static_cast<const char*>(cds->lpData), cds->cbData) : std::string();
        return 1;
    }
    return DefWindowProcW(w, msg, wParam, lParam);
}

std::string dec(std::uintptr_t v) { return std::to_string(v); }

}  // namespace

WinePeer::WinePeer() : token_(std::to_string(GetCurrentProcessId())) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = replyProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"DeskPeerReply";
    RegisterClassExW(&wc);
    reply_ = CreateWindowExW(0, L"DeskPeerReply", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);

    std::string exe = desk::fromWide((d_.programFolder() / L"desk_peer.exe").wstring());
    auto started = d_.startProcess("\"" + exe + "\" " + token_, false);
    if (!started.started) throw std::runtime_error("desk_peer.exe does not start: " + exe);
    for (int i = 0; i < 200 && d_.waitForInputIdle(started.processId, 50) == desk::InputIdle::TimedOut; ++i) {
    }
    for (int i = 0; i < 500 && !control_; ++i) {
        control_ = desk::toHwnd(d_.findWindow(protocol::kControlClass, protocol::kControlTitle + token_));
        if (!control_) d_.sleep(10);
    }
    if (!control_) throw std::runtime_error("desk_peer.exe shows no control window");
}

WinePeer::~WinePeer() {
    if (control_) {
        COPYDATASTRUCT cds{};
        cds.dwData = protocol::kQuit;
        DWORD_PTR result = 0;
        SendMessageTimeoutW(control_, WM_COPYDATA, reinterpret_cast<WPARAM>(reply_), reinterpret_cast<LPARAM>(&cds),
                            SMTO_NORMAL, 5000, &result);
    }
    if (reply_) DestroyWindow(reply_);
}

LRESULT WinePeer::call(protocol::Command command, const std::string& payload) {
    std::string copy = payload;
    COPYDATASTRUCT cds{};
    cds.dwData = command;
    cds.cbData = static_cast<DWORD>(copy.size());
    cds.lpData = copy.empty() ? nullptr : copy.data();
    return SendMessageW(control_, WM_COPYDATA, reinterpret_cast<WPARAM>(reply_), reinterpret_cast<LPARAM>(&cds));
}

std::string WinePeer::callText(protocol::Command command, const std::string& payload) {
    g_reply = "(no reply)";
    call(command, payload);
    return g_reply;
}

Hwnd WinePeer::createWindow(const std::string& className, const std::string& title, Hwnd owner, bool popup) {
    return static_cast<Hwnd>(call(protocol::kCreateWindow, protocol::join({className, title, dec(owner), popup ? "1" : "0"})));
}

Hwnd WinePeer::createChild(Hwnd parent, const std::string& className, const std::string& text, int id) {
    return static_cast<Hwnd>(call(protocol::kCreateChild, protocol::join({dec(parent), className, text, std::to_string(id)})));
}

void WinePeer::destroyWindow(Hwnd w) { call(protocol::kDestroy, dec(w)); }

void WinePeer::hang(Hwnd w, int ms) { call(protocol::kHang, protocol::join({dec(w), std::to_string(ms)})); }

void WinePeer::setCopyDataAnswer(Hwnd w, std::intptr_t answer) {
    call(protocol::kSetCopyDataAnswer, protocol::join({dec(w), std::to_string(answer)}));
}

ReceivedCopyData WinePeer::lastCopyData(Hwnd w) {
    auto f = protocol::split(callText(protocol::kLastCopyData, dec(w)), 4);
    if (f.size() != 4) return {};
    return ReceivedCopyData{f[0] == "1", static_cast<Hwnd>(std::stoull(f[1])), static_cast<std::uintptr_t>(std::stoull(f[2])),
                            f[3]};
}

std::string WinePeer::lastAtomText(Hwnd w) { return callText(protocol::kLastAtomText, dec(w)); }

int WinePeer::clicks(Hwnd w, int id) {
    return static_cast<int>(call(protocol::kClicks, protocol::join({dec(w), std::to_string(id)})));
}

std::uintptr_t WinePeer::lastCommand(Hwnd w) { return static_cast<std::uintptr_t>(call(protocol::kLastCommand, dec(w))); }

desk::Atom WinePeer::addAtom(const std::string& name) { return static_cast<desk::Atom>(call(protocol::kAddAtom, name)); }

void WinePeer::deleteAtom(desk::Atom atom) { call(protocol::kDeleteAtom, std::to_string(atom)); }

bool WinePeer::atomExists(const std::string& name) { return call(protocol::kFindAtom, name) != 0; }

unsigned WinePeer::registerMessage(const std::string& name) {
    return static_cast<unsigned>(call(protocol::kRegisterMessage, name));
}

void WinePeer::setClipboardUnicode(const std::string& text) { call(protocol::kClipSetUnicode, text); }
void WinePeer::setClipboardCp932(const std::string& bytes) { call(protocol::kClipSetCp932, bytes); }
std::string WinePeer::clipboardUnicode() { return callText(protocol::kClipGetUnicode, ""); }
std::string WinePeer::clipboardCp932() { return callText(protocol::kClipGetCp932, ""); }

}  // namespace desktest
