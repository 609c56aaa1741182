// The hidden main window of a companion program and its message loop.  The window carries its
// title (the one Dravex and KvSaveOK4 find it by) and caption/value label pairs for diagnosis; it
// is never shown.  Destroying it ends the message loop.
#pragma once

#include "companions/companion_window.h"
#include "desk/win32/win32_desktop.h"

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace companions::win32 {

class HiddenWindow : public CompanionWindow {
public:
    // Creates the window (class `className`, title `title`) with one label pair per entry of
    // `rows`, hidden.  Check hwnd() for failure.
    HiddenWindow(HINSTANCE instance, const std::string& className, const std::string& title,
                 const std::vector<Label>& rows);
    ~HiddenWindow() override;
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

    HWND hwnd() const { return hwnd_; }
    void setLabel(Label label, const std::string& text) override;
    void close() override;

private:
    HWND hwnd_ = nullptr;
    std::map<Label, HWND> values_;
};

// The application-wide hook: sees every message taken from the queue before it is dispatched, in
// the main loop (run()) and in desk.processMessages() alike; a message the hook takes is not
// dispatched.  An error in the hook is shown (desk::runGuarded) and the message goes on.
class MessageHook {
public:
    MessageHook(desk::Win32Desktop& desk, HWND owner, std::function<bool(const MSG&)> hook);
    ~MessageHook();
    MessageHook(const MessageHook&) = delete;
    MessageHook& operator=(const MessageHook&) = delete;

    // The message loop, until WM_QUIT; returns the exit code.
    int run();

private:
    bool take(MSG& msg);

    desk::Win32Desktop& desk_;
    HWND owner_;
    std::function<bool(const MSG&)> hook_;
};

// The command-line arguments after the program name, as UTF-8.
std::vector<std::string> commandLineArguments();

}  // namespace companions::win32
