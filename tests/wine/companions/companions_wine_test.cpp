// KvSaveOK4.exe and KvSaveOK4sub.exe under Wine with acadsim.exe.  This program plays Dravex the
// way a plot run does: a main window that receives the replies, KvSaveOK4 started with its handle
// through the companion port, and for every sheet a detailed -plot typed into acadsim with the
// output base path posted at the file-output answer; then the wait for the reply, and "finish".
// Each case runs acadsim.exe in a folder of its own under the build tree (kept for inspection).
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "acadsim/fake/shell_layout.h"
#include "base/cp932.h"
#include "base/files.h"
#include "companions/companion_port.h"
#include "companions/protocol.h"
#include "companions/win32/copy_data.h"
#include "desk/win32/wide.h"
#include "desk/win32/win32_desktop.h"
#include "wine_helpers.h"

namespace companions::test {
namespace {

namespace fs = std::filesystem;
using desk::Hwnd;

// Dravex's main window as far as the companions see it: a hidden window whose WM_COPYDATA goes
// to the reply handler.
class DravexWindow {
public:
    DravexWindow() {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TMainStandIn";
        RegisterClassExW(&wc);
        hwnd = CreateWindowExW(0, wc.lpszClassName, L"Dravex", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                               nullptr, wc.hInstance, this);
    }
    ~DravexWindow() { DestroyWindow(hwnd); }

    CompanionReplies replies;
    HWND hwnd = nullptr;

private:
    static LRESULT CALLBACK proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == WM_NCCREATE)
            SetWindowLongPtrW(w, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
        auto* self = reinterpret_cast<DravexWindow*>(GetWindowLongPtrW(w, GWLP_USERDATA));
        if (msg == WM_COPYDATA && self) return win32::onCompanionCopyData(self->replies, lp);
        return DefWindowProcW(w, msg, wp, lp);
    }
};

class Process {
public:
    explicit Process(DWORD id) : handle_(OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, id)) {}
    ~Process() {
        if (!handle_) return;
        if (WaitForSingleObject(handle_, 0) == WAIT_TIMEOUT) TerminateProcess(handle_, 1);
        CloseHandle(handle_);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    bool valid() const { return handle_ != nullptr; }
    bool ended() const { return handle_ && WaitForSingleObject(handle_, 0) == WAIT_OBJECT_0; }

private:
    HANDLE handle_;
};

DWORD processOf(Hwnd w) {
    DWORD pid = 0;
    GetWindowThreadProcessId(desk::toHwnd(w), &pid);
    return pid;
}

constexpr const char* kPrompt = "コマンド: ";
constexpr const char* kDevice = "DWG To PDF.pc3";
constexpr const char* kPaper = "ISO full bleed A3 (420.00 x 297.00 mm)";
const std::vector<std::string> kDrawings = {"three-layouts", "三つのレイアウト"};
const std::vector<std::string> kLayouts = {"A3-1to1", "A3-1to100", "配置図"};

class CompanionsWine : public ::testing::Test {
protected:
    void TearDown() override {
        if (acad_) TerminateProcess(acad_, 1), CloseHandle(acad_);
    }

    // A program folder for acadsim with the two drawings; acadsim started there.
    void startAcad() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder_ = winetest::windowsPath(DV_RUN_ROOT "/run-" + name);
        std::error_code ec;
        fs::remove_all(folder_, ec);
        fs::create_directories(folder_ / "dwg");
        fs::copy_file(winetest::windowsPath(DV_ACADSIM_EXE), folder_ / "acadsim.exe");
        fs::copy_file(winetest::windowsPath(DV_ACADSIM_TEMPLATE), folder_ / "Drawing1.dwg");
        for (const std::string& d : kDrawings)
            fs::copy_file(winetest::windowsPath(DV_SAMPLES) / base::pathFromUtf8(d + ".dwg"),
                          folder_ / "dwg" / base::pathFromUtf8(d + ".dwg"));
        // Every other Save dialog has its file-name field inside a combo box.
        base::writeFileAtomically(folder_ / "acadsim.ini", "[acadsim]\r\nSaveDialogCombo=2\r\n");

