// A Dravex program folder (with a blank in its path) holding the shipped button set, a "plot.ini"
// with two papers and the sample drawings; a FakeDesktop on a virtual clock with scripted message
// boxes, re-acquire dialog and scale dialogs, the simulated progress window, the fake main window
// view, and a MainLogic on them.  acadsim is added by the tests that need it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "acad/fake/scripted_reacquire_ui.h"
#include "acadsim/fake/fake_acad.h"
#include "base/files.h"
#include "base/profile.h"
#include "desk/fake/fake_desktop.h"
#include "desk/fake/scripted_message_box.h"
#include "fakes.h"
#include "mainwin/main_window.h"
#include "mainwin/texts.h"
#include "plot/fake/fake_plotting_window.h"
#include "plot/fake/scripted_scale_dialogs.h"
#include "store/paperfile.h"

namespace mainwin::test {

namespace fs = std::filesystem;

class MainTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("dv mainwin " + std::string(info->test_suite_name()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "BottonSets");
        fs::create_directories(dir / "dwg");
        fs::create_directories(dir / "acad");
        fs::copy_file(fs::path(DV_BASE_INI), dir / "BottonSets" / "base.ini");
        fs::copy_file(fs::path(DV_ACADSIM_TEMPLATE), dir / "acad" / "Drawing1.dwg");
        for (const auto& entry : fs::directory_iterator(fs::path(DV_SAMPLE_DRAWINGS)))
            if (entry.path().extension() != ".py") fs::copy_file(entry.path(), dir / "dwg" / entry.path().filename());
        store::writePaperDefinitions(base::ProfileFile(dir / "plot.ini"), {"A3=420x297", "A4=297x210"});
        desk.setProgramFolder(dir);
        mainWindow = desk.createWindow({.className = "TMain", .text = "Dravex 2.31", .popup = false,
                                        .behavior = {.onCopyData = [this](const desk::CopyData& d) {
                                            return logic ? logic->OnCopyData(d.bytes) : 0;
                                        }}});
    }
    void TearDown() override {
        logic.reset();
        launcher.reset();
        acad.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    MainPorts ports() {
        MainPorts p;
        p.desk = &desk;
        p.messageBoxes = &boxes;
        p.view = &view;
        p.treeView = &tree;
        p.shell = &shell;
        p.reacquire = &reacquire;
        p.scaleDialogs = &dialogs;
        p.plottingWindows = &windows;
        return p;
    }
    // The program starts: the window is created and shown.
    MainLogic& start() {
        logic = std::make_unique<MainLogic>(ports());
        logic->FormCreate(mainWindow);
        logic->FormShow();
        return *logic;
    }
    void writeSettings(const std::string& key, const std::string& value) {
        base::ProfileFile(dir / "dravex20.ini").writeString("MainWindow", key, value);
    }
    // acadsim that Dravex may start from dir/acad (the AutoCAD path of the settings).
    void acadCanStart() {
        launcher = std::make_unique<acadsim::FakeAcadLauncher>(desk, dir / "acad", acadsim::Settings{});
        writeSettings("AcadExePath", launcher->programPath());
    }
    // An acadsim that runs before Dravex starts: foreign to every worker.
    void acadRunsAlready() { acad = std::make_unique<acadsim::FakeAcad>(desk, dir / "acad", acadsim::Settings{}); }

    std::string sample(const std::string& name) const { return base::pathToUtf8(dir / "dwg" / base::pathFromUtf8(name)); }
    std::vector<std::string> boxTexts() const {
        std::vector<std::string> out;
        for (const auto& b : boxes.shown()) out.push_back(b.text);
        return out;
    }

    desk::FakeDesktop desk;
    desk::ScriptedMessageBoxUi boxes;
    acad::ScriptedReacquireUi reacquire;
    plot::ScriptedScaleDialogs dialogs;
    plot::FakePlottingWindows windows{desk};
    FakeView view;
    FakeTreeView tree;
    FakeShell shell;
    fs::path dir;
    desk::Hwnd mainWindow = desk::kNullWindow;
    std::unique_ptr<acadsim::FakeAcadLauncher> launcher;
    std::unique_ptr<acadsim::FakeAcad> acad;
    std::unique_ptr<MainLogic> logic;
};

}  // namespace mainwin::test
