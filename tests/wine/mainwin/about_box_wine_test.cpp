// TAboutBox on screen under Wine: the dialog is modal on the test's thread; a helper thread reads it
// and closes it like a user.
#include <gtest/gtest.h>
#include <windows.h>

#include "drive.h"
#include "mainwin/win32/about_box.h"
#include "modal_user.h"

#include <string>

namespace mainwin::test {
namespace {

using winetest::withUser;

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
