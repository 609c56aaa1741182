// The conformance peer simulated inside a FakeDesktop: its windows belong to another process and
// behave as desk_peer.exe's do under Wine.
#pragma once

#include "peer.h"

#include "base/cp932.h"
#include "desk/fake/fake_desktop.h"

#include <map>
#include <utility>

namespace desktest {

class FakePeer : public Peer {
public:
    static constexpr std::uint32_t kPeerProcess = 2;

    desk::Desktop& desktop() override { return d_; }
    desk::FakeDesktop& fake() { return d_; }

    Hwnd createWindow(const std::string& className, const std::string& title, Hwnd owner, bool popup) override {
        desk::WindowSpec s;
        s.className = className;
        s.text = title;
        s.owner = owner;
        s.popup = popup;
        s.processId = kPeerProcess;
        Hwnd w = d_.createWindow(s);
        d_.setBehavior(w, behavior(w));
        return w;
    }

    Hwnd createChild(Hwnd parent, const std::string& className, const std::string& text, int id) override {
        desk::WindowSpec s;
        s.className = className;
        s.text = text;
        s.parent = parent;
        s.processId = kPeerProcess;
        s.controlId = id;
        Hwnd w = d_.createWindow(s);
        if (className != "Button" && className != "Edit") d_.setBehavior(w, behavior(w));
        return w;
    }

    void destroyWindow(Hwnd w) override { d_.destroyWindow(w); }

    void hang(Hwnd w, int ms) override {
        d_.setHung(w, true);
        d_.scheduleAfter(ms, [this, w] {
            if (d_.isWindow(w)) d_.setHung(w, false);
        });
    }

    void setCopyDataAnswer(Hwnd w, std::intptr_t answer) override { state_[w].answer = answer; }
    ReceivedCopyData lastCopyData(Hwnd w) override { return state_[w].copyData; }
    std::string lastAtomText(Hwnd w) override { return state_[w].atomText; }
    int clicks(Hwnd w, int id) override { return state_[w].clicks[id]; }
    std::uintptr_t lastCommand(Hwnd w) override { return state_[w].command; }

    desk::Atom addAtom(const std::string& name) override { return d_.addAtom(name); }
    void deleteAtom(desk::Atom atom) override { d_.deleteAtom(atom); }
    bool atomExists(const std::string& name) override { return d_.findAtom(name) != 0; }
    unsigned registerMessage(const std::string& name) override { return d_.registerMessage(name); }

    void setClipboardUnicode(const std::string& text) override { d_.setClipboardText(text); }
    void setClipboardCp932(const std::string& bytes) override { d_.setClipboardCp932(bytes); }
    std::string clipboardUnicode() override { return d_.clipboardText(); }
    std::string clipboardCp932() override { return base::toCp932(d_.clipboardText()); }

    std::string unique() override { return "fake"; }

private:
    struct State {
        std::intptr_t answer = 0;
        ReceivedCopyData copyData;
        std::string atomText;
        std::map<int, int> clicks;
        std::uintptr_t command = 0;
    };

    desk::WindowBehavior behavior(Hwnd w) {
        desk::WindowBehavior b;
        b.onCopyData = [this, w](const desk::CopyData& c) {
            state_[w].copyData = ReceivedCopyData{true, c.from, c.dwData, c.bytes};
            return state_[w].answer;
        };
        b.onCommand = [this, w](std::uintptr_t wParam, std::intptr_t lParam) {
            if (lParam != 0) {
                if ((wParam >> 16) == desk::kBnClicked) ++state_[w].clicks[static_cast<int>(wParam & 0xFFFF)];
                return;
            }
            state_[w].command = wParam;
            if ((wParam & 0xFFFF) == kCopyTitleCommand) d_.setClipboardText(d_.text(w));
        };
        unsigned atomMessage = d_.registerMessage(kAtomMessageName);
        b.onMessage = [this, w, atomMessage](unsigned msg, std::uintptr_t wParam, std::intptr_t,
                                             bool) -> std::optional<std::intptr_t> {
            if (msg != atomMessage) return std::nullopt;
            auto atom = static_cast<desk::Atom>(wParam & 0xFFFF);
            state_[w].atomText = d_.atomName(atom);
            d_.deleteAtom(atom);
            return 0;
        };
        return b;
    }

    desk::FakeDesktop d_;
    std::map<Hwnd, State> state_;
};

}  // namespace desktest
