// What the Wine tests of Dravex.exe share: program folders below the build folder, started
// programs that end with the test, and the wait for the plot run's closing message.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
// needs windows.h first
#include <tlhelp32.h>

#include "base/files.h"
#include "desk/win32/wide.h"
#include "drive.h"
#include "wine_helpers.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace mainwin::wine {

namespace fs = std::filesystem;

inline constexpr int kTimeoutMs = 30000;
inline constexpr const char* kRunEndText = "   印刷が終わりました      ";

// Build-tree paths come as Unix paths; Wine shows the Unix root as drive Z:.
inline void copyTree(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const fs::directory_entry& e : fs::directory_iterator(from)) {
        if (e.is_directory()) copyTree(e.path(), to / e.path().filename());
        else fs::copy_file(e.path(), to / e.path().filename(), fs::copy_options::overwrite_existing);
    }
}

// A program folder as the program ships (dist\ and Dravex.exe), below this build folder.
inline fs::path programFolder(const std::string& name) {
    fs::path folder = winetest::windowsPath(DV_RUN_ROOT) / ("run-" + name);
    std::error_code ec;
    fs::remove_all(folder, ec);
    copyTree(winetest::windowsPath(DV_DIST), folder);
    fs::copy_file(winetest::windowsPath(DV_DRAVEX_EXE), folder / "Dravex.exe");
    return folder;
}

struct Process {
    HANDLE handle = nullptr;
    ~Process() {
        if (!handle) return;
        // A test that failed half-way leaves no program behind.
        if (WaitForSingleObject(handle, 0) == WAIT_TIMEOUT) TerminateProcess(handle, 1);
        CloseHandle(handle);
    }
    bool exited(int ms) const { return WaitForSingleObject(handle, static_cast<DWORD>(ms)) == WAIT_OBJECT_0; }
};

// The lines of a text file ("\n" ends each; none when it is missing), as acadsim's journals hold them.
inline std::vector<std::string> lines(const fs::path& file) {
    std::vector<std::string> out;
    std::string bytes = base::readFileBytes(file).value_or("");
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        out.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// Starts a program with `args` (each quoted) in `folder`; its standard output into `output` when given.
inline void start(Process& p, const fs::path& exe, const std::vector<std::string>& args,
                  const fs::path& folder, HANDLE output = nullptr) {
    std::wstring cmd = L"\"" + exe.wstring() + L"\"";
    for (const std::string& a : args) cmd += L" \"" + desk::toWide(a) + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    if (output) {
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdOutput = output;
        si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    }
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, output != nullptr, 0, nullptr,
                               folder.wstring().c_str(), &si, &pi))
        << desk::fromWide(cmd);
    CloseHandle(pi.hThread);
    p.handle = pi.hProcess;
}

// The plot run's closing message once it shows (other message boxes may stand beside it); no window
// after five minutes.
inline drive::MessageBoxInfo waitRunEnd() {
    drive::MessageBoxInfo end;
    for (int i = 0; i < 6000 && !end.window; ++i) {
        for (const drive::MessageBoxInfo& m : drive::messageBoxes())
            if (m.text == kRunEndText) end = m;
        if (!end.window) Sleep(50);
    }
    return end;
}

// Calls `each` with every running process started from `exe`; the number of them.
inline int forProcessesOf(const fs::path& exe, const std::function<void(HANDLE)>& each) {
    int count = 0;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W e{};
    e.dwSize = sizeof e;
    for (BOOL more = Process32FirstW(snap, &e); more; more = Process32NextW(snap, &e)) {
        HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE | SYNCHRONIZE, FALSE,
                               e.th32ProcessID);
        if (!h) continue;
        wchar_t path[MAX_PATH] = {};
        DWORD n = MAX_PATH;
        if (QueryFullProcessImageNameW(h, 0, path, &n) && _wcsicmp(path, exe.wstring().c_str()) == 0 &&
            WaitForSingleObject(h, 0) == WAIT_TIMEOUT) {
            ++count;
            each(h);
        }
        CloseHandle(h);
    }
    CloseHandle(snap);
    return count;
}

inline int processesOf(const fs::path& exe) {
    return forProcessesOf(exe, [](HANDLE) {});
}

// Ends every process started from `exe` (a windowless acadsim.exe that Dravex started).
inline void endProcessesOf(const fs::path& exe) {
    forProcessesOf(exe, [](HANDLE h) {
        TerminateProcess(h, 1);
        WaitForSingleObject(h, 5000);
    });
}

}  // namespace mainwin::wine
