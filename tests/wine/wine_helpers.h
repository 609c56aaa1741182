// Helpers of every Wine test: the build tree's paths, which CMake gives the tests as Unix paths, as
// the Windows programs under Wine see them (drive Z: is the Unix root), and the text of a window of
// the test's own process.
#pragma once

#include "base/files.h"
#include "base/wide.h"

#include <windows.h>

#include <filesystem>
#include <string>

namespace winetest {

inline std::string windowsPathText(std::string unixPath) {
    for (char& c : unixPath)
        if (c == '/') c = '\\';
    return "Z:" + unixPath;
}

inline std::filesystem::path windowsPath(const std::string& unixPath) {
    return base::pathFromUtf8(windowsPathText(unixPath));
}

// GetWindowTextW: for the test's own windows, without sending to another process.
inline std::string windowText(HWND w) {
    wchar_t buf[512] = {};
    GetWindowTextW(w, buf, 512);
    return base::fromWide(buf);
}

}  // namespace winetest
