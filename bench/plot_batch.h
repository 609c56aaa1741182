// The batch that the plot benchmarks run, and the clock readings they take along it.  The same batch
// runs on the virtual clock (FakeDesktop, where it costs exactly the waits the run prescribes) and on
// the real clock under Wine against acadsim.exe with no delays; the difference is our overhead.
#pragma once

#include "plot/ports.h"
#include "plot/run_options.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bench {

namespace fs = std::filesystem;

// Drawings cycled through the batch: model space at two scales, a drawing with a layout current and
// one with three layouts.
inline const std::vector<std::string>& batchSamples() {
    static const std::vector<std::string> samples{"a3-1to1.dwg", "a3-1to100.dwg", "layout-current.dwg",
                                                  "three-layouts.dwg"};
    return samples;
}

// `count` drawings copied from `samples` into `folder`, numbered in plotting order.
inline std::vector<std::string> makeBatch(const fs::path& samples, const fs::path& folder, int count,
                                          const std::function<std::string(const fs::path&)>& toText) {
    fs::create_directories(folder);
    std::vector<std::string> drawings;
    for (int i = 0; i < count; ++i) {
        const std::string& sample = batchSamples()[static_cast<std::size_t>(i) % batchSamples().size()];
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%03d-", i + 1);
        fs::path target = folder / (prefix + sample);
        fs::copy_file(samples / sample, target, fs::copy_options::overwrite_existing);
        drawings.push_back(toText(target));
    }
    return drawings;
}

// The run's inputs: the main window's defaults with model space at a calculated scale; AutoCAD is
// quit at the end.
inline plot::PlotRunOptions batchOptions(std::vector<std::string> drawings, int commandWait) {
    plot::PlotRunOptions o;
    o.drawings = std::move(drawings);
    o.dialogs.commandWait = commandWait;
    o.modelScalePrint = true;
    o.layoutBasePaperSize = "420x297";
    o.closeAcad = true;
    return o;
}

// The progress windows of the run, each reading the clock when the run moves its bar: position i
// is set when drawing i is done.
class TimedWindows : public plot::PlottingWindowFactory {
public:
    TimedWindows(plot::PlottingWindowFactory& inner, std::function<std::int64_t()> clock)
        : inner_(inner), clock_(std::move(clock)) {}

    std::unique_ptr<plot::PlottingWindow> Create(desk::Hwnd owner) override {
        return std::make_unique<Timed>(*this, inner_.Create(owner));
    }
    // (position, clock) in the order set.
    const std::vector<std::pair<int, std::int64_t>>& marks() const { return marks_; }

private:
    class Timed : public plot::PlottingWindow {
    public:
        Timed(TimedWindows& owner, std::unique_ptr<plot::PlottingWindow> inner)
            : owner_(owner), inner_(std::move(inner)) {}
        void Show(const std::filesystem::path& settingsFile) override { inner_->Show(settingsFile); }
        void SetRange(int minimum, int maximum) override { inner_->SetRange(minimum, maximum); }
        void SetPosition(int position) override {
            owner_.marks_.emplace_back(position, owner_.clock_());
            inner_->SetPosition(position);
        }
        void SetMissedCount(int count) override { inner_->SetMissedCount(count); }
        bool MayGoOn() const override { return inner_->MayGoOn(); }
        desk::Hwnd Handle() const override { return inner_->Handle(); }
        void Close() override { inner_->Close(); }
        void ShowAcadHold(const std::optional<std::string>& note) override { inner_->ShowAcadHold(note); }

    private:
        TimedWindows& owner_;
        std::unique_ptr<plot::PlottingWindow> inner_;
    };

    plot::PlottingWindowFactory& inner_;
    std::function<std::int64_t()> clock_;
    std::vector<std::pair<int, std::int64_t>> marks_;
};

// Prints the run as "key value" lines that bench/run.sh reads: the whole run and each drawing, from
// the first bar position (set before the first drawing) on.
inline void printRun(std::int64_t start, std::int64_t end,
                     const std::vector<std::pair<int, std::int64_t>>& marks, std::int64_t requestedSleepMs,
                     long long sleeps) {
    std::printf("run_ms %lld\n", static_cast<long long>(end - start));
    std::printf("sleep_requested_ms %lld\n", static_cast<long long>(requestedSleepMs));
    std::printf("sleeps %lld\n", sleeps);
    for (std::size_t i = 1; i < marks.size(); ++i)
        std::printf("drawing %d %lld\n", marks[i].first,
                    static_cast<long long>(marks[i].second - marks[i - 1].second));
    if (!marks.empty()) {
        std::printf("before_first_ms %lld\n", static_cast<long long>(marks.front().second - start));
        std::printf("after_last_ms %lld\n", static_cast<long long>(end - marks.back().second));
    }
}

}  // namespace bench
