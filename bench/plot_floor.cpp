// The floor of a plot run: the batch of plot_batch.h on the virtual clock, against the stand-in inside
// FakeDesktop with no delays.  AutoCAD answers at once there, so the run costs exactly the waits it
// prescribes (command waits, the fixed pauses, the start pause, the prompt tests).
//   plot-floor SAMPLES WORKDIR BASE_INI ACAD_TEMPLATE COUNT COMMAND_WAIT
#include "acadsim/fake/fake_acad.h"
#include "base/files.h"
#include "desk/fake/fake_desktop.h"
#include "desk/fake/scripted_message_box.h"
#include "plot/fake/fake_plotting_window.h"
#include "plot/fake/scripted_scale_dialogs.h"
#include "plot/ploter.h"
#include "plot_batch.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// The fake desk, counting what the run asks to sleep.
class CountingDesktop : public desk::FakeDesktop {
public:
    void sleep(int ms) override {
        requested += ms > 0 ? ms : 0;
        ++sleeps;
        ++byLength[ms];
        desk::FakeDesktop::sleep(ms);
    }
    std::int64_t requested = 0;
    long long sleeps = 0;
    std::map<int, long long> byLength;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: plot-floor SAMPLES WORKDIR BASE_INI ACAD_TEMPLATE COUNT COMMAND_WAIT\n");
        return 2;
    }
    namespace fs = std::filesystem;
    fs::path samples = fs::absolute(argv[1]), dir = fs::absolute(argv[2]);
    int count = std::atoi(argv[5]), commandWait = std::atoi(argv[6]);
    fs::remove_all(dir);
    fs::create_directories(dir / "BottonSets");
    fs::create_directories(dir / "acad");
    fs::copy_file(argv[3], dir / "BottonSets" / "base.ini");
    fs::copy_file(argv[4], dir / "acad" / "Drawing1.dwg");
    auto drawings =
        bench::makeBatch(samples, dir / "dwg", count, [](const fs::path& p) { return base::pathToUtf8(p); });

    CountingDesktop desk;
    desk.setProgramFolder(dir);
    desk::ScriptedMessageBoxUi boxes;
    plot::ScriptedScaleDialogs dialogs;
    plot::FakePlottingWindows fakeWindows(desk);
    bench::TimedWindows windows(fakeWindows, [&] { return desk.nowMs(); });
    acadsim::Settings settings;  // no delays
    acadsim::FakeAcad acad(desk, dir / "acad", settings);
    {
        plot::Ploter p(desk, boxes, plot::PlotPorts{&dialogs, &windows, nullptr, desk::kNullWindow},
                       dir / "dravex20.ini", "Ploter1Fleld");
        p.LoadProfile("Base");
        p.SetAcadWindows({acad.mainWindow(), acad.commandLine(), acad.historyBox(), acad.textWindow()});
        plot::PlotRunOptions o = bench::batchOptions(drawings, commandWait);
        desk.requested = 0;
        desk.sleeps = 0;
        desk.byLength.clear();
        std::int64_t start = desk.nowMs();
        p.RunBatch(o);
        std::int64_t end = desk.nowMs();
        bench::printRun(start, end, windows.marks(), desk.requested, desk.sleeps);
    }
    for (auto& [ms, n] : desk.byLength) std::printf("sleep_length %d %lld\n", ms, n);
    std::printf("plots %zu\n", acad.engine().plots().size());
    std::printf("dialogs %zu\n", dialogs.shown().size());
    std::printf("boxes %zu\n", boxes.shown().size());
    for (const auto& b : boxes.shown()) std::printf("box %s\n", b.text.c_str());
    return 0;
}
