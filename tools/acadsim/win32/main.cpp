// acadsim.exe: the AutoCAD stand-in with real windows.  Settings come from acadsim.ini beside the
// program; an argument naming a .dwg (the shell's "open" of a drawing) is the drawing it opens.
#include <windows.h>

#include <shellapi.h>

#include <filesystem>
#include <optional>

#include "acadsim/engine/engine.h"
#include "acadsim/engine/textutil.h"
#include "shell.h"

namespace {

std::filesystem::path programFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    return std::filesystem::path(path).parent_path();
}

// The first argument ending in .dwg or .dxf, made absolute.
std::optional<std::filesystem::path> drawingArgument() {
    int count = 0;
    LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!args) return std::nullopt;
    std::optional<std::filesystem::path> drawing;
    for (int i = 1; i < count && !drawing; ++i) {
        std::string arg = acadsim::win32::utf8(args[i]);
        if (acadsim::endsWithNoCase(arg, ".dwg") || acadsim::endsWithNoCase(arg, ".dxf")) {
            std::error_code ec;
            std::filesystem::path p = std::filesystem::absolute(std::filesystem::path(args[i]), ec);
            drawing = ec ? std::filesystem::path(args[i]) : p;
        }
    }
    LocalFree(args);
    return drawing;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    std::filesystem::path folder = programFolder();
    acadsim::Engine engine(acadsim::loadSettings(folder / L"acadsim.ini"), folder,
                           static_cast<std::int64_t>(GetTickCount64()), drawingArgument());
    acadsim::win32::Shell shell(instance, engine);
    shell.sync();
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (shell.dialogMessage(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
