// The floor of the soak run: the same press on the virtual clock.  A copy of the soak's program
// folder (its dravex20.ini and button sets), its drawings and its acadsim.ini, with the main window's
// logic on FakeDesktop and acadsim inside it, started again as often as the run asks.  There AutoCAD
// answers at once and a new one is there at once, so the run costs exactly the waits it prescribes:
// the command waits and prompt tests of every drawing, and the waits on the faults (a dialog's
// answer wait, the bound on a hung AutoCAD).
//   soak-floor PROGRAM_FOLDER WORKDIR DRAWINGS ACADSIM_INI ACAD_TEMPLATE
// Prints "floor_ms", "plots", "acad_starts", "drawings", "missed", "noted", "boxes" and each "box".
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

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Results : mainwin::RunResultUi {
    plot::RunResult result;
    void ShowRunResult(desk::Hwnd, const plot::RunResult& r, const fs::path&) override { result = r; }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: soak-floor PROGRAM_FOLDER WORKDIR DRAWINGS ACADSIM_INI ACAD_TEMPLATE\n");
        return 2;
    }
    const fs::path program = fs::absolute(argv[1]), dir = fs::absolute(argv[2]);
    fs::remove_all(dir);
    fs::copy(program, dir, fs::copy_options::recursive);
    fs::create_directories(dir / "acad");
    fs::copy_file(argv[5], dir / "acad" / "Drawing1.dwg");

    desk::FakeDesktop desk;
    desk.setProgramFolder(dir);
    desk::ScriptedMessageBoxUi boxes;
    acad::ScriptedReacquireUi reacquire;
    plot::ScriptedScaleDialogs dialogs;
    plot::FakePlottingWindows windows(desk);
    mainwin::test::FakeView view;
    mainwin::test::FakeTreeView tree;
    mainwin::test::FakeShell shell;
    Results results;
    acadsim::FakeAcadLauncher launcher(desk, dir / "acad", acadsim::loadSettings(argv[4]));
    base::ProfileFile(dir / "dravex20.ini").writeString("MainWindow", "AcadExePath", launcher.programPath());

    std::unique_ptr<mainwin::MainLogic> logic;
    desk::Hwnd mainWindow = desk.createWindow({.className = "TMain",
                                               .text = mainwin::kMainCaption,
                                               .popup = false,
                                               .behavior = {.onCopyData = [&](const desk::CopyData& d) {
                                                   return logic ? logic->OnCopyData(d.bytes) : 0;
                                               }}});
    mainwin::MainPorts ports;
    ports.desk = &desk;
    ports.messageBoxes = &boxes;
    ports.view = &view;
    ports.treeView = &tree;
    ports.shell = &shell;
    ports.reacquire = &reacquire;
    ports.scaleDialogs = &dialogs;
    ports.plottingWindows = &windows;
    ports.runResults = &results;
    logic = std::make_unique<mainwin::MainLogic>(ports);
    logic->FormCreate(mainWindow);
    logic->FormShow();
    logic->DropFiles({base::pathToUtf8(fs::absolute(argv[3]))});

    const std::int64_t start = desk.nowMs();
    const mainwin::PressResult pressed = logic->Ploter1BtnClick();
    const std::int64_t end = desk.nowMs();

    std::size_t plots = 0;
    for (const auto& a : launcher.started()) plots += a->engine().plots().size();
    std::printf("floor_ms %lld\n", static_cast<long long>(end - start));
    std::printf("pressed %d\n", pressed == mainwin::PressResult::Started ? 1 : 0);
    std::printf("drawings %d\n", view.drawingCount);
    std::printf("plots %zu\n", plots);
    std::printf("acad_starts %zu\n", launcher.started().size());
    std::printf("missed %zu\n", results.result.missed.size());
    std::printf("noted %zu\n", results.result.noted.size());
    std::printf("boxes %zu\n", boxes.shown().size());
    for (const auto& b : boxes.shown()) std::printf("box %s\n", b.text.c_str());
    logic.reset();
    return pressed == mainwin::PressResult::Started ? 0 : 1;
}
