// The UI port for message boxes: logic asks its questions through this interface; the window layer
// shows a real message box (desk/win32), tests script the answers (desk/fake).
#pragma once

#include "desk/desktop.h"

#include <string>

namespace desk {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

class MessageBoxUi {
public:
    virtual ~MessageBoxUi() = default;
    // A modal message box owned by `owner` (may be null).  Closing the box with its close box or
    // Esc answers Cancel where there is a Cancel button, otherwise OK (or No for Yes/No).
    virtual Answer show(Hwnd owner, const std::string& caption, const std::string& text, Buttons buttons) = 0;
};

// True when `answer` is one of the buttons of `buttons`.
bool offers(Buttons buttons, Answer answer);

}  // namespace desk
