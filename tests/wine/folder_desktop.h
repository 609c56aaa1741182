// The real desktop (Win32Desktop) with a folder of the test's as the program folder, for Wine tests
// that run the program's logic in their own process on a program folder they assemble.
#pragma once

#include "desk/win32/win32_desktop.h"

#include <filesystem>
#include <utility>

namespace winetest {

class FolderDesktop : public desk::Win32Desktop {
public:
    explicit FolderDesktop(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::filesystem::path programFolder() override { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace winetest
