// The drawing list saved and loaded as a user does it, under Wine: Dravex.exe started with drawings on
// its command line, "一覧を保存..." through the Save dialog, Dravex closed and started again,
// "一覧を読み込む..." of that file through the Open dialog: the same drawings in the same order.  A
// drawing deleted meanwhile is named in one message and the others still come.
#include <gtest/gtest.h>
#include <windows.h>

#include "base/files.h"
#include "desk/win32/wide.h"
#include "dravex_run.h"
#include "drive.h"
#include "mainwin/texts.h"
#include "mainwin/win32/main_window_ids.h"
#include "wine_helpers.h"

#include <filesystem>
#include <string>
#include <vector>

namespace mainwin::test {
namespace {

namespace fs = std::filesystem;
using namespace wine;

const std::string kMain = kMainCaption;

HWND control(const std::string& caption) { return drive::findControl(drive::findWindow(kMain), caption); }

// The drawing count once it shows `want` (what it shows after the time-out otherwise).
std::string waitCount(const std::string& want) {
    std::string now;
    for (int i = 0; i < kTimeoutMs / 50; ++i) {
        now = drive::textOf(control("#5101"));
        if (now == want) break;
        Sleep(50);
    }
    return now;
}

// Picks a menu command of the main window, as a click on it does.
void pickMenu(int command) { PostMessageW(drive::findWindow(kMain), WM_COMMAND, MAKEWPARAM(command, 0), 0); }

// Works a file dialog like a user: types the file name and presses the button that takes it.
void chooseFile(const std::string& title, const std::string& file) {
    HWND dialog = drive::waitWindow(title, kTimeoutMs);
    ASSERT_TRUE(dialog) << "no dialog " << title;
    HWND name = drive::findControl(dialog, "#1152");  // edt1, the file name
    if (!name) name = drive::findControl(dialog, "#1148");
    ASSERT_TRUE(name) << drive::describeChildren(dialog);
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(desk::toWide(file).c_str()));
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(drive::waitGone(title, kTimeoutMs));
}

void closeDravex(Process& p) {
    PostMessageW(drive::findWindow(kMain), WM_CLOSE, 0, 0);
    ASSERT_TRUE(p.exited(kTimeoutMs)) << "Dravex did not end";
}

TEST(ListFileWine, ASavedListComesBackAfterARestartInItsOrder) {
    const fs::path folder = programFolder("ListFile");
    const fs::path drawings = folder / base::pathFromUtf8("現場 図面");
    fs::create_directories(drawings);
    std::vector<std::string> paths;
    for (const char* name : {"平面図.dwg", "a3-1to1.dwg", "三つのレイアウト.dwg", "plain.dxf"}) {
        fs::copy_file(winetest::windowsPath(DV_SAMPLE_DRAWINGS) / base::pathFromUtf8(name),
                      drawings / base::pathFromUtf8(name));
        paths.push_back(base::pathToUtf8(drawings / base::pathFromUtf8(name)));
    }
    const fs::path list = folder / base::pathFromUtf8("今日の一覧.txt");

    std::vector<std::string> before;
    {
        Process first;
        start(first, folder / "Dravex.exe", paths, folder);
        ASSERT_TRUE(drive::waitWindow(kMain, kTimeoutMs));
        ASSERT_EQ(waitCount("4"), "4");
        before = drive::treeViewItems(control("#5020"));
        ASSERT_EQ(before.size(), 4u);

        pickMenu(IDM_ListSave);
        // Without its extension: the dialog adds ".txt".
        chooseFile(kListSaveTitle, base::pathToUtf8(folder / base::pathFromUtf8("今日の一覧")));
        std::string written;
        for (int i = 0; i < kTimeoutMs / 50 && written.empty(); ++i) {
            written = base::readFileBytes(list).value_or("");
            if (written.empty()) Sleep(50);
        }
        std::string expected = "\xEF\xBB\xBF";
        for (const std::string& line : before) {
            for (const std::string& p : paths)
                if (p.ends_with("\\" + line)) expected += p + "\r\n";
        }
        EXPECT_EQ(written, expected) << "the tree's drawings in its order, UTF-8 with CR LF";
        closeDravex(first);
    }

    Process second;
    start(second, folder / "Dravex.exe", {}, folder);
    ASSERT_TRUE(drive::waitWindow(kMain, kTimeoutMs));
    ASSERT_EQ(waitCount("0"), "0");
    pickMenu(IDM_ListLoad);
    chooseFile(kListLoadTitle, base::pathToUtf8(list));
    ASSERT_EQ(waitCount("4"), "4");
    EXPECT_EQ(drive::treeViewItems(control("#5020")), before);

    // A drawing gone since: named once, and the others join those in the tree, in the list's order.
    fs::remove(drawings / "plain.dxf");
    pickMenu(IDM_ListLoad);
    chooseFile(kListLoadTitle, base::pathToUtf8(list));
    drive::MessageBoxInfo box = drive::waitMessage(kTimeoutMs, kMessageCaption);
    ASSERT_TRUE(box.window);
    EXPECT_EQ(box.text, std::string(kListMissingStart) + "1" + kListMissingMiddle + "    " +
                            base::pathToUtf8(drawings / "plain.dxf"));
    drive::answer(box.window, "OK");
    ASSERT_EQ(waitCount("7"), "7");
    std::vector<std::string> after = before;
    for (const std::string& line : before)
        if (line != "plain.dxf") after.push_back(line);
    EXPECT_EQ(drive::treeViewItems(control("#5020")), after);
    EXPECT_TRUE(drive::messageBoxes().empty());
    closeDravex(second);
}

}  // namespace
}  // namespace mainwin::test
