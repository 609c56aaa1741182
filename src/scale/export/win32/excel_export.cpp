#include "scale/export/win32/excel_export.h"

#include "base/error.h"
#include "desk/win32/dispatch.h"
#include "desk/win32/win32_desktop.h"
#include "desk/win32/win32_message_box.h"
#include "scale/export/texts.h"
#include "scale/export/win32/dispatch_automation.h"

#include <objbase.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace scale::win32 {

namespace {

// What the UI thread and the transfer's thread share; whichever of them goes last frees it.
struct Transfer {
    Table table;
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> abandoned{false};
    std::atomic<std::uint64_t> callStartedMs{0};  // 0 while no call is out to Excel
    // Read by the UI thread only once `done` is set.
    std::optional<std::string> error;
    std::vector<std::string> messages;

    ~Transfer() {
        if (done) CloseHandle(done);
    }
};

// Times every call into Excel and stops the transfer once the UI thread has given up on it.
class TimedObject : public AutomationObject {
public:
    TimedObject(std::unique_ptr<AutomationObject> inner, Transfer& t) : inner_(std::move(inner)), t_(t) {}

    std::unique_ptr<AutomationObject> call(const std::string& member,
                                           const std::vector<AutomationArg>& args) override {
        return timed([&] { return inner_->call(member, args); });
    }
    std::unique_ptr<AutomationObject> get(const std::string& member,
                                          const std::vector<AutomationArg>& args) override {
        return timed([&] { return inner_->get(member, args); });
    }
    void put(const std::string& member, const AutomationArg& value) override {
        timed([&] {
            inner_->put(member, value);
            return std::unique_ptr<AutomationObject>();
        });
    }

    template <class F>
    static std::unique_ptr<AutomationObject> timed(Transfer& t, F&& f) {
        if (t.abandoned) throw base::Error(kExcelNotAnswering);
        t.callStartedMs = GetTickCount64();
        struct Done {
            Transfer& t;
            ~Done() { t.callStartedMs = 0; }
        } done{t};
        std::unique_ptr<AutomationObject> result = f();
        return result ? std::make_unique<TimedObject>(std::move(result), t) : nullptr;
    }

private:
    template <class F>
    std::unique_ptr<AutomationObject> timed(F&& f) {
        return timed(t_, std::forward<F>(f));
    }

    std::unique_ptr<AutomationObject> inner_;
    Transfer& t_;
};

class TimedAutomation : public Automation {
public:
    explicit TimedAutomation(Transfer& t) : t_(t) {}
    std::unique_ptr<AutomationObject> create(const std::string& progId) override {
        return TimedObject::timed(t_, [&] { return inner_.create(progId); });
    }

private:
    DispatchAutomation inner_;
    Transfer& t_;
};

// The transfer's own message boxes, shown by the UI thread once the transfer is over.
class KeptMessageBoxes : public desk::MessageBoxUi {
public:
    explicit KeptMessageBoxes(Transfer& t) : t_(t) {}
    desk::Answer show(desk::Hwnd, const std::string&, const std::string& text, desk::Buttons) override {
        t_.messages.push_back(text);
        return desk::Answer::Ok;
    }

private:
    Transfer& t_;
};

void transferThread(std::shared_ptr<Transfer> t, desk::Hwnd owner) {
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    try {
        TimedAutomation automation(*t);
        KeptMessageBoxes messages(*t);
        transferToExcel(automation, messages, owner, t->table);
    } catch (const std::exception& e) {
        t->error = e.what();
    }
    if (SUCCEEDED(com)) CoUninitialize();
    SetEvent(t->done);
}

enum class Wait { Done, NoAnswer, Quit };

// Keeps this thread's windows answering until the transfer is done or a call has waited too long.
Wait waitAnswering(Transfer& t, HWND owner, int answerBoundMs) {
    const HWND dialog = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    for (;;) {
        if (MsgWaitForMultipleObjects(1, &t.done, FALSE, 100, QS_ALLINPUT) == WAIT_OBJECT_0)
            return Wait::Done;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The program is ending: the main message loop takes it again.
                PostQuitMessage(static_cast<int>(msg.wParam));
                return Wait::Quit;
            }
            if (dialog && IsWindow(dialog) && IsDialogMessageW(dialog, &msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        const std::uint64_t started = t.callStartedMs;
        if (started && GetTickCount64() - started > static_cast<std::uint64_t>(answerBoundMs) &&
            WaitForSingleObject(t.done, 0) != WAIT_OBJECT_0)
            return Wait::NoAnswer;
    }
}

}  // namespace

void ExcelBitBtnClick(HWND owner, const Table& table, int answerBoundMs) {
    static bool running = false;
    if (running) return;
    running = true;
    desk::runGuarded(owner, [&] {
        auto t = std::make_shared<Transfer>();
        if (!t->done) throw base::Error(kExcelCannotStart);
        t->table = table;
        std::thread(transferThread, t, desk::fromHwnd(owner)).detach();
        const Wait end = waitAnswering(*t, owner, answerBoundMs);
        if (end != Wait::Done) {
            t->abandoned = true;
            if (end == Wait::NoAnswer) {
                desk::Win32MessageBoxUi messageBoxes;
                messageBoxes.show(desk::fromHwnd(IsWindow(owner) ? owner : nullptr), kMessageCaption,
                                  kExcelNotAnswering, desk::Buttons::Ok);
            }
            return;
        }
        desk::Win32MessageBoxUi messageBoxes;
        for (const std::string& text : t->messages)
            messageBoxes.show(desk::fromHwnd(owner), kMessageCaption, text, desk::Buttons::Ok);
        if (t->error) throw base::Error(*t->error);
    });
    running = false;
}

}  // namespace scale::win32
