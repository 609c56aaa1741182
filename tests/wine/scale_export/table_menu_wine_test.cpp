// The scale table's context menu under Wine: its two entries, "コピー" onto the clipboard and
// "CSV保存..." through the save dialog into a file, checked byte for byte.
#include <gtest/gtest.h>
#include <windows.h>

#include "base/files.h"
#include "desk/win32/wide.h"
#include "drive.h"
#include "scale/export/win32/table_menu.h"

#include <filesystem>
#include <string>
#include <thread>

namespace scale::win32 {
namespace {

namespace fs = std::filesystem;

constexpr int kTimeoutMs = 20000;

const Table kTable = {
    {"図面名", "A0", "A1", "A2", "A3", "A4", "DIMSCALE", "LIMMIN", "LIMMAX"},
    {"平面図.dwg", "レイアウ", "トが印刷", "", "", "", "1.0000", "0.0000,0.0000", "420.0000,297.0000"},
    {"立面図.dwg", "1/35.32", "1/49.96", "1/70.71", "1/100", "1/141.42", "100.0000", "0,0", "42000,29700"},
};

const std::string kTableText =
    "図面名\tA0\tA1\tA2\tA3\tA4\tDIMSCALE\tLIMMIN\tLIMMAX\r\n"
    "平面図.dwg\tレイアウ\tトが印刷\t\t\t\t1.0000\t0.0000,0.0000\t420.0000,297.0000\r\n"
    "立面図.dwg\t1/35.32\t1/49.96\t1/70.71\t1/100\t1/141.42\t100.0000\t0,0\t42000,29700\r\n";

// The clipboard and the save dialog want an owner window.
struct Owner {
    HWND window = CreateWindowExW(0, L"STATIC", L"尺度チェック", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    ~Owner() { DestroyWindow(window); }
};

std::string clipboardText(HWND owner) {
    std::string text;
    if (!OpenClipboard(owner)) return "(clipboard not open)";
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        if (auto* p = static_cast<const wchar_t*>(GlobalLock(h))) {
            text = desk::fromWide(p);
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    return text;
}

TEST(TableMenuWine, TheMenuOffersCopyAndCsvSave) {
    HMENU menu = createTableMenu();
    ASSERT_EQ(GetMenuItemCount(menu), 2);
    wchar_t text[64];
    GetMenuStringW(menu, kCopyCommand, text, 64, MF_BYCOMMAND);
    EXPECT_EQ(desk::fromWide(text), "コピー");
    GetMenuStringW(menu, kSaveCsvCommand, text, 64, MF_BYCOMMAND);
    EXPECT_EQ(desk::fromWide(text), "CSV保存...");
    DestroyMenu(menu);
}

// The popup on screen: a helper thread picks its first entry with the keyboard, as a user would.
TEST(TableMenuWine, ChoosingCopyInThePopupCopiesTheTable) {
    Owner owner;
    HWND list = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 50, owner.window,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(owner.window, SW_SHOW);
    OpenClipboard(owner.window);
    EmptyClipboard();
    CloseClipboard();
    bool seen = false;
    std::thread user([&] {
        for (int waited = 0; waited < kTimeoutMs && !seen; waited += 50) {
            Sleep(50);
            HWND popup = FindWindowW(L"#32768", nullptr);
            if (!popup || !IsWindowVisible(popup)) continue;
            seen = true;
            PostMessageW(popup, WM_KEYDOWN, VK_DOWN, 0);
            PostMessageW(popup, WM_KEYDOWN, VK_RETURN, 0);
        }
    });
    showTableMenu(list, POINT{-1, -1}, kTable);
    user.join();
    EXPECT_TRUE(seen) << "no popup menu";
    EXPECT_EQ(clipboardText(owner.window), kTableText);
}

TEST(TableMenuWine, CopyPutsTheWholeTableOnTheClipboardAsTabSeparatedText) {
    Owner owner;
    runTableCommand(owner.window, kCopyCommand, kTable);
    EXPECT_EQ(clipboardText(owner.window), kTableText);
}

// Works the save dialog like a user: types the file name and presses the save button (or cancels).
void saveThroughDialog(HWND owner, const std::string& fileName, bool save) {
    bool seen = false;
    std::thread user([&] {
        HWND dialog = drive::waitWindow("CSV保存", kTimeoutMs);
        seen = dialog != nullptr;
        if (!dialog) return;
        HWND name = drive::findControl(dialog, "#1152");  // edt1, the file name
        if (!name) name = drive::findControl(dialog, "#1148");
        if (name) SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(desk::toWide(fileName).c_str()));
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(save ? IDOK : IDCANCEL, BN_CLICKED), 0);
    });
    runTableCommand(owner, kSaveCsvCommand, kTable);
    user.join();
    EXPECT_TRUE(seen) << "no save dialog";
}

TEST(TableMenuWine, CsvSaveWritesTheFileNamedInTheDialog) {
    Owner owner;
    const fs::path folder = fs::path(DV_RUN_ROOT) / "run-CsvSave";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::string windowsFolder = "Z:" + folder.string();
    for (char& c : windowsFolder)
        if (c == '/') c = '\\';

    saveThroughDialog(owner.window, windowsFolder + "\\尺度 一覧", false);
    EXPECT_TRUE(fs::is_empty(folder)) << "cancelled: no file";

    saveThroughDialog(owner.window, windowsFolder + "\\尺度 一覧", true);
    const fs::path file = base::pathFromUtf8(windowsFolder + "\\尺度 一覧.csv");
    EXPECT_EQ(base::readFileBytes(file).value_or("(no file)"),
              "\xEF\xBB\xBF"
              "図面名,A0,A1,A2,A3,A4,DIMSCALE,LIMMIN,LIMMAX\r\n"
              "平面図.dwg,レイアウ,トが印刷,,,,1.0000,\"0.0000,0.0000\",\"420.0000,297.0000\"\r\n"
              "立面図.dwg,1/35.32,1/49.96,1/70.71,1/100,1/141.42,100.0000,\"0,0\",\"42000,29700\"\r\n")
        << "the extension .csv added";
}

}  // namespace
}  // namespace scale::win32