        std::wstring line = L"\"" + (folder_ / L"acadsim.exe").wstring() + L"\"";
        std::wstring dir = folder_.wstring();
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &pi));
        CloseHandle(pi.hThread);
        acad_ = pi.hProcess;
        ASSERT_TRUE(waitUntil(
            [&] {
                for (Hwnd w : desk_.topLevelWindows())
                    if (processOf(w) == pi.dwProcessId && desk_.className(w) == acadsim::shell::kMainClass)
                        acadMain_ = w;
                Hwnd pane = desk_.findChild(acadMain_, 0, acadsim::shell::kPaneClass, "");
                commandLine_ = desk_.findChild(pane, 0, "Edit", "");
                return commandLine_ != 0 && desk_.windowText(commandLine_) == kPrompt;
            },
            20000));
        type("FILEDIA");
        type("0");
    }

    bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
        std::int64_t end = desk_.nowMs() + timeoutMs;
        while (!done()) {
            if (desk_.nowMs() >= end) return false;
            desk_.sleep(10);
            desk_.processMessages();
        }
        return true;
    }

    // One command-line answer, as Dravex types it; then the command wait.
    void type(const std::string& line) {
        desk_.sendCopyData(acadMain_, 0, 1, base::toCp932(line + "\n") + std::string(1, '\0'));
        desk_.sleep(100);
        desk_.processMessages();
    }

    void waitForPrompt() {
        EXPECT_TRUE(waitUntil([&] { return desk_.windowText(commandLine_) == kPrompt; }, 30000))
            << desk_.windowText(commandLine_);
    }

    fs::path pdf(const std::string& drawing, const std::string& layout) {
        return folder_ / "dwg" / base::pathFromUtf8(drawing + "_" + layout + ".pdf");
    }

    // One plot run over both drawings, every layout to a PDF through the Save dialog.
    void plotRun(DravexWindow& dravex) {
        DesktopCompanion port(desk_, dravex.replies);
        ASSERT_TRUE(port.start(desk::fromHwnd(dravex.hwnd)));
        // KvSaveOK4 shows its window first and then starts the confirmer: on a busy machine that
        // window may come a while after.
        Hwnd sub = 0;
        waitUntil([&] { return (sub = desk_.findWindow("", kSaveOkSubName)) != 0; }, 15000);
        ASSERT_NE(sub, 0u) << "KvSaveOK4 starts KvSaveOK4sub";
        Process kv(processOf(port.window()));
        Process confirmer(processOf(sub));
        ASSERT_TRUE(kv.valid() && confirmer.valid());

        for (const std::string& drawing : kDrawings) {
            fs::path path = folder_ / "dwg" / base::pathFromUtf8(drawing + ".dwg");
            type("fileopen");
            type(base::pathToUtf8(path));
            waitForPrompt();
            for (const std::string& layout : kLayouts) {
                SCOPED_TRACE(drawing + " " + layout);
                std::string base = base::pathToUtf8(folder_ / "dwg" / base::pathFromUtf8(drawing)) + "_" + layout;
                for (const char* line : {"-plot", "y"}) type(line);
                type(layout);
                for (const char* line : {kDevice, kPaper, "M", "L", "N", "", "F", "C", "Y", "acad.ctb", "Y", "N",
                                         "N", "N", "N"})
                    type(line);
                // "#FILEPLOT": no plot file; the name goes to KvSaveOK4.
                ASSERT_EQ(port.postName(base), HandOver::Posted);
                for (const char* line : {"N", "Y"}) type(line);
                std::int64_t giveUp = desk_.nowMs() + 60000;
                EXPECT_EQ(port.waitForReply([&] { return desk_.nowMs() > giveUp; }), WaitEnd::Replied);
                waitForPrompt();
            }
        }
        port.finish();
        // Dravex goes on handling its messages meanwhile (the companions read its windows' titles).
        EXPECT_TRUE(waitUntil([&] { return kv.ended(); }, 15000)) << "KvSaveOK4 ends on finish";
        EXPECT_TRUE(waitUntil([&] { return confirmer.ended(); }, 15000)) << "KvSaveOK4sub ends on finish";
    }

    desk::Win32Desktop desk_;
    fs::path folder_;
    HANDLE acad_ = nullptr;
    Hwnd acadMain_ = 0;
    Hwnd commandLine_ = 0;
};

