// Runs an event handler so that no exception leaves it: an error ends the handler and is shown to
// the user in a message box with its text, and the program goes on.  The window layer wraps every
// Win32 callback in this (desk/win32/dispatch.h).
#pragma once

#include "desk/message_box.h"

#include <string>
#include <utility>

namespace desk {

// Shown for an exception that carries no text of its own.
inline constexpr const char* kUnexpectedErrorText = "予期しないエラーが発生しました。";
inline constexpr const char* kOutOfMemoryText = "メモリが不足しています。";

// The user-facing text of the exception being handled; call it inside a catch block.  base::Error
// gives its text; other standard exceptions their what() (taken as CP932 when it is not UTF-8, as
// the C library's messages are on Windows).
std::string currentErrorText();

// Shows the exception being handled in an OK box; never throws.  Call it inside a catch block.
void reportCurrentError(MessageBoxUi& ui, Hwnd owner, const std::string& caption) noexcept;

// Runs f(); true when it ended normally, false when it threw (the error has been shown).
template <class F>
bool runGuarded(MessageBoxUi& ui, Hwnd owner, const std::string& caption, F&& f) noexcept {
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        reportCurrentError(ui, owner, caption);
        return false;
    }
}

}  // namespace desk
