// The conformance peer under Wine: desk_peer.exe, started beside the test program, in a process
// of its own.  The program under test is this process with a Win32Desktop.
#pragma once

#include "peer.h"
#include "peer_protocol.h"

#include "desk/win32/win32_desktop.h"

namespace desktest {

class WinePeer : public Peer {
public:
    WinePeer();
    ~WinePeer() override;

    desk::Desktop& desktop() override { return d_; }

    Hwnd createWindow(const std::string& className, const std::string& title, Hwnd owner, bool popup) override;
    Hwnd createChild(Hwnd parent, const std::string& className, const std::string& text, int id) override;
    void destroyWindow(Hwnd w) override;
    void hang(Hwnd w, int ms) override;
    void setCopyDataAnswer(Hwnd w, std::intptr_t answer) override;
    ReceivedCopyData lastCopyData(Hwnd w) override;
    std::string lastAtomText(Hwnd w) override;
    int clicks(Hwnd w, int id) override;
    std::uintptr_t lastCommand(Hwnd w) override;
    desk::Atom addAtom(const std::string& name) override;
    void deleteAtom(desk::Atom atom) override;
    bool atomExists(const std::string& name) override;
    unsigned registerMessage(const std::string& name) override;
    void setClipboardUnicode(const std::string& text) override;
    void setClipboardCp932(const std::string& bytes) override;
    std::string clipboardUnicode() override;
    std::string clipboardCp932() override;
    std::string unique() override { return token_; }

private:
    LRESULT call(protocol::Command command, const std::string& payload);
    std::string callText(protocol::Command command, const std::string& payload);

    desk::Win32Desktop d_;
    std::string token_;
    HWND reply_ = nullptr;
    HWND control_ = nullptr;
};

}  // namespace desktest
