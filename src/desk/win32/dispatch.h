// The one dispatcher of Windows event handlers: every window procedure, dialog procedure and
// callback runs its handler through guarded(), so that no exception crosses a Win32 callback.  An
// error ends the handler and is shown in a message box captioned with the application title.
#pragma once

#include "desk/guarded.h"

#include <windows.h>

#include <string>
#include <type_traits>
#include <utility>

namespace desk {

// "Dravex" unless set otherwise at program start.
void setApplicationTitle(const std::string& title);
const std::string& applicationTitle();

// The message boxes that show errors; null restores the real ones (MessageBoxW).  For tests.
void setErrorMessageBoxUi(MessageBoxUi* ui);
MessageBoxUi& errorMessageBoxUi();

// Runs f(); true when it ended normally.
template <class F>
bool runGuarded(HWND owner, F&& f) noexcept {
    return runGuarded(errorMessageBoxUi(), reinterpret_cast<Hwnd>(owner), applicationTitle(), std::forward<F>(f));
}

// Runs a message handler: its result (0 for a handler without one), or `onError` when it threw.
template <class F>
LRESULT guarded(HWND owner, F&& f, LRESULT onError = 0) noexcept {
    if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
        return runGuarded(owner, std::forward<F>(f)) ? 0 : onError;
    } else {
        LRESULT result = onError;
        runGuarded(owner, [&] { result = static_cast<LRESULT>(f()); });
        return result;
    }
}

}  // namespace desk
