// TGetDirDlg (ChooseFolder) on screen under Wine: the dialog is modal on the test's thread; a helper
// thread works it like a user through its controls.
#include <gtest/gtest.h>
#include <windows.h>

#include "base/files.h"
#include "base/utf8.h"
#include "desk/win32/wide.h"
#include "drive.h"
#include "modal_user.h"
#include "ui/controls.h"
#include "ui/get_dir_dlg.h"
#include "ui/get_dir_dlg_ids.h"
#include "wine_helpers.h"

#include <filesystem>
#include <string>

namespace ui::test {
namespace {

namespace fs = std::filesystem;

using winetest::withUser;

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

}  // namespace
}  // namespace ui::test
