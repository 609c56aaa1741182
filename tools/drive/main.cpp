// drive.exe: works the windows of running programs from the command line, for Wine tests and the
// demo.  One command per call; the exit code tells the outcome (0 done, 1 not found or timed out,
// 2 bad command line).  Texts are UTF-8 on stdout.
//
//   drive wait-window TITLE [MS]          wait until a visible window with this title shows
//   drive wait-gone TITLE [MS]            wait until it is gone
//   drive click WINDOW CONTROL            press a button (posted: returns at once)
//   drive check WINDOW CONTROL [on|off]   set a check box (clicking it when it differs)
//   drive select WINDOW CONTROL TEXT      pick a combo box entry
//   drive set-text WINDOW CONTROL TEXT    replace a control's text (an edit)
//   drive text WINDOW [CONTROL]           print the window's or the control's text
//   drive state WINDOW CONTROL            print "visible|hidden enabled|disabled checked|unchecked"
//   drive read-message [MS] [CAPTION]     wait for a message box and print its text
//   drive message-caption [MS]            wait for a message box and print its caption
//   drive wait-message TEXT [MS]          wait for a message box with this text
//   drive answer BUTTON [MS] [CAPTION]    wait for a message box and press its button
//   drive close WINDOW                    ask the window to close (WM_CLOSE)
//   drive menu WINDOW ID                  choose the menu command with this id (posted)
//   drive rect WINDOW                     print "left top width height" of the window
//   drive list [WINDOW]                   list the visible windows, or the window's controls
//   drive rows WINDOW CONTROL             print a list view's rows, cells separated by a tab
//   drive select-row WINDOW CONTROL N     select row N (from 0) of a list view
//
// WINDOW is a top-level window's title, CONTROL a caption or "#id"; "~text" matches any text that
// contains it; "&" marks and a trailing "(&Y)" are ignored.  MS: time-out, 10000 unless given.
#include "drive.h"

#include "desk/win32/wide.h"

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultTimeoutMs = 10000;
constexpr int kDone = 0;
constexpr int kNotFound = 1;
constexpr int kUsage = 2;

