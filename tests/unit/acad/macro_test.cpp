// Macros: the stored form, the loading and storing rules, and the two workers that own macros.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "acad/acad_macro.h"
#include "base/cp932.h"
#include "base/files.h"
#include "desk/fake/fake_desktop.h"
#include "desk/fake/scripted_message_box.h"

namespace acad::test {
namespace {

class Macros : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() / ("dv acad macro " + std::string(info->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ini = dir / "dravex20.ini";
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void write(const std::string& utf8) { std::ofstream(ini, std::ios::binary) << base::toCp932(utf8); }
    std::string read() const { return base::fromCp932(base::readFileBytes(ini).value_or("")); }

    desk::FakeDesktop desk;
    desk::ScriptedMessageBoxUi boxes;
    std::filesystem::path dir;
    std::filesystem::path ini;
};

TEST_F(Macros, LoadingSkipsEmptyAndMissingLinesAndReadsNoMoreThanTheCount) {
    write("[MainWindow]\r\nMACRO_LINES=9\r\n"
          "[ScaleCheckFleld]\r\nmacro_lines=5\r\nMACRO0=-plot\r\nMACRO1=\r\nMACRO2=#SCALECHECK\r\n"
          "MACRO4=  \"y\"  \r\nMACRO5=beyond the count\r\n");
    AcadMacro worker(desk, boxes, ini, "scalecheckfleld");
    EXPECT_EQ(worker.MacroLines(), (Macro{"-plot", "#SCALECHECK", "y"}));

    // A missing section or file is an empty macro.
    AcadMacro none(desk, boxes, ini, "PageSize");
    EXPECT_TRUE(none.MacroLines().empty());
    AcadMacro noFile(desk, boxes, dir / "missing.ini", "PageSize");
    EXPECT_TRUE(noFile.MacroLines().empty());
}

TEST_F(Macros, TheDestructorStoresTheMacroAndLeavesHigherKeysOfALongerOne) {
    write("[ScaleSet]\r\nMACRO_LINES=5\r\nMACRO0=a\r\nMACRO1=b\r\nMACRO2=c\r\nMACRO3=d\r\nMACRO4=e\r\n");
    {
        AcadMacro worker(desk, boxes, ini, "ScaleSet");
        ASSERT_EQ(worker.MacroLines().size(), 5u);
        worker.MacroLines() = {"LIMMIN", "#PUTLIMMIN", "save"};
    }
    std::string text = read();
    EXPECT_NE(text.find("MACRO_LINES=3\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("MACRO0=LIMMIN\r\nMACRO1=#PUTLIMMIN\r\nMACRO2=save\r\nMACRO3=d\r\nMACRO4=e\r\n"), std::string::npos)
        << text;
    AcadMacro again(desk, boxes, ini, "ScaleSet");
    EXPECT_EQ(again.MacroLines(), (Macro{"LIMMIN", "#PUTLIMMIN", "save"}));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Macros, AnEmptyLineIsLostAtTheNextLoadAndTheCountShrinksAtTheNextStore) {
    {
        AcadMacro worker(desk, boxes, ini, "PageSize");
        worker.MacroLines() = {"-plot", "", "#GETPAGESIZE"};
    }
    EXPECT_NE(read().find("MACRO_LINES=3\r\nMACRO0=-plot\r\nMACRO1=\r\nMACRO2=#GETPAGESIZE\r\n"), std::string::npos);
    {
        AcadMacro worker(desk, boxes, ini, "PageSize");
        EXPECT_EQ(worker.MacroLines(), (Macro{"-plot", "#GETPAGESIZE"}));
    }
    EXPECT_NE(read().find("MACRO_LINES=2\r\n"), std::string::npos);
}

TEST_F(Macros, AFailedStoreIsShownWithItsTextAndEndsTheStoreOnly) {
    auto unwritable = dir / "no such folder" / "dravex20.ini";
    {
        AcadMacro worker(desk, boxes, unwritable, "ScaleSet");
        worker.MacroLines() = {"LIMMIN"};
        EXPECT_THROW(worker.StoreMacro(), base::Error);
    }
    ASSERT_EQ(boxes.shown().size(), 1u);  // from the destructor
    EXPECT_EQ(boxes.shown()[0].text, base::cannotWriteMessage(unwritable));
    EXPECT_EQ(boxes.shown()[0].caption, "Dravex");
}

TEST_F(Macros, PlotButtonKeysAndAcadMacroTwo) {
    base::ProfileDocument doc;
    storeMacro(doc, "Ploter1Fleld", kModelMacroCountKey, kModelMacroLinePrefix, {"-plot", "y", "#PRINTDEVICE"});
    storeMacro(doc, "Ploter1Fleld", kLayoutMacroCountKey, kLayoutMacroLinePrefix, {"#ENTER "});
    std::string text = base::fromCp932(doc.serialize());
    EXPECT_EQ(text,
              "[Ploter1Fleld]\r\nMACRO1_LINES=3\r\nMACRO1-0=-plot\r\nMACRO1-1=y\r\nMACRO1-2=#PRINTDEVICE\r\n"
              "MACRO2_LINES=1\r\nMACRO2-0=#ENTER \r\n");
    EXPECT_EQ(loadMacro(doc, "PLOTER1FLELD", kModelMacroCountKey, kModelMacroLinePrefix),
              (Macro{"-plot", "y", "#PRINTDEVICE"}));

    write("");
    {
        AcadMacroTwo worker(desk, boxes, ini, "Ploter1Fleld");
        EXPECT_EQ(worker.settingsFile(), ini);
        EXPECT_EQ(worker.section(), "Ploter1Fleld");
        worker.ModelMacro().push_back("-plot");
        worker.LayoutMacro().push_back("#LAYOUTSCALE");
        EXPECT_EQ(worker.ModelMacro().size(), 1u);
        EXPECT_EQ(worker.LayoutMacro().size(), 1u);
    }
    EXPECT_EQ(read(), "");  // nothing stored on destruction
}

TEST_F(Macros, AMacroLineIsTypedAsItStands) {
    desk::Hwnd main = desk.createWindow({.className = "AfxFrame", .text = "AutoCAD", .popup = false});
    KvControl worker(desk, boxes);
    worker.SetAcadWindows({main, main, main, main});
    sendMacroLine(worker, "#ENTER ");  // not the keyword: a trailing blank makes an ordinary line
    sendMacroLine(worker, "#enter");
    sendMacroLine(worker, "");
    std::vector<std::string> typed;
    for (const auto& m : desk.messageLog())
        if (m.msg == desk::kWmCopyData) typed.push_back(m.data);
    EXPECT_EQ(typed, (std::vector<std::string>{std::string("#ENTER \n\0", 9), std::string("#enter\n\0", 8),
                                               std::string("\n\0", 2)}));
}

}  // namespace
}  // namespace acad::test
