// A dialog run modally on the test's thread while a helper thread plays the user: the helper waits
// for the dialog's window by its title and works it through its controls.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include "drive.h"

#include <functional>
#include <string>
#include <thread>

namespace winetest {

inline constexpr int kModalUserTimeoutMs = 20000;

// Runs `user` on a helper thread once a window titled `title` shows, while `dialog` runs here.
template <class Dialog>
void withUser(const std::string& title, const std::function<void(HWND)>& user, Dialog dialog) {
    bool seen = false;
    std::thread t([&] {
        HWND w = drive::waitWindow(title, kModalUserTimeoutMs);
        seen = w != nullptr;
        if (w) user(w);
    });
    dialog();
    t.join();
    ASSERT_TRUE(seen) << "no window \"" << title << "\"";
}

}  // namespace winetest
