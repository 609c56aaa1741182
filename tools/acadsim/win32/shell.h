// acadsim.exe's windows around the engine (the make-up is in acadsim/fake/shell_layout.h).
// One Shell per process; everything runs on the main thread, except the main window of the "hung
// main window" fault, which lives on a thread that sleeps after creating it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "acadsim/engine/engine.h"

namespace acadsim::win32 {

std::wstring wide(std::string_view utf8);
std::string utf8(std::wstring_view text);

class Shell {
public:
    Shell(HINSTANCE instance, Engine& engine);
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // Brings the windows in line with the engine and sets the timer for its next event; posts the
    // quit message when the engine has ended, and stops answering when a hang has fallen due.
    void sync();
    // Keyboard navigation of the open dialogs.
    bool dialogMessage(MSG& msg);

    // Window events.
    void tick();
    LRESULT copyData(const COPYDATASTRUCT* data);
    void copyHistory();
    void dialogCommand(HWND dialog, int controlId);
    void layoutFrame();
    void layoutPane();
    void layoutTextWindow();
    void endNow();

    HFONT font() const { return font_; }
    HINSTANCE instance() const { return instance_; }

private:
    struct ShownDialog {
        int id = 0;
        DialogKind kind = DialogKind::QuitQuestion;
        HWND window = nullptr;
        HWND field = nullptr;  // the plain Edit, or the ComboBox that holds it
    };

    void registerClasses();
    void createWindows();
    // The main window with its pane and edits, on the calling thread.
    void createFrame();
    static DWORD WINAPI hungFrameThread(void* shell);
    // The hang faults: the message at hand (if sent) is answered, then this thread (main and text
    // window) stops answering for `ms` milliseconds (0: for good).
    void hangAfterCommand(int ms);
    void updateWindows();
    void setText(HWND w, const std::string& text, bool scrollToEnd = false);
    void scheduleTimer();
    std::int64_t now() const;

    // dialogs.cpp
    void syncDialogs();
    void showDialog(const Dialog& d);
    HWND dialogWindow(DialogKind kind) const;

    HINSTANCE instance_;
    Engine& engine_;
    HFONT font_ = nullptr;
    bool ended_ = false;
    std::uint64_t shownChanges_ = 0;
    std::map<HWND, std::string> shownText_;

    HWND host_ = nullptr;  // message-only: timer
    HWND frame_ = nullptr;
    HWND pane_ = nullptr;
    HWND commandLine_ = nullptr;
    HWND historyBox_ = nullptr;
    HWND textWindow_ = nullptr;
    HWND textHistory_ = nullptr;
    std::vector<ShownDialog> dialogs_;
    HANDLE frameReady_ = nullptr;
};

}  // namespace acadsim::win32
