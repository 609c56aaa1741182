// The companions' side of the tests: FakeDesktop runs the companion under test as its own process;
// Dravex's main window, AutoCAD's dialogs and the other companion are simulated windows of other
// processes.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "companions/companion_window.h"
#include "companions/protocol.h"
#include "desk/fake/fake_desktop.h"

namespace companions::test {

using desk::Hwnd;
using desk::kNullWindow;

inline constexpr std::uint32_t kDravexProcess = 0x100;
inline constexpr std::uint32_t kAcadProcess = 0xACAD;
inline constexpr const char* kSaveTitle = "名前を付けて保存";

// The companion's hidden window: its labels as they changed, and whether it was closed.
class RecordingWindow : public CompanionWindow {
public:
    explicit RecordingWindow(desk::FakeDesktop& desk) : desk_(desk) {}
    void setLabel(Label label, const std::string& text) override {
        labels[label] = text;
        history[label].push_back(text);
    }
    void close() override {
        closed = true;
        if (hwnd != kNullWindow) desk_.destroyWindow(hwnd);
    }
    // The tries' statuses "Finding N", in order.
    std::vector<std::string> findings() const {
        std::vector<std::string> out;
        auto it = history.find(Label::Status);
        if (it != history.end())
            for (const std::string& s : it->second)
                if (s.starts_with(kStatusFinding)) out.push_back(s);
        return out;
    }

    Hwnd hwnd = kNullWindow;
    bool closed = false;
    std::map<Label, std::string> labels;
    std::map<Label, std::vector<std::string>> history;

private:
    desk::FakeDesktop& desk_;
};

// A window of another process that receives atom messages as a companion does: reads and deletes
// the atom, and records the text.
inline Hwnd makeAtomReceiver(desk::FakeDesktop& desk, const std::string& title, const std::string& messageName,
                             std::uint32_t process, std::vector<std::string>& received) {
    unsigned msg = desk.registerMessage(messageName);
    Hwnd w = desk.createWindow({.className = "TForm", .text = title, .popup = false, .processId = process,
                                .visible = false});
    desk.setBehavior(w, {.onMessage = [&desk, &received, msg](unsigned m, std::uintptr_t wParam, std::intptr_t,
                                                              bool) -> std::optional<std::intptr_t> {
                             if (m != msg) return std::nullopt;
                             received.push_back(ReceiveAtomText(desk, wParam));
                             return 0;
                         }});
    return w;
}

// A Save dialog or overwrite question made by hand: a top-level "#32770" with an optional
// file-name "Edit" (plain or inside a "ComboBox") and buttons.
struct HandDialog {
    Hwnd window = kNullWindow;
    Hwnd field = kNullWindow;
    std::map<std::string, Hwnd> buttons;
};

enum class Field { None, Plain, InCombo };

inline HandDialog makeDialog(desk::FakeDesktop& desk, const std::string& title, Field field,
                             const std::vector<std::string>& buttons, Hwnd owner = kNullWindow,
                             std::uint32_t process = kAcadProcess) {
    HandDialog d;
    d.window = desk.createWindow({.className = "#32770", .text = title, .owner = owner, .processId = process});
    desk.createWindow({.className = "Static", .text = "ファイル名:", .parent = d.window, .processId = process});
    if (field == Field::Plain) {
        d.field = desk.createWindow({.className = "Edit", .text = "Drawing1-Model.pdf", .parent = d.window,
                                     .processId = process});
    } else if (field == Field::InCombo) {
        Hwnd combo = desk.createWindow({.className = "ComboBox", .parent = d.window, .processId = process});
        d.field = desk.createWindow({.className = "Edit", .text = "Drawing1-Model.pdf", .parent = combo,
                                     .processId = process});
    }
    for (const std::string& caption : buttons)
        d.buttons[caption] =
            desk.createWindow({.className = "Button", .text = caption, .parent = d.window, .processId = process});
    return d;
}

inline int countClicks(const desk::FakeDesktop& desk, Hwnd button) {
    int n = 0;
    for (const desk::LoggedMessage& m : desk.messageLog())
        if (m.to == button && m.msg == desk::kWmLButtonUp) ++n;
    return n;
}

}  // namespace companions::test
