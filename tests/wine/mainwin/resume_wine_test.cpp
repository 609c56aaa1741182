// A broken night resumed, under Wine, as a user meets it in the morning: six drawings from a ZIP,
// Dravex ended (TerminateProcess) after the third plot.  At the next start Dravex asks whether the
// three it did not reach go back into the list; "はい" lists them (the archive's members are still
// where they were unpacked), and a press plots them.  Each run has its record.
#include <gtest/gtest.h>
#include <windows.h>

#include "../../unit/archive/zip_writer.h"
#include "base/files.h"
#include "base/profile.h"
#include "dravex_run.h"
#include "drive.h"
#include "mainwin/texts.h"
#include "plot/run_record.h"
#include "store/texts.h"
#include "wine_helpers.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace mainwin::test {
namespace {

namespace fs = std::filesystem;
using namespace wine;

const std::string kMain = kMainCaption;

int plotLines(const fs::path& journal) { return static_cast<int>(lines(journal).size()); }

std::vector<fs::path> records(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".csv") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

std::string waitCount(HWND main, const std::string& want) {
    std::string now;
    for (int i = 0; i < kTimeoutMs / 50; ++i) {
        now = drive::textOf(drive::findControl(main, "#5101"));
        if (now == want) break;
        Sleep(50);
    }
    return now;
}

TEST(ResumeWine, ABrokenRunOfSixFromAZipIsResumedWithTheThreeNotPlotted) {
    const fs::path folder = programFolder("Resume");
    fs::copy_file(winetest::windowsPath(DV_ACADSIM_EXE), folder / "acadsim.exe");
    // Plots that take a while, so that Dravex can be ended between the third and the fourth.
    base::writeFileAtomically(folder / "acadsim.ini",
                              "[acadsim]\r\nJournalDir=journal\r\n[Delays]\r\nPlot=1500\r\n");
    const std::string drawing =
        base::readFileBytes(winetest::windowsPath(DV_SAMPLE_DRAWINGS) / "a3-1to100.dwg").value_or("");
    ASSERT_FALSE(drawing.empty());
    std::vector<archive_test::ZipEntry> entries{{"night/", ""}};
    for (int i = 1; i <= 6; ++i) entries.push_back({"night/s" + std::to_string(i) + ".dwg", drawing});
    const fs::path zip = folder / "night.zip";
    base::writeFileAtomically(zip, archive_test::zipArchive(entries));
    base::ProfileFile(folder / store::kMainSettingsFileName).update([&](base::ProfileDocument& d) {
        d.writeString("MainWindow", "AcadExePath", base::pathToUtf8(folder / "acadsim.exe"));
        d.writeInteger("MainWindow", "PrintMode", 0);
        d.writeInteger("MainWindow", "AcadCommandWait", 20);
        d.writeBool("MainWindow", "AcadClose", false);
        d.writeBool("MainWindow", "ZIP", true);  // archives of this kind are taken
    });
    const fs::path journal = folder / "journal" / "acadsim-plots.jsonl";
    const fs::path log = folder / "log";

    {
        Process first;
        start(first, folder / "Dravex.exe", {base::pathToUtf8(zip)}, folder);
        HWND main = drive::waitWindow(kMain, kTimeoutMs);
        ASSERT_TRUE(main);
        ASSERT_EQ(waitCount(main, "6"), "6");
        drive::click(drive::findControl(main, "#5104"));
        // The third plot is in the journal and in the record: Dravex ends there, as the PC would.
        for (int i = 0; i < 1200; ++i) {
            const std::vector<fs::path> r = records(log);
            const auto run = r.empty() ? std::nullopt : plot::readRecord(r.back());
            if (plotLines(journal) >= 3 && run && run->drawingsPlotted() >= 3) break;
            Sleep(50);
        }
        ASSERT_EQ(plotLines(journal), 3);
        TerminateProcess(first.handle, 1);
        ASSERT_TRUE(first.exited(kTimeoutMs));
        // The PC ended: AutoCAD is gone too.
        endProcessesOf(folder / "acadsim.exe");
    }
    ASSERT_EQ(records(log).size(), 1u);
    const fs::path firstRecord = records(log).front();
    {
        const auto run = plot::readRecord(firstRecord);
        ASSERT_TRUE(run);
        EXPECT_TRUE(run->broken()) << "no last line";
        EXPECT_EQ(run->drawingsPlotted(), 3);
        EXPECT_EQ(run->notReached().size(), 3u);
    }
    const std::vector<std::string> left = plot::readRecord(firstRecord)->notReached();

    Process second;
    start(second, folder / "Dravex.exe", {}, folder);
    drive::MessageBoxInfo question = drive::waitMessage(kTimeoutMs);
    ASSERT_TRUE(question.window) << "the question at the start";
    EXPECT_NE(question.text.find("6 図面中 3 図面を印刷"), std::string::npos) << question.text;
    EXPECT_NE(question.text.find("残りの 3 図面を一覧に戻しますか？"), std::string::npos) << question.text;
    for (const std::string& path : left) EXPECT_TRUE(fs::exists(base::pathFromUtf8(path))) << path;
    drive::answer(question.window, "はい");
    HWND main = drive::waitWindow(kMain, kTimeoutMs);
    ASSERT_TRUE(main);
    ASSERT_EQ(waitCount(main, "3"), "3");
    EXPECT_EQ(plotLines(journal), 3) << "nothing plotted before the press";

    drive::click(drive::findControl(main, "#5104"));
    drive::MessageBoxInfo end = waitRunEnd();
    ASSERT_TRUE(end.window);
    drive::answer(end.window, "OK");
    EXPECT_EQ(plotLines(journal), 6);
    ASSERT_EQ(records(log).size(), 2u);
    const auto run = plot::readRecord(records(log).back());
    ASSERT_TRUE(run);
    EXPECT_EQ(run->end, plot::RunEnd::kFinished);
    EXPECT_EQ(run->drawingsPlotted(), 3);
    std::vector<std::string> paths;
    for (const plot::RecordedDrawing& d : run->drawings) paths.push_back(d.path);
    EXPECT_EQ(paths, left);
    EXPECT_EQ(plot::readRecord(firstRecord)->end, plot::RunEnd::kBroken) << "asked once";

    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(second.exited(kTimeoutMs));
    endProcessesOf(folder / "acadsim.exe");
}

}  // namespace
}  // namespace mainwin::test
