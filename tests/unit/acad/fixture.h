// A program folder whose path holds a blank, a FakeDesktop on a virtual clock, a scripted
// message box, and helpers for hand-made AutoCAD windows and for what was typed into AutoCAD.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "acad/kv_control.h"
#include "base/cp932.h"
#include "base/files.h"
#include "desk/fake/fake_desktop.h"
#include "desk/fake/scripted_message_box.h"

namespace acad::test {

using desk::Hwnd;
using desk::kNullWindow;

// AutoCAD's windows made by hand, for the cases the stand-in does not show.
struct HandAcad {
    Hwnd main = kNullWindow;
    Hwnd pane = kNullWindow;
    Hwnd commandLine = kNullWindow;
    Hwnd historyBox = kNullWindow;
    Hwnd textWindow = kNullWindow;
    AcadWindows windows() const { return {main, commandLine, historyBox, textWindow}; }
};

struct HandAcadSpec {
    std::string mainTitle = "AutoCAD LT 2004 - [Drawing1.dwg]";
    std::string commandLine = "コマンド: ";
    std::string textTitle = "AutoCAD テキスト ウィンドウ - Drawing1.dwg";
    bool historyBox = true;
    std::uint32_t processId = 0x4000;
};

inline HandAcad makeHandAcad(desk::FakeDesktop& d, const HandAcadSpec& s = {}) {
    HandAcad a;
    a.main = d.createWindow({.className = "AfxFrame", .text = s.mainTitle, .popup = false, .processId = s.processId});
    a.pane = d.createWindow({.className = "AfxPane", .parent = a.main, .processId = s.processId});
    a.commandLine = d.createWindow({.className = "Edit", .text = s.commandLine, .parent = a.pane, .processId = s.processId});
    if (s.historyBox)
        a.historyBox = d.createWindow({.className = "Edit", .text = "", .parent = a.pane, .processId = s.processId});
    a.textWindow = d.createWindow({.className = "AfxText", .text = s.textTitle, .popup = false, .processId = s.processId});
    return a;
}

class AcadTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("dv acad " + std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "dwg");
        std::filesystem::copy_file(std::filesystem::path(DV_ACADSIM_TEMPLATE), dir / "Drawing1.dwg");
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(DV_SAMPLE_DRAWINGS)))
            if (entry.path().extension() != ".py")
                std::filesystem::copy_file(entry.path(), dir / "dwg" / entry.path().filename());
        desk.setProgramFolder(dir);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::string sample(const std::string& name) const { return base::pathToUtf8(dir / "dwg" / base::pathFromUtf8(name)); }

    // Every command string sent with WM_COPYDATA, as UTF-8 without the terminating zero.
    std::vector<std::string> typed() const {
        std::vector<std::string> out;
        for (const desk::LoggedMessage& m : desk.messageLog())
            if (m.msg == desk::kWmCopyData) out.push_back(base::fromCp932(m.data.substr(0, m.data.find('\0'))));
        return out;
    }
    std::vector<desk::LoggedMessage> sent(unsigned msg) const {
        std::vector<desk::LoggedMessage> out;
        for (const desk::LoggedMessage& m : desk.messageLog())
            if (m.msg == msg) out.push_back(m);
        return out;
    }

    desk::FakeDesktop desk;
    desk::ScriptedMessageBoxUi boxes;
    std::filesystem::path dir;
};

}  // namespace acad::test
