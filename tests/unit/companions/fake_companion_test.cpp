// The simulated KvSaveOK4 that plot-run tests use, against the stand-in's own Save dialog and
// overwrite question in FakeDesktop: what the companion port sees must match the real companion.
#include <gtest/gtest.h>

#include <filesystem>

#include "acadsim/fake/fake_acad.h"
#include "base/files.h"
#include "companions/companion_port.h"
#include "companions/fake/fake_companion.h"

namespace companions {
namespace {

namespace fs = std::filesystem;

class FakeCompanionTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("dv companions " + std::string(::testing::UnitTest::GetInstance()
                                                                                ->current_test_info()
                                                                                ->name()));
        fs::remove_all(dir);
        fs::create_directories(dir / "dwg");
        fs::copy_file(fs::path(DV_ACADSIM_TEMPLATE), dir / "Drawing1.dwg");
        fs::copy_file(fs::path(DV_SAMPLE_DRAWINGS) / "three-layouts.dwg", dir / "dwg" / "three-layouts.dwg");
        desk.setProgramFolder(dir);
        acadsim::Settings settings;
        settings.saveDialogCombo = acadsim::ComboMode::Alternate;
        acad.emplace(desk, dir, settings);
        acad->type("FILEDIA\n0\nfileopen\n" + base::pathToUtf8(dir / "dwg" / "three-layouts.dwg") + "\n");
    }
    void TearDown() override {
        acad.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // A layout plot to the PDF device as a plot run sends it, the name handed over at the answer
    // to the file-output question.
    WaitEnd plot(CompanionPort& port, const std::string& base) {
        acad->type("-plot\ny\nA3-1to1\nDWG To PDF.pc3\nISO full bleed A3 (420.00 x 297.00 mm)\nM\nL\nN\n\nF\nC\nY\n"
                   "acad.ctb\nY\nN\nN\nN\nN\n");
        EXPECT_EQ(port.postName(base), HandOver::Posted);
        acad->type("N\nY\n");
        return port.waitForReply({});
    }

    fs::path dir;
    desk::FakeDesktop desk;
    std::optional<acadsim::FakeAcad> acad;
    CompanionReplies replies;
};

TEST_F(FakeCompanionTest, FillDialogSavesThroughTheStandInsDialogAndAnswersItsOverwriteQuestion) {
    desk::Hwnd main = createReplyWindow(desk, replies);
    FakeCompanion kv(desk);
    kv.setMode(FakeCompanion::Mode::FillDialog);
    DesktopCompanion port(desk, replies);
    ASSERT_TRUE(port.start(main));
    std::string base = base::pathToUtf8(dir / "dwg" / "three-layouts") + "_A3-1to1";

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(plot(port, base), WaitEnd::Replied);
        ASSERT_EQ(acad->engine().plots().size(), static_cast<std::size_t>(run + 1));
        EXPECT_EQ(acad->engine().plots().back().file, base + ".pdf");
        EXPECT_TRUE(acad->engine().dialogs().empty());
    }
    EXPECT_TRUE(fs::exists(base::pathFromUtf8(base + ".pdf")));
    EXPECT_EQ(kv.replies(), (std::vector<std::string>{"success", "success"}));
    port.finish();
    desk.sleep(10);
    EXPECT_FALSE(kv.running());
    EXPECT_TRUE(desk.atoms().empty());
}

TEST_F(FakeCompanionTest, FillDialogWithoutDialogFailsAfterItsTries) {
    desk::Hwnd main = createReplyWindow(desk, replies);
    FakeCompanion kv(desk);
    kv.setMode(FakeCompanion::Mode::FillDialog);
    DesktopCompanion port(desk, replies);
    ASSERT_TRUE(port.start(main));
    ASSERT_EQ(port.postName("C:\\nothing"), HandOver::Posted);
    EXPECT_EQ(port.waitForReply({}), WaitEnd::Failed);
    EXPECT_EQ(kv.replies(), std::vector<std::string>{"failure"});
    EXPECT_GE(desk.nowMs(), 100 * 1100);
}

// The stand-in may be launched by the test too: the companion passes other starts on.
TEST_F(FakeCompanionTest, StartsItDoesNotHandleGoToTheHandlerBeforeIt) {
    acadsim::FakeAcadLauncher launcher(desk, dir);
    FakeCompanion kv(desk);
    EXPECT_TRUE(desk.startProcess("\"" + launcher.programPath() + "\"", false).started);
    EXPECT_NE(launcher.last(), nullptr);
    EXPECT_FALSE(desk.startProcess("\"C:\\other\\KvSaveOK4.exe\"", false).started);
    EXPECT_TRUE(kv.starts().empty());
}

}  // namespace
}  // namespace companions
