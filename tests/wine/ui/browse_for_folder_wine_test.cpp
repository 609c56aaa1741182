// The shell's folder browser (BrowseForFolder) on screen under Wine: the browser is modal on the
// test's thread; a helper thread works it like a user.
#include <gtest/gtest.h>
#include <windows.h>

#include "base/files.h"
#include "base/utf8.h"
#include "drive.h"
#include "mainwin/texts.h"
#include "ui/browse_for_folder.h"

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

namespace ui::test {
namespace {

namespace fs = std::filesystem;

constexpr int kTimeoutMs = 20000;

// The shell's browser: the dialog that shows our title text above its tree.
HWND findBrowser(const std::string& title) {
    for (int i = 0; i < kTimeoutMs / 50; ++i) {
        for (HWND w : drive::findWindows("~"))
            if (drive::classOf(w) == "#32770" && drive::findControl(w, title)) return w;
        Sleep(50);
    }
    return nullptr;
}

TEST(BrowseForFolderWine, AnExistingFolderIsPreselectedAndAMissingOneIsEmptied) {
    // Near a drive's root: Wine's browser opens the preset folder one level at a time.
    fs::path folder = "C:\\dialogs-Browse";
    std::error_code ec;
    fs::create_directories(folder, ec);
    struct Cleanup {
        fs::path f;
        ~Cleanup() {
            std::error_code e;
            fs::remove(f, e);
        }
    } cleanup{folder};
    const std::string title = "固定解凍先のフォルダ";
    // `selected`: the name the browser's edit box shows once it has selected the preset folder (the
    // browser selects it in steps); empty: press at once.
    // A browser that never showed fails the test: its answer would be the one of a cancel.
    auto browse = [&](std::string& inOut, int button, const std::string& selected = "") {
        std::atomic<bool> seen{false};
        std::thread t([&] {
            HWND w = findBrowser(title);
            seen = w != nullptr;
            if (!w) return;
            HWND edit = FindWindowExW(w, nullptr, L"Edit", nullptr);
            for (int i = 0; !selected.empty() && i < kTimeoutMs / 50 && drive::textOf(edit) != selected; ++i)
                Sleep(50);
            PostMessageW(w, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        });
        bool chosen = ui::BrowseForFolder(nullptr, title, mainwin::kMyComputer, inOut);
        t.join();
        EXPECT_TRUE(seen) << "the browser never showed";
        return chosen;
    };

    std::string inOut = base::pathToUtf8(folder);
    EXPECT_TRUE(browse(inOut, IDOK, "dialogs-Browse")) << "OK on the preselected folder";
    EXPECT_TRUE(base::equalsNoCase(inOut, base::pathToUtf8(folder))) << inOut;

    inOut = base::pathToUtf8(folder);
    EXPECT_FALSE(browse(inOut, IDCANCEL));
    EXPECT_EQ(inOut, base::pathToUtf8(folder)) << "a cancel leaves an existing folder as it was";

    inOut = "Q:\\どこにもない";
    EXPECT_FALSE(browse(inOut, IDCANCEL));
    EXPECT_EQ(inOut, "") << "a folder that does not exist is emptied";
}

}  // namespace
}  // namespace ui::test