TEST_F(CompanionsWine, PdfRunWritesEverySheetThroughTheSaveDialogAndASecondRunOverwrites) {
    DravexWindow dravex;
    ASSERT_NE(dravex.hwnd, nullptr);
    startAcad();
    if (HasFatalFailure()) return;

    plotRun(dravex);
    if (HasFatalFailure()) return;
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (const std::string& d : kDrawings)
        for (const std::string& l : kLayouts) {
            fs::path p = pdf(d, l);
            std::optional<std::string> bytes = base::readFileBytes(p);
            ASSERT_TRUE(bytes) << base::pathToUtf8(p);
            EXPECT_TRUE(bytes->starts_with("%PDF")) << base::pathToUtf8(p);
            fs::last_write_time(p, old);
        }

    // The same names again: every Save brings up the overwrite question, which KvSaveOK4sub answers.
    plotRun(dravex);
    for (const std::string& d : kDrawings)
        for (const std::string& l : kLayouts)
            EXPECT_GT(fs::last_write_time(pdf(d, l)), old + std::chrono::hours(1))
                << base::pathToUtf8(pdf(d, l)) << " was replaced";
    EXPECT_EQ(desk_.findWindow("", kSaveOkName), 0u);
    EXPECT_EQ(desk_.findWindow("", kSaveOkSubName), 0u);
}

// The chain of a night run: KvSaveOK4 finds no Save dialog and answers "failure", which is
// answered at once; the run then holds its message open longer than KvSaveOK4 would wait for an
// answer (nobody at the screen); KvSaveOK4 shows nothing of its own, and the next sheet is served.
TEST_F(CompanionsWine, FailureIsAnsweredAtOnceAndTheNextSheetIsServed) {
    DravexWindow dravex;
    ASSERT_NE(dravex.hwnd, nullptr);
    startAcad();
    if (HasFatalFailure()) return;
    DesktopCompanion port(desk_, dravex.replies);
    ASSERT_TRUE(port.start(desk::fromHwnd(dravex.hwnd)));
    Process kv(processOf(port.window()));
    std::int64_t began = desk_.nowMs();
    ASSERT_EQ(port.postName("C:\\dwg\\never_L1"), HandOver::Posted);
    std::int64_t giveUp = began + 300000;
    EXPECT_EQ(port.waitForReply([&] { return desk_.nowMs() > giveUp; }), WaitEnd::Failed);
    EXPECT_GE(desk_.nowMs() - began, 100 * 1100);

    // The run's message, left open: this thread answers nothing meanwhile.
    Sleep(kCompanionAnswerBoundMs + 2000);
    std::vector<std::string> shownByKv;
    for (Hwnd w : desk_.topLevelWindows())
        if (processOf(w) == processOf(port.window()) && desk_.isWindowVisible(w))
            shownByKv.push_back(desk_.className(w) + " " + desk_.windowText(w));
    EXPECT_TRUE(shownByKv.empty()) << shownByKv.front();

    std::string base = base::pathToUtf8(folder_ / "dwg" / "three-layouts") + "_A3-1to1";
    type("fileopen");
    type(base::pathToUtf8(folder_ / "dwg" / "three-layouts.dwg"));
    waitForPrompt();
    for (const char* line : {"-plot", "y", "A3-1to1", kDevice, kPaper, "M", "L", "N", "", "F", "C", "Y",
                             "acad.ctb", "Y", "N", "N", "N", "N"})
        type(line);
    ASSERT_EQ(port.postName(base), HandOver::Posted);
    for (const char* line : {"N", "Y"}) type(line);
    giveUp = desk_.nowMs() + 60000;
    EXPECT_EQ(port.waitForReply([&] { return desk_.nowMs() > giveUp; }), WaitEnd::Replied);
    EXPECT_TRUE(fs::exists(base::pathFromUtf8(base + ".pdf")));
    port.finish();
    EXPECT_TRUE(waitUntil([&] { return kv.ended(); }, 15000));
}

}  // namespace
}  // namespace companions::test
