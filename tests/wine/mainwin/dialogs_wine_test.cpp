// The main window's dialogs on screen under Wine: TGetDirDlg (ChooseFolder), the shell's folder
// browser (BrowseForFolder) and TAboutBox.  Each dialog is modal on the test's thread; a helper thread
// works it like a user through its controls.
#include <gtest/gtest.h>
#include <windows.h>

#include "base/files.h"
#include "base/utf8.h"
#include "desk/win32/wide.h"
#include "drive.h"
#include "mainwin/texts.h"
#include "mainwin/win32/about_box.h"
#include "ui/browse_for_folder.h"
#include "ui/controls.h"
#include "ui/get_dir_dlg.h"
#include "ui/get_dir_dlg_ids.h"
#include "wine_helpers.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace mainwin::test {
namespace {

namespace fs = std::filesystem;

constexpr int kTimeoutMs = 20000;

// Runs `user` on a helper thread once a window titled `title` shows, while `dialog` runs here.
template <class Dialog>
void withUser(const std::string& title, const std::function<void(HWND)>& user, Dialog dialog) {
    bool seen = false;
    std::thread t([&] {
        HWND w = drive::waitWindow(title, kTimeoutMs);
        seen = w != nullptr;
        if (w) user(w);
    });
    dialog();
    t.join();
    ASSERT_TRUE(seen) << "no window \"" << title << "\"";
}

std::string selectedEntry(HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_DirectoryListBox1);
    LRESULT i = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (i == LB_ERR) return {};
    std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(wcslen(text.c_str()));
    std::string t = desk::fromWide(text);
    return t.substr(t.find_first_not_of(' '));
}

void press(HWND dialog, int id) { PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

const std::string kCaption = "プリンタ環境設定検索パスの設定";

TEST(GetDirDlgWine, AMissingInitialFolderShowsTheProgramFolderAndCancelGivesItBack) {
    ui::TGetDirDlg dlg;
    const std::string missing = "Q:\\どこにもない";
    std::string programFolderName = base::pathToUtf8(base::pathFromUtf8(ui::programFolder()).filename());
    std::string shown;
    std::string answer;
    withUser(
        kCaption,
        [&](HWND w) {
            shown = selectedEntry(w);
            press(w, IDC_CancelBtn);
        },
        [&] { answer = dlg.ChooseFolder(nullptr, kCaption, missing); });
    EXPECT_EQ(shown, programFolderName);
    EXPECT_EQ(answer, missing) << "Cancel: the initial folder exactly as passed";

    withUser(
        kCaption, [&](HWND w) { press(w, IDC_OKBtn); },
        [&] { answer = dlg.ChooseFolder(nullptr, kCaption, missing); });
    EXPECT_EQ(answer, ui::programFolder()) << "OK: the folder shown";

    withUser(
        kCaption, [&](HWND w) { PostMessageW(w, WM_CLOSE, 0, 0); },
        [&] { answer = dlg.ChooseFolder(nullptr, kCaption, missing); });
    EXPECT_EQ(answer, ui::programFolder()) << "the close box: the folder the dialog started with";
}

TEST(GetDirDlgWine, ADoubleClickedSubfolderIsTheAnswerAtOK) {
    fs::path root = winetest::windowsPath(DV_RUN_ROOT) / "dialogs-GetDir";
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(root / base::pathFromUtf8("図面"));
    fs::create_directories(root / "other");
    ui::TGetDirDlg dlg;
    std::string answer;
    withUser(
        "印刷スタイル検索パスの設定",
        [&](HWND w) {
            HWND list = GetDlgItem(w, IDC_DirectoryListBox1);
            // The subfolder entries follow the path; find ours by its text.
            LRESULT n = SendMessageW(list, LB_GETCOUNT, 0, 0);
            for (LRESULT i = 0; i < n; ++i) {
                SendMessageW(list, LB_SETCURSEL, i, 0);
                if (selectedEntry(w) == "図面") break;
            }
            SendMessageW(w, WM_COMMAND, MAKEWPARAM(IDC_DirectoryListBox1, LBN_DBLCLK),
                         reinterpret_cast<LPARAM>(list));
            press(w, IDC_OKBtn);
        },
        [&] { answer = dlg.ChooseFolder(nullptr, "印刷スタイル検索パスの設定", base::pathToUtf8(root)); });
    EXPECT_EQ(answer, base::pathToUtf8(root / base::pathFromUtf8("図面")));
}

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
            for (int i = 0; !selected.empty() && i < kTimeoutMs / 50 && drive::textOf(edit) != selected; ++i) Sleep(50);
            PostMessageW(w, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        });
        bool chosen = ui::BrowseForFolder(nullptr, title, kMyComputer, inOut);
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

TEST(AboutBoxWine, ShowsTheVersionAndClosesWithOK) {
    win32::TAboutBox about;
    std::string product, label, version;
    withUser(
        "Dravex バージョン情報",
        [&](HWND w) {
            product = drive::textOf(drive::findControl(w, "Dravex"));
            label = drive::textOf(drive::findControl(w, "Version"));
            version = drive::textOf(drive::findControl(w, "2.31"));
            drive::click(drive::findControl(w, "OK"));
        },
        [&] { about.ShowModal(nullptr); });
    EXPECT_EQ(product, "Dravex");
    EXPECT_EQ(label, "Version");
    EXPECT_EQ(version, "2.31");
}

}  // namespace
}  // namespace mainwin::test
