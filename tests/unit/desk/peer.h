// The other side of the Desktop conformance tests: a program with windows of its own, in another
// process.  FakePeer simulates it inside a FakeDesktop; under Wine, WinePeer drives desk_peer.exe.
#pragma once

#include "desk/desktop.h"

#include <cstdint>
#include <string>

namespace desktest {

using desk::Hwnd;

// The registered message by which the peer's windows receive atom messages.
inline constexpr const char* kAtomMessageName = "DeskPeerAtomMessage";
// The menu command on which a peer window puts its title on the clipboard (Unicode and CP932),
// as AutoCAD's text window does with its history.
inline constexpr unsigned kCopyTitleCommand = 32781;

struct ReceivedCopyData {
    bool received = false;
    Hwnd from = desk::kNullWindow;
    std::uintptr_t dwData = 0;
    std::string bytes;
};

class Peer {
public:
    virtual ~Peer() = default;

    // The desktop of the program under test.
    virtual desk::Desktop& desktop() = 0;

    // A top-level window of a class of the peer's own; with an owner, a pop-up (dialog) or an
    // overlapped owned window.  It stays hidden: Wine without a window manager restacks shown
    // windows at its own pace, which would make the z-order checks a matter of luck.
    virtual Hwnd createWindow(const std::string& className, const std::string& title,
                              Hwnd owner = desk::kNullWindow, bool popup = true) = 0;
    // A child window: "Button" and "Edit" are the system's controls, other classes the peer's own.
    virtual Hwnd createChild(Hwnd parent, const std::string& className, const std::string& text, int id) = 0;
    virtual void destroyWindow(Hwnd w) = 0;
    // The window answers nothing for `ms` milliseconds from the next message it gets.
    virtual void hang(Hwnd w, int ms) = 0;

    virtual void setCopyDataAnswer(Hwnd w, std::intptr_t answer) = 0;
    virtual ReceivedCopyData lastCopyData(Hwnd w) = 0;
    // The text of the last atom message the window received; the peer read and deleted the atom.
    virtual std::string lastAtomText(Hwnd w) = 0;
    // BN_CLICKED notifications the window received from its button `id`.
    virtual int clicks(Hwnd w, int id) = 0;
    // wParam of the last menu command (WM_COMMAND not from a control) the window received.
    virtual std::uintptr_t lastCommand(Hwnd w) = 0;

    virtual desk::Atom addAtom(const std::string& name) = 0;
    virtual void deleteAtom(desk::Atom atom) = 0;
    virtual bool atomExists(const std::string& name) = 0;
    virtual unsigned registerMessage(const std::string& name) = 0;

    virtual void setClipboardUnicode(const std::string& text) = 0;
    // Only CF_TEXT, with these bytes (a zero is added).
    virtual void setClipboardCp932(const std::string& bytes) = 0;
    virtual std::string clipboardUnicode() = 0;
    virtual std::string clipboardCp932() = 0;

    // A text unique to this test run, for names shared by the whole system (atoms, titles).
    virtual std::string unique() = 0;
};

}  // namespace desktest
