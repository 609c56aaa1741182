// Starts a Windows program and times it from the process start to its first visible top-level window
// answering messages, and optionally on until a control of that window shows an expected text (the
// drawing count of a drop given on the command line).  Then reads the program's peak working set and
// closes it.
//   probe.exe shown EXE [ARG...]
//   probe.exe text CONTROL_ID EXPECTED EXE [ARG...]
// Prints "shown_ms", "text_ms" (text only), "peak_ws_kb".
#include <windows.h>
// after windows.h
#include <psapi.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr DWORD kGiveUpMs = 60000;

double nowMs() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

struct Search {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK visibleOf(HWND w, LPARAM l) {
    auto* s = reinterpret_cast<Search*>(l);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == s->pid && IsWindowVisible(w)) {
        s->found = w;
        return FALSE;
    }
    return TRUE;
}

std::wstring quoted(const std::wstring& s) {
    return s.find(L' ') == std::wstring::npos ? s : L"\"" + s + L"\"";
}

std::wstring controlText(HWND control) {
    wchar_t buf[256] = {};
    DWORD_PTR got = 0;
    if (!SendMessageTimeoutW(control, WM_GETTEXT, 255, reinterpret_cast<LPARAM>(buf), SMTO_ABORTIFHUNG, 5000,
                             &got))
        return {};
    return buf;
}

}  // namespace

int main() {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::wstring> args(argv, argv + argc);
    LocalFree(argv);
    bool text = args.size() >= 5 && args[1] == L"text";
    if (!(text || (args.size() >= 3 && args[1] == L"shown"))) {
        std::fprintf(stderr,
                     "usage: probe shown EXE [ARG...] | probe text CONTROL_ID EXPECTED EXE [ARG...]\n");
        return 2;
    }
    std::size_t exe = text ? 4 : 2;
    int controlId = text ? std::stoi(args[2]) : 0;
    std::wstring expected = text ? args[3] : L"";
    std::wstring line;
    for (std::size_t i = exe; i < args.size(); ++i) line += (i > exe ? L" " : L"") + quoted(args[i]);

    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    double t0 = nowMs();
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        std::fprintf(stderr, "probe: cannot start the program\n");
        return 1;
    }
    CloseHandle(pi.hThread);
    Search s{pi.dwProcessId, nullptr};
    int rc = 0;
    for (;;) {
        EnumWindows(visibleOf, reinterpret_cast<LPARAM>(&s));
        DWORD_PTR ignored = 0;
        if (s.found && SendMessageTimeoutW(s.found, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored)) break;
        s.found = nullptr;
        if (nowMs() - t0 > kGiveUpMs || WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) {
            std::fprintf(stderr, "probe: no window\n");
            rc = 1;
            break;
        }
        Sleep(1);
    }
    if (rc == 0) std::printf("shown_ms %.1f\n", nowMs() - t0);
    if (rc == 0 && text) {
        HWND control = GetDlgItem(s.found, controlId);
        std::wstring last;
        for (;;) {
            if (control) last = controlText(control);
            if (control && last == expected) {
                std::printf("text_ms %.1f\n", nowMs() - t0);
                break;
            }
            if (nowMs() - t0 > kGiveUpMs) {
                std::fprintf(stderr, "probe: the text never showed (last: %ls)\n", last.c_str());
                rc = 1;
                break;
            }
            Sleep(1);
        }
    }
    PROCESS_MEMORY_COUNTERS pmc{};
    pmc.cb = sizeof pmc;
    if (GetProcessMemoryInfo(pi.hProcess, &pmc, sizeof pmc))
        std::printf("peak_ws_kb %llu\n", static_cast<unsigned long long>(pmc.PeakWorkingSetSize / 1024));
    if (s.found) PostMessageW(s.found, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hProcess);
    std::fflush(stdout);
    return rc;
}
