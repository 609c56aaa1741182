// KvSaveOK4sub: the overwrite confirmer.  KvSaveOK4 tells it the handle of every Save dialog it
// fills; it presses "はい(&Y)" in any other top-level window whose title holds "名前" and "保存"
// (AutoCAD's question whether an existing file may be overwritten), and ends on "finish".
//
// Like KvSaveOK4, the Windows shell passes every message taken from the queue to hookMessage();
// a search loop runs inside it and processes pending messages once per try, so a new handle
// starts a nested loop (the interrupted one then resumes at its own try, excluding the newest
// handle) and "finish" ends every loop at its next test.
#pragma once

#include "companions/companion_window.h"
#include "desk/desktop.h"

#include <cstdint>
#include <string>

namespace companions {

class KvSaveOK4sub {
public:
    static constexpr int kTries = 100;
    static constexpr int kTryPauseMs = 20;
    static constexpr int kAttemptPauseMs = 1000;

    KvSaveOK4sub(desk::Desktop& desk, CompanionWindow& window) : desk_(desk), window_(window) {}

    void start();
    // Takes the "KvSaveOK4Atom" atom message (true: do not dispatch it) and handles it.
    bool hookMessage(unsigned msg, std::uintptr_t wParam);

    desk::Hwnd excludedDialog() const { return excluded_; }
    bool finishing() const { return finish_; }

private:
    void handleRequest();
    bool confirmAttempt();
    desk::Hwnd findQuestion();
    void status(const std::string& text) { window_.setLabel(Label::Status, text); }

    desk::Desktop& desk_;
    CompanionWindow& window_;
    unsigned message_ = 0;
    desk::Hwnd excluded_ = desk::kNullWindow;
    bool finish_ = false;
};

}  // namespace companions
