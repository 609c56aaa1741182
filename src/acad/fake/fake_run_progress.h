// A progress window for tests of the long runs: records what the run did with it, and presses stop
// when the test says so.
//
//   acad::FakeRunProgressFactory progress;
//   progress.stopAtStep = 2;   // stop is pressed as soon as step 2 has begun
//   ... run with &progress ...
//   progress.record.steps == {{1, "a.dwg"}, {2, "b.dwg"}}; progress.record.closed
#pragma once

#include "acad/kv_control.h"
#include "acad/run_progress.h"

#include <functional>
#include <utility>
#include <vector>

namespace acad {

struct RunProgressRecord {
    int created = 0;
    LongRun run = LongRun::ScaleCheck;
    desk::Hwnd owner = desk::kNullWindow;  // the window that started the run
    bool shown = false;
    std::filesystem::path settingsFile;
    int total = -1;
    std::vector<std::pair<int, std::string>> steps;
    int closes = 0;
    bool closed = false;
    // What ShowAcadHold showed, in order: the note, or "" when it went.
    std::vector<std::string> acadDialogNotes;
};

class FakeRunProgressFactory : public RunProgressFactory {
public:
    // Stop is requested once the step with this number has begun; 0: never.
    int stopAtStep = 0;
    // Stop is also requested once this answers true (asked whenever the run looks).
    std::function<bool()> stopWhen;
    desk::Hwnd handle = desk::kNullWindow;
    RunProgressRecord record;

    std::unique_ptr<RunProgress> Create(LongRun run, desk::Hwnd owner) override {
        ++record.created;
        record.run = run;
        record.owner = owner;
        return std::make_unique<Window>(*this);
    }

private:
    class Window : public RunProgress {
    public:
        explicit Window(FakeRunProgressFactory& owner) : owner_(owner) {}
        void Show(const std::filesystem::path& settingsFile, int total) override {
            owner_.record.shown = true;
            owner_.record.settingsFile = settingsFile;
            owner_.record.total = total;
        }
        void Step(int n, const std::string& name) override {
            owner_.record.steps.emplace_back(n, name);
            if (owner_.stopAtStep != 0 && n >= owner_.stopAtStep) stop_ = true;
        }
        bool StopRequested() const override {
            if (!stop_ && owner_.stopWhen && owner_.stopWhen()) stop_ = true;
            return stop_;
        }
        desk::Hwnd Handle() const override { return owner_.handle; }
        void Close() override {
            ++owner_.record.closes;
            owner_.record.closed = true;
        }
        void ShowAcadHold(const std::optional<std::string>& note) override {
            owner_.record.acadDialogNotes.push_back(note.value_or(""));
        }

    private:
        FakeRunProgressFactory& owner_;
        mutable bool stop_ = false;
    };
};

}  // namespace acad
