// A Dravex program folder (with a blank in its path) holding the shipped button set, acadsim running
// in its own folder inside a FakeDesktop, scripted message boxes and scale dialogs, the simulated
// progress window, the main window's reply handler and a simulated KvSaveOK4 — and a Ploter attached
// to that acadsim.  Runs take milliseconds on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "acadsim/fake/fake_acad.h"
#include "base/files.h"
#include "companions/companion_port.h"
#include "companions/fake/fake_companion.h"
#include "desk/fake/fake_desktop.h"
#include "desk/fake/scripted_message_box.h"
#include "plot/fake/fake_plotting_window.h"
#include "plot/fake/scripted_scale_dialogs.h"
#include "plot/ploter.h"
#include "plot/texts.h"

namespace plot::test {

namespace fs = std::filesystem;

inline std::vector<std::string> readLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::string bytes = base::readFileBytes(file).value_or("");
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Typed command strings as the input journal writes them ("\n" as \n, ESC as \e).
inline std::vector<std::string> journaled(const std::vector<std::string>& typed) {
    std::vector<std::string> out;
    for (const std::string& t : typed) out.push_back(acadsim::escapeInput(t));
    return out;
}

class PlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("dv plot " + std::string(info->test_suite_name()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "BottonSets");
        fs::create_directories(dir / "dwg");
        fs::create_directories(dir / "acad");
        fs::copy_file(fs::path(DV_BASE_INI), dir / "BottonSets" / "base.ini");
        fs::copy_file(fs::path(DV_ACADSIM_TEMPLATE), dir / "acad" / "Drawing1.dwg");
        for (const auto& entry : fs::directory_iterator(fs::path(DV_SAMPLE_DRAWINGS)))
            if (entry.path().extension() != ".py")
                fs::copy_file(entry.path(), dir / "dwg" / entry.path().filename());
        desk.setProgramFolder(dir);
    }
    void TearDown() override {
        ploters.clear();
        acad.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // acadsim running (its own folder dir/acad), and a Ploter of button `button` attached to it with
    // the profile of the shipped set.
    Ploter& start(int button = 1, acadsim::Settings settings = {}) {
        ploters.clear();
        acad.reset();
        acad = std::make_unique<acadsim::FakeAcad>(desk, dir / "acad", std::move(settings));
        return addPloter(button);
    }
    Ploter& addPloter(int button) {
        auto p = std::make_unique<Ploter>(desk, boxes, PlotPorts{&dialogs, &windows, &companion, mainWindow},
                                          dir / "dravex20.ini", "Ploter" + std::to_string(button) + "Fleld");
        p->LoadProfile("Base");
        p->SetAcadWindows({acad->mainWindow(), acad->commandLine(), acad->historyBox(), acad->textWindow()});
        ploters.push_back(std::move(p));
        return *ploters.back();
    }

    // The user saves the Save dialogs AutoCAD opens for a PDF or DWF device (`times` of them; -1:
    // every one).
    void userSavesDialogs(int times = -1) {
        // The desk calls a copy of the hook: the count lives outside it.
        auto left = std::make_shared<int>(times);
        desk.addPumpHook([this, left] {
            acadsim::FakeAcad* shown = shownAcad();
            if (!shown || *left == 0) return;
            desk::Hwnd d = shown->dialogWindow(acadsim::DialogKind::SaveAs);
            if (!d) return;
            desk::Hwnd save = desk.findChild(d, desk::kNullWindow, "Button", "保存(&S)");
            if (!save) return;
            desk.clickButton(save);
            if (*left > 0) --*left;
        });
    }

    // The acadsim whose windows the user sees.
    virtual acadsim::FakeAcad* shownAcad() { return acad.get(); }

    std::string sample(const std::string& name) const {
        return base::pathToUtf8(dir / "dwg" / base::pathFromUtf8(name));
    }
    std::string tmpDrawing() const { return base::pathToUtf8(dir / "tmp.dwg"); }

    // The run's inputs for these drawings, with no pause between steps.
    PlotRunOptions options(std::vector<std::string> drawings) const {
        PlotRunOptions o;
        o.drawings = std::move(drawings);
        o.dialogs.commandWait = 0;
        o.layoutBasePaperSize = "420x297";
        return o;
    }

    // acadsim's input journal since it started, one entry per command string.
    std::vector<std::string> inputs() const { return readLines(acad->engine().journal().inputPath()); }
    // The entries from the first `first` on.
    std::vector<std::string> inputsFrom(std::size_t first) const {
        std::vector<std::string> all = inputs();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(first, all.size())), all.end()};
    }
    const std::vector<acadsim::PlotRecord>& plots() const { return acad->engine().plots(); }
    std::vector<std::string> plottedLayouts() const {
        std::vector<std::string> out;
        for (const auto& r : plots())
            out.push_back(base::pathToUtf8(base::pathFromUtf8(r.drawing).filename()) + "|" + r.layout);
        return out;
    }
    std::vector<std::string> boxTexts() const {
        std::vector<std::string> out;
        for (const auto& b : boxes.shown()) out.push_back(b.text);
        return out;
    }

    // AutoCAD got its dialog settings back, as the run's inputs name them.
    void expectRestored(const PlotRunOptions& o) const {
        EXPECT_EQ(acad->engine().variable("FILEDIA"), std::to_string(o.dialogs.fileDia));
        EXPECT_EQ(acad->engine().variable("CMDDIA"), std::to_string(o.dialogs.cmdDia));
        EXPECT_EQ(acad->engine().variable("PROXYNOTICE"), std::to_string(o.dialogs.proxyNotice));
        EXPECT_TRUE(windows.record().closed);
        EXPECT_TRUE(windows.record().destroyed);
        EXPECT_FALSE(Ploter::RunInProgress());
    }

    desk::FakeDesktop desk;
    desk::ScriptedMessageBoxUi boxes;
    ScriptedScaleDialogs dialogs;
    FakePlottingWindows windows{desk};
    companions::CompanionReplies replies;
    desk::Hwnd mainWindow = companions::createReplyWindow(desk, replies);
    companions::DesktopCompanion companion{desk, replies};
    fs::path dir;
    std::unique_ptr<acadsim::FakeAcad> acad;
    std::vector<std::unique_ptr<Ploter>> ploters;
};

}  // namespace plot::test