void out(const std::string& text) {
    std::string line = text + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

void err(const std::string& text) {
    std::string line = "drive: " + text + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

int timeoutArg(const std::vector<std::string>& a, std::size_t i) {
    return a.size() > i ? std::atoi(a[i].c_str()) : kDefaultTimeoutMs;
}

HWND windowArg(const std::string& title) {
    HWND w = drive::findWindow(title);
    if (!w) err("no window \"" + title + "\"");
    return w;
}

HWND controlArg(const std::string& title, const std::string& caption) {
    HWND w = windowArg(title);
    if (!w) return nullptr;
    HWND c = drive::findControl(w, caption);
    if (!c) err("no control \"" + caption + "\" in \"" + title + "\"");
    return c;
}

int run(const std::vector<std::string>& a) {
    if (a.empty()) return kUsage;
    const std::string& cmd = a[0];
    auto need = [&](std::size_t n) { return a.size() >= n + 1; };

    if (cmd == "wait-window" && need(1)) {
        if (drive::waitWindow(a[1], timeoutArg(a, 2))) return kDone;
        err("timed out waiting for \"" + a[1] + "\"");
        return kNotFound;
    }
    if (cmd == "wait-gone" && need(1)) return drive::waitGone(a[1], timeoutArg(a, 2)) ? kDone : kNotFound;
    if (cmd == "click" && need(2)) {
        HWND c = controlArg(a[1], a[2]);
        return c && drive::click(c) ? kDone : kNotFound;
    }
    if (cmd == "check" && need(2)) {
        HWND c = controlArg(a[1], a[2]);
        bool on = a.size() < 4 || a[3] != "off";
        return c && drive::setCheck(c, on) ? kDone : kNotFound;
    }
    if (cmd == "select" && need(3)) {
        HWND c = controlArg(a[1], a[2]);
        return c && drive::selectComboText(c, a[3]) ? kDone : kNotFound;
    }
    if (cmd == "set-text" && need(3)) {
        HWND c = controlArg(a[1], a[2]);
        if (!c) return kNotFound;
        std::wstring wide = desk::toWide(a[3]);
        SendMessageW(c, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
        return kDone;
    }
    if (cmd == "text" && need(1)) {
        HWND w = a.size() > 2 ? controlArg(a[1], a[2]) : windowArg(a[1]);
        if (!w) return kNotFound;
        out(drive::textOf(w));
        return kDone;
    }
    if (cmd == "state" && need(2)) {
        HWND c = controlArg(a[1], a[2]);
        if (!c) return kNotFound;
        out(std::string(IsWindowVisible(c) ? "visible" : "hidden") + (IsWindowEnabled(c) ? " enabled" : " disabled") +
            (drive::isChecked(c) ? " checked" : " unchecked"));
        return kDone;
    }
    if (cmd == "read-message" || cmd == "message-caption") {
        drive::MessageBoxInfo m = drive::waitMessage(timeoutArg(a, 1), a.size() > 2 ? a[2] : "");
        if (!m.window) {
            err("no message box");
            return kNotFound;
        }
        out(cmd == "read-message" ? m.text : m.caption);
        return kDone;
    }
    if (cmd == "wait-message" && need(1)) {
        for (DWORD start = GetTickCount();;) {
            for (const drive::MessageBoxInfo& m : drive::messageBoxes())
                if (drive::nameMatches(m.text, a[1])) return kDone;
            if (static_cast<int>(GetTickCount() - start) >= timeoutArg(a, 2)) break;
            Sleep(50);
        }
        err("timed out waiting for the message \"" + a[1] + "\"");
        return kNotFound;
    }
    if (cmd == "answer" && need(1)) {
        drive::MessageBoxInfo m = drive::waitMessage(timeoutArg(a, 2), a.size() > 3 ? a[3] : "");
        if (!m.window) {
            err("no message box");
            return kNotFound;
        }
        if (drive::answer(m.window, a[1])) return kDone;
        err("the message box has no button \"" + a[1] + "\"");
        return kNotFound;
    }
    if (cmd == "menu" && need(2)) {
        HWND w = windowArg(a[1]);
        return w && PostMessageW(w, WM_COMMAND, MAKEWPARAM(std::atoi(a[2].c_str()), 0), 0) ? kDone
                                                                                           : kNotFound;
    }
    if (cmd == "close" && need(1)) {
        HWND w = windowArg(a[1]);
        return w && PostMessageW(w, WM_CLOSE, 0, 0) ? kDone : kNotFound;
    }
    if (cmd == "rect" && need(1)) {
        HWND w = windowArg(a[1]);
        RECT r{};
        if (!w || !GetWindowRect(w, &r)) return kNotFound;
        out(std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + " " +
            std::to_string(r.bottom - r.top));
        return kDone;
    }
    if (cmd == "rows" && need(2)) {
        HWND c = controlArg(a[1], a[2]);
        if (!c) return kNotFound;
        for (const std::vector<std::string>& row : drive::listViewRows(c)) {
            std::string line;
            for (std::size_t i = 0; i < row.size(); ++i) line += (i ? "\t" : "") + row[i];
            out(line);
        }
        return kDone;
    }
    if (cmd == "select-row" && need(3)) {
        HWND c = controlArg(a[1], a[2]);
        return c && drive::selectListViewRow(c, std::atoi(a[3].c_str())) ? kDone : kNotFound;
    }
    if (cmd == "list") {
        if (a.size() > 1) {
            HWND w = windowArg(a[1]);
            if (!w) return kNotFound;
            out(drive::describeChildren(w));
            return kDone;
        }
        for (HWND w : drive::findWindows("~")) out(drive::classOf(w) + " \"" + drive::textOf(w) + "\"");
        return kDone;
    }
    return kUsage;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(desk::fromWide(argv[i]));
    int rc = run(args);
    if (rc == kUsage) err("bad command line; see the head of tools/drive/main.cpp");
    return rc;
}
