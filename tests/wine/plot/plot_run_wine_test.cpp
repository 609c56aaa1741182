// A whole plot run under Wine: the shipped button No.1 starts acadsim.exe like AutoCAD, plots three
// sample drawings through real windows and messages with the progress window on screen, and quits
// it.  The run's folder (run-<case>\ below this build folder) is kept for inspection.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "acadsim/engine/journal.h"
#include "base/files.h"
#include "desk/fake/scripted_message_box.h"
#include "desk/win32/win32_desktop.h"
#include "plot/fake/scripted_scale_dialogs.h"
#include "plot/ploter.h"
#include "plot/texts.h"
#include "plot/win32/plotteing_form.h"
#include "wine_helpers.h"

namespace plot::test {
namespace {

namespace fs = std::filesystem;

// Build-tree paths come as Unix paths; Wine shows the Unix root as drive Z:.
// The real desktop with the run's folder as the program folder.
class FolderDesktop : public desk::Win32Desktop {
public:
    explicit FolderDesktop(fs::path folder) : folder_(std::move(folder)) {}
    fs::path programFolder() override { return folder_; }

private:
    fs::path folder_;
};

std::vector<std::string> lines(const fs::path& file) {
    std::vector<std::string> out;
    std::string bytes = base::readFileBytes(file).value_or("");
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        out.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

TEST(PlotRunWine, ShippedButtonOnePlotsThreeDrawingsThroughAcadsim) {
    fs::path folder = winetest::windowsPath(DV_RUN_ROOT "/run-ShippedButtonOne");
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder / "dwg");
    fs::create_directories(folder / "BottonSets");
    fs::copy_file(winetest::windowsPath(DV_ACADSIM_EXE), folder / "acadsim.exe");
    fs::copy_file(winetest::windowsPath(DV_ACADSIM_TEMPLATE), folder / "Drawing1.dwg");
    fs::copy_file(winetest::windowsPath(DV_BASE_INI), folder / "BottonSets" / "base.ini");
    base::writeFileAtomically(folder / "acadsim.ini", "[acadsim]\r\nJournalDir=journal\r\n[Delays]\r\nOpen=100\r\nPlot=100\r\n");
    std::vector<std::string> drawings;
    for (const char* name : {"a3-1to1.dwg", "a3-1to100.dwg", "layout-current.dwg"}) {
        fs::copy_file(winetest::windowsPath(DV_SAMPLE_DRAWINGS) / name, folder / "dwg" / name);
        drawings.push_back(base::pathToUtf8(folder / "dwg" / name));
    }

    FolderDesktop desk(folder);
    desk::ScriptedMessageBoxUi boxes;  // the closing message would wait for a user
    ScriptedScaleDialogs dialogs;
    win32::TPlotteingFormFactory windows;
    Ploter p(desk, boxes, PlotPorts{&dialogs, &windows, nullptr, desk::kNullWindow}, folder / "dravex20.ini",
             "Ploter1Fleld");
    p.LoadProfile("Base");
    ASSERT_EQ(p.UserName(), "A3 プリンタ");
    p.SetAcadPath(base::pathToUtf8(folder / "acadsim.exe"));
    ASSERT_EQ(p.FindOrStartAcad(15), acad::FindResult::Attached);

    PlotRunOptions o;
    o.drawings = drawings;
    o.commandWait = 20;
    o.modelScalePrint = true;
    o.scaleWarning = true;
    o.layoutBasePaperSize = "420x297";
    o.closeAcad = true;
    p.RunBatch(o);

    EXPECT_TRUE(dialogs.shown().empty());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, kRunFinishedText);
    EXPECT_FALSE(p.IsAttached()) << "AutoCAD was quit";

    auto record = [](const std::string& drawing, const char* layout, const char* area, const char* scale,
                     const char* offset) {
        return acadsim::jsonLine({drawing, layout, "LBP-A3 Printer", "A3", "mm", "landscape", area, scale, offset,
                                  "monochrome.ctb", ""});
    };
    EXPECT_EQ(lines(folder / "journal" / "acadsim-plots.jsonl"),
              (std::vector<std::string>{record(drawings[0], "Model", "extents", "1:1", "center"),
                                        record(drawings[1], "Model", "extents", "1:100", "center"),
                                        record(drawings[2], "Sheet2", "layout", "1:1", "0,0")}));
    // The dialog settings went back before AutoCAD was quit.
    std::vector<std::string> in = lines(folder / "journal" / "acadsim-input.log");
    ASSERT_GE(in.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(in.end() - 7, in.end()),
              (std::vector<std::string>{"FILEDIA\\n", "1\\n", "CMDDIA\\n", "1\\n", "PROXYNOTICE\\n", "1\\n", "quit\\n"}));
    base::ProfileFile settings(folder / "dravex20.ini");
    EXPECT_EQ(settings.readInteger("PlottingWindow", "Left", 0), 378) << "the progress window kept its place";
}

}  // namespace
}  // namespace plot::test
