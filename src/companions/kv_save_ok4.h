// KvSaveOK4: the Save-dialog companion.  Dravex posts it one output base path per file; it finds
// AutoCAD's Save dialog, pastes the name into the file-name field, presses "保存(&S)" and answers
// Dravex "success" or "failure".  It tells KvSaveOK4sub the handle of every dialog it fills, so
// that the confirmer answers the overwrite question that may follow.
//
// The Windows shell creates the hidden window (CompanionWindow), calls start() and passes every
// message taken from the queue, in the main loop and in processMessages(), to hookMessage() before
// dispatching it.  A search loop runs inside hookMessage() and processes pending messages once per
// try, so a request arriving meanwhile is handled there, nested.
#pragma once

#include "companions/companion_window.h"
#include "companions/protocol.h"
#include "desk/desktop.h"

#include <cstdint>
#include <string>
#include <vector>

namespace companions {

class KvSaveOK4 {
public:
    // Tries of one request, and the pauses of a try and of a fill attempt (milliseconds).
    static constexpr int kTries = 100;
    static constexpr int kTryPauseMs = 50;
    static constexpr int kAttemptPauseMs = 1000;
    static constexpr int kStepPauseMs = 200;
    static constexpr int kButtonHoldMs = 500;
    // A window that does not answer its title within this time is passed over: a hung program
    // elsewhere on the desktop must not stop the search.
    static constexpr int kTitleTimeoutMs = 1000;
    // The longest try while every window answers: it finds a dialog with a file-name field, pastes
    // the name and presses the button (the pauses of the try, the attempt and its seven steps).
    static constexpr int kLongestTryMs = 2 * kTryPauseMs + kAttemptPauseMs + 7 * kStepPauseMs + kButtonHoldMs;
    // The longest request while every window answers: every try acts on a dialog that stays, then
    // the "failure" reply may wait the whole answer bound for Dravex to take it.
    static constexpr int kLongestRequestMs = kTries * kLongestTryMs + kCompanionAnswerBoundMs;

    KvSaveOK4(desk::Desktop& desk, CompanionWindow& window) : desk_(desk), window_(window) {}

    // Program start.  `arguments`: the command-line arguments after the program name; the first
    // is Dravex's main window handle in decimal (anything else counts as no handle).  Starts
    // KvSaveOK4sub from the program folder.
    void start(const std::vector<std::string>& arguments);

    // The hook on the message queue: takes the "KvDravex" atom message (true: do not dispatch it)
    // and handles the request it carries.
    bool hookMessage(unsigned msg, std::uintptr_t wParam);

    desk::Hwnd mainWindow() const { return mainWindow_; }
    desk::Hwnd confirmer() const { return confirmer_; }
    const std::string& currentName() const { return currentName_; }
    bool finishing() const { return finish_; }

private:
    void handleRequest();
    // True when the Save dialog acted on has gone; false after every try, or when "finish" came.
    bool searchLoop();
    bool fillAttempt();
    desk::Hwnd findSaveDialog();
    desk::Hwnd findNameField(desk::Hwnd dialog);
    void status(const std::string& text) { window_.setLabel(Label::Status, text); }

    desk::Desktop& desk_;
    CompanionWindow& window_;
    unsigned message_ = 0;
    desk::Hwnd mainWindow_ = desk::kNullWindow;
    desk::Hwnd confirmer_ = desk::kNullWindow;
    std::string currentName_;
    bool finish_ = false;
};

}  // namespace companions
