// The batch of plot_batch.h on the real clock: Dravex's plot engine with the real desktop and the
// real progress window, against acadsim.exe (started like AutoCAD, no delays) in a run folder.
//   plot-wall.exe SAMPLES RUNFOLDER ACADSIM_EXE BASE_INI ACAD_TEMPLATE COUNT COMMAND_WAIT
// Paths in Windows form.  Prints the run as "key value" lines, plus what the waits really took.
#include "base/files.h"
#include "desk/fake/scripted_message_box.h"
#include "desk/win32/wide.h"
#include "desk/win32/win32_desktop.h"
#include "plot/fake/scripted_scale_dialogs.h"
#include "plot/ploter.h"
#include "plot/win32/plotting_window.h"
#include "plot_batch.h"

#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::int64_t nowUs() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart * 1000000 / frequency.QuadPart;
}

// The real desktop with the run's folder as the program folder, timing what the run asks to sleep
// against what the sleeps really take, and the time spent in each kind of call to other windows.
class BenchDesktop : public desk::Win32Desktop {
    template <class F>
    auto timed(const char* name, F f) {
        std::int64_t t0 = nowUs();
        auto r = f();
        auto& c = calls[name];
        ++c.first;
        c.second += nowUs() - t0;
        return r;
    }

public:
    explicit BenchDesktop(fs::path folder) : folder_(std::move(folder)) {}
    fs::path programFolder() override { return folder_; }
    void sleep(int ms) override {
        std::int64_t t0 = nowUs();
        desk::Win32Desktop::sleep(ms);
        slept += nowUs() - t0;
        requested += ms > 0 ? ms : 0;
        ++sleeps;
    }
    std::intptr_t sendCopyData(desk::Hwnd to, desk::Hwnd from, std::uintptr_t dwData,
                               const std::string& data) override {
        return timed("send_command",
                     [&] { return desk::Win32Desktop::sendCopyData(to, from, dwData, data); });
    }
    bool postMessage(desk::Hwnd to, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) override {
        return timed("post", [&] { return desk::Win32Desktop::postMessage(to, msg, wParam, lParam); });
    }
    std::intptr_t sendMessage(desk::Hwnd to, unsigned msg, std::uintptr_t wParam,
                              std::intptr_t lParam) override {
        return timed("send_message",
                     [&] { return desk::Win32Desktop::sendMessage(to, msg, wParam, lParam); });
    }
    std::string windowText(desk::Hwnd w) override {
        return timed("read_text", [&] { return desk::Win32Desktop::windowText(w); });
    }
    std::string windowText(desk::Hwnd w, int maxChars) override {
        return timed("read_text", [&] { return desk::Win32Desktop::windowText(w, maxChars); });
    }
    std::vector<desk::Hwnd> topLevelWindows() override {
        return timed("enumerate", [&] { return desk::Win32Desktop::topLevelWindows(); });
    }
    std::vector<desk::Hwnd> childWindows(desk::Hwnd parent) override {
        return timed("enumerate", [&] { return desk::Win32Desktop::childWindows(parent); });
    }
    bool isWindow(desk::Hwnd w) override {
        return timed("is_window", [&] { return desk::Win32Desktop::isWindow(w); });
    }
    bool clearClipboard() override {
        return timed("clipboard", [&] { return desk::Win32Desktop::clearClipboard(); });
    }
    std::string clipboardText() override {
        return timed("clipboard", [&] { return desk::Win32Desktop::clipboardText(); });
    }
    std::optional<desk::ClipboardText> readClipboardText() override {
        return timed("clipboard", [&] { return desk::Win32Desktop::readClipboardText(); });
    }
    std::unique_ptr<desk::ClipboardContent> saveClipboard(bool thenEmpty) override {
        return timed("clipboard", [&] { return desk::Win32Desktop::saveClipboard(thenEmpty); });
    }
    desk::ClipboardRestore restoreClipboard(const desk::ClipboardContent& content,
                                            std::uint32_t ifSequence) override {
        return timed("clipboard", [&] { return desk::Win32Desktop::restoreClipboard(content, ifSequence); });
    }
    void processMessages() override {
        timed("process_messages", [&] {
            desk::Win32Desktop::processMessages();
            return 0;
        });
    }
    void reset() {
        requested = 0;
        slept = 0;
        sleeps = 0;
        calls.clear();
    }
    void print() const {
        for (const auto& [name, c] : calls)
            std::printf("calls %s %lld %.1f\n", name.c_str(), c.first,
                        static_cast<double>(c.second) / 1000.0);
    }

    std::int64_t requested = 0;  // ms
    std::int64_t slept = 0;      // us
    long long sleeps = 0;
    std::map<std::string, std::pair<long long, std::int64_t>> calls;  // count, us

private:
    fs::path folder_;
};

std::vector<std::wstring> arguments() {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::wstring> out(argv, argv + argc);
    LocalFree(argv);
    return out;
}

}  // namespace

int main() {
    std::vector<std::wstring> args = arguments();
    if (args.size() != 8) {
        std::fprintf(
            stderr,
            "usage: plot-wall SAMPLES RUNFOLDER ACADSIM_EXE BASE_INI ACAD_TEMPLATE COUNT COMMAND_WAIT\n");
        return 2;
    }
    fs::path samples = args[1], folder = args[2];
    int count = std::stoi(args[6]), commandWait = std::stoi(args[7]);
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder / "BottonSets");
    fs::copy_file(args[3], folder / "acadsim.exe");
    fs::copy_file(args[5], folder / "Drawing1.dwg");
    fs::copy_file(args[4], folder / "BottonSets" / "base.ini");
    base::writeFileAtomically(folder / "acadsim.ini", "[acadsim]\r\nJournalDir=journal\r\n");
    auto drawings = bench::makeBatch(samples, folder / "dwg", count,
                                     [](const fs::path& p) { return base::pathToUtf8(p); });

    BenchDesktop desk(folder);
    desk::ScriptedMessageBoxUi boxes;  // the closing message would wait for a user
    plot::ScriptedScaleDialogs dialogs;
    plot::win32::TPlotteingFormFactory realWindows;
    bench::TimedWindows windows(realWindows, [] { return nowUs() / 1000; });
    plot::Ploter p(desk, boxes, plot::PlotPorts{&dialogs, &windows, nullptr, desk::kNullWindow},
                   folder / "dravex20.ini", "Ploter1Fleld");
    p.LoadProfile("Base");
    p.SetAcadPath(base::pathToUtf8(folder / "acadsim.exe"));
    if (p.FindOrStartAcad(15) != acad::FindResult::Attached) {
        std::fprintf(stderr, "plot-wall: acadsim.exe not attached\n");
        return 1;
    }
    plot::PlotRunOptions o = bench::batchOptions(drawings, commandWait);
    desk.reset();
    std::int64_t start = nowUs() / 1000;
    p.RunBatch(o);
    std::int64_t end = nowUs() / 1000;
    bench::printRun(start, end, windows.marks(), desk.requested, desk.sleeps);
    std::printf("sleep_taken_ms %lld\n", static_cast<long long>(desk.slept / 1000));
    desk.print();
    std::string plots = base::readFileBytes(folder / "journal" / "acadsim-plots.jsonl").value_or("");
    std::printf("plots %zu\n", static_cast<std::size_t>(std::count(plots.begin(), plots.end(), '\n')));
    std::printf("dialogs %zu\n", dialogs.shown().size());
    std::printf("boxes %zu\n", boxes.shown().size());
    return 0;
}
