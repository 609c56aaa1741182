#include <gtest/gtest.h>

#include "acadsim/engine/journal.h"
#include "acadsim/engine/settings.h"
#include "acadsim/engine/textutil.h"
#include "base/cp932.h"

namespace acadsim {
namespace {

TEST(Settings, DefaultsGiveAQuickAutoCADLT2004) {
    Settings s = parseSettings("");
    EXPECT_EQ(s.generation, Generation::Acad2004);
    EXPECT_EQ(s.productName(), "AutoCAD LT");
    EXPECT_EQ(s.delays.openMs, 0);
    EXPECT_FALSE(s.faults.startWithoutWindows);
    ASSERT_FALSE(s.devices.empty());
    EXPECT_EQ(s.devices[0].name, "DWG To PDF.pc3");
    EXPECT_EQ(s.devices[0].papers[1].widthMm, 420);
    EXPECT_EQ(s.devices[0].papers[1].heightMm, 297);
}

TEST(Settings, TheExampleFileDescribesTheDefaults) {
    auto bytes = readFileBytes(ACADSIM_EXAMPLE_INI);
    ASSERT_TRUE(bytes.has_value());
    Settings example = parseSettings(*bytes), defaults;
    EXPECT_EQ(example.generation, defaults.generation);
    EXPECT_EQ(example.productName(), defaults.productName());
    EXPECT_EQ(example.journalDir, defaults.journalDir);
    EXPECT_EQ(example.saveDialogCombo, defaults.saveDialogCombo);
    EXPECT_EQ(example.fonts, defaults.fonts);
    EXPECT_EQ(example.shapes, defaults.shapes);
    EXPECT_EQ(example.plotStyles, defaults.plotStyles);
    ASSERT_EQ(example.devices.size(), defaults.devices.size());
    for (std::size_t i = 0; i < defaults.devices.size(); ++i) {
        EXPECT_EQ(example.devices[i].name, defaults.devices[i].name);
        ASSERT_EQ(example.devices[i].papers.size(), defaults.devices[i].papers.size());
        for (std::size_t k = 0; k < defaults.devices[i].papers.size(); ++k) {
            EXPECT_EQ(example.devices[i].papers[k].name, defaults.devices[i].papers[k].name);
            EXPECT_EQ(example.devices[i].papers[k].widthMm, defaults.devices[i].papers[k].widthMm);
        }
    }
}

TEST(Settings, ReadsEverySectionInUtf8AndCp932) {
    const std::string ini =
        "; comment\r\n"
        "[ACADSIM]\r\n"
        "generation = 2000\r\n"
        "Product=AutoCAD\r\n"
        "JournalDir=\"journal dir\"\r\n"
        "SaveDialogCombo=2\r\n"
        "[Delays]\r\nStartup=1500\r\nOpen=200\r\nSave=x\r\nPlot=-5\r\nVariable=250\r\n"
        "[Faults]\r\nNoHistoryBox=1\r\nExitInCommand=7\r\nHangAtCommand=20\r\nHangFor=-3\r\nRefuseLimits="
        "1\r\nRefuseDrawings=a."
        "dwg | 図面.dwg\r\n"
        "ExitOnOpen=crash.dwg\r\nHangOnOpen=a.dwg|b.dwg\r\nPlotFails=Plotter One | 第二プロッタ\r\n"
        "[Support]\r\nFonts=txt.shx|romans.shx\r\nShapes=\r\n"
        "[Device2]\r\nName=第二プロッタ\r\nPaper1=A1\r\n"
        "[Device1]\r\nName=Plotter One\r\nPaper2=ISO A3 (420.00 x 297.00 mm)\r\nPaper1=用紙 8.5 x 11 "
        "Inches\r\n"
        "Paper3=Custom\r\nSize3=100x50\r\n";
    for (const std::string& bytes : {ini, base::toCp932(ini)}) {
        Settings s = parseSettings(bytes);
        EXPECT_EQ(s.generation, Generation::Acad2000);
        EXPECT_EQ(s.productName(), "AutoCAD");
        EXPECT_EQ(s.journalDir, "journal dir");
        EXPECT_EQ(s.saveDialogCombo, ComboMode::Alternate);
        EXPECT_EQ(s.delays.startupMs, 1500);
        EXPECT_EQ(s.delays.openMs, 200);
        EXPECT_EQ(s.delays.saveMs, 0);
        EXPECT_EQ(s.delays.plotMs, 0);
        EXPECT_EQ(s.delays.variableMs, 250);
        EXPECT_TRUE(s.faults.noHistoryBox);
        EXPECT_TRUE(s.faults.refuseLimits);
        EXPECT_EQ(s.faults.exitInCommand, 7);
        EXPECT_EQ(s.faults.hangAtCommand, 20);
        EXPECT_EQ(s.faults.hangForMs, 0);
        EXPECT_EQ(s.faults.refusedDrawings, (std::vector<std::string>{"a.dwg", "図面.dwg"}));
        EXPECT_EQ(s.faults.exitDrawings, (std::vector<std::string>{"crash.dwg"}));
        EXPECT_EQ(s.faults.hangDrawings, (std::vector<std::string>{"a.dwg", "b.dwg"}));
        EXPECT_EQ(s.faults.failingDevices, (std::vector<std::string>{"Plotter One", "第二プロッタ"}));
        EXPECT_EQ(s.fonts, (std::vector<std::string>{"txt.shx", "romans.shx"}));
        EXPECT_TRUE(s.shapes.empty());
        ASSERT_EQ(s.devices.size(), 2u);
        EXPECT_EQ(s.devices[0].name, "Plotter One");
        EXPECT_EQ(s.devices[1].name, "第二プロッタ");
        ASSERT_EQ(s.devices[0].papers.size(), 3u);
        EXPECT_EQ(s.devices[0].papers[0].name, "用紙 8.5 x 11 Inches");
        EXPECT_NEAR(s.devices[0].papers[0].widthMm, 215.9, 1e-9);
        EXPECT_EQ(s.devices[0].papers[1].widthMm, 420);
        EXPECT_EQ(s.devices[0].papers[2].heightMm, 50);
        EXPECT_EQ(s.devices[1].papers[0].heightMm, 841);
    }
}

TEST(Journal, EscapesControlCharactersOnOneLine) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"FILEDIA\n", "FILEDIA\\n"},
        {"\x1b", "\\e"},
        {"C:\\dwg\\new.dwg\n", "C:\\\\dwg\\\\new.dwg\\n"},
        {"a\r\tb\x01\x7f", "a\\r\\tb\\x01\\x7F"},
        {"レイアウト名\n\n", "レイアウト名\\n\\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(escapeInput(c.in), c.out);
}

TEST(Journal, PlotRecordIsOneJsonObject) {
    PlotRecord r{"C:\\a\\\"q\".dwg", "Model", "DWG To PDF.pc3", "A3", "mm", "landscape", "limits", "1:100",
                 "center", "なし", ""};
    EXPECT_EQ(jsonLine(r),
              "{\"drawing\":\"C:\\\\a\\\\\\\"q\\\".dwg\",\"layout\":\"Model\",\"device\":\"DWG To PDF.pc3\","
              "\"paper\":\"A3\",\"units\":\"mm\",\"orientation\":\"landscape\",\"area\":\"limits\","
              "\"scale\":\"1:100\",\"offset\":\"center\",\"style\":\"なし\",\"file\":\"\"}");
}

}  // namespace
}  // namespace acadsim
