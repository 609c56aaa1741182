// What the Wine tests of Dravex.exe share: program folders below the build folder, started
// programs that end with the test, and the wait for the plot run's closing message.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include "base/files.h"
#include "desk/win32/wide.h"
#include "drive.h"
#include "wine_helpers.h"

#include <filesystem>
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

}  // namespace mainwin::wine
