// The plot button profile: loading with its defaults, saving in the set's order and form, and the
// shipped template set.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/cp932.h"
#include "base/files.h"
#include "desk/fake/fake_desktop.h"
#include "desk/fake/scripted_message_box.h"
#include "plot/ploter.h"

namespace plot::test {
namespace {

namespace fs = std::filesystem;

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("dv plot profile " + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir / "BottonSets");
        desk.setProgramFolder(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    void writeSet(const std::string& name, const std::string& utf8Text) {
        base::writeFileAtomically(dir / "BottonSets" / (name + ".ini"), base::toCp932(utf8Text));
    }
    std::string setText(const std::string& name) {
        return base::fromCp932(base::readFileBytes(dir / "BottonSets" / (name + ".ini")).value_or(""));
    }
    Ploter make(const char* section = "Ploter2Fleld") {
        return Ploter(desk, boxes, PlotPorts{}, dir / "dravex20.ini", section);
    }

    desk::FakeDesktop desk;
    desk::ScriptedMessageBoxUi boxes;
    fs::path dir;
};

TEST_F(ProfileTest, NewPloterHoldsTheDefaultsAndTheTemporaryDrawing) {
    Ploter p = make();
    EXPECT_EQ(p.Profile(), PlotProfile{});
    EXPECT_EQ(p.TemporaryDrawingPath(), base::pathToUtf8(dir / "tmp.dwg"));
    EXPECT_EQ(p.section(), "Ploter2Fleld");
    EXPECT_EQ(p.settingsFile(), dir / "dravex20.ini");

    p.SetUserName("x");
    p.ModelMacro() = {"a"};
    p.LoadProfile("missing");  // no file: defaults and empty macros again
    EXPECT_EQ(p.Profile(), PlotProfile{});
    EXPECT_TRUE(p.ModelMacro().empty());
    EXPECT_EQ(p.UserName(), "PloterName");
    EXPECT_EQ(p.PrintDevice(), "None");
    EXPECT_EQ(p.PaperSize(), "000x000");
    EXPECT_EQ(p.OffsetX(), "0");
    EXPECT_TRUE(p.Available());
}

TEST_F(ProfileTest, LoadingAppliesTheDefaultsOfEachKey) {
    writeSet("s",
             "[Ploter1Fleld]\r\nUSERNAME=other\r\n"
             "[ploter2fleld]\r\n"  // section names without regard to case
             "USERNAME=\r\nPrintDevice=\r\nPrintStyle=acad.ctb\r\nPaperName=\"\"A3 \"\"\r\n"
             "AVAILABLE=2\r\nFILEPLOT=1\r\nPAGESTOP=0x1\r\nCENTERPRINT=yes\r\nPDFPRINT=1\r\n"
             "PAPERSIZE=\r\nPAPERDIRECTION=1\r\nOffsetX=\r\nOffsetY= 5.5 \r\n"
             "MACRO1_LINES=3\r\nMACRO1-0=-plot\r\nMACRO1-1=\r\nMACRO1-2=#SCALE\r\nMACRO1-3=beyond the count\r\n"
             "MACRO2_LINES=1\r\nMACRO2-0=#ENTER\r\n");
    Ploter p = make();
    p.LoadProfile("S");  // set names without regard to case
    EXPECT_EQ(p.UserName(), "PloterName");
    EXPECT_EQ(p.PrintDevice(), "None");
    EXPECT_EQ(p.PrintStyle(), "acad.ctb");
    EXPECT_EQ(p.PaperName(), "A3 ") << "one pair of quotes goes in the INI layer, one in the profile";
    EXPECT_FALSE(p.Available()) << "only 1 is on";
    EXPECT_TRUE(p.FilePlot());
    EXPECT_TRUE(p.PageStop()) << "0x1 is the integer 1";
    EXPECT_FALSE(p.CenterPrint());
    EXPECT_TRUE(p.PdfPrint());
    EXPECT_EQ(p.PaperSize(), "000x000");
    EXPECT_EQ(p.PaperDirection(), 1);
    EXPECT_EQ(p.OffsetX(), "") << "an empty offset stays empty";
    EXPECT_EQ(p.OffsetY(), "5.5");
    EXPECT_EQ(p.ModelMacro(), (acad::Macro{"-plot", "#SCALE"}));
    EXPECT_EQ(p.LayoutMacro(), (acad::Macro{"#ENTER"}));

    writeSet("t", "[Ploter2Fleld]\r\nAVAILABLE=abc\r\nPaperName=A3\r\n");
    p.LoadProfile("t");
    EXPECT_TRUE(p.Available()) << "a value that is not an integer reads as the default";
    EXPECT_EQ(p.PaperName(), "A3");
}

TEST_F(ProfileTest, SavingWritesEveryKeyInTheSetsOrderAndLoadsBack) {
    writeSet("s", "; kept\r\n[Ploter2Fleld]\r\nUnknown=1\r\nMACRO1_LINES=5\r\nMACRO1-3=old three\r\nMACRO1-4=old four\r\n");
    Ploter p = make();
    p.LoadProfile("s");
    p.SetUserName("A3 プリンタ");
    p.SetPrintDevice("LBP-A3 Printer");
    p.SetPaperName(" A3 ");
    p.SetFilePlot(true);
    p.SetCenterPrint(true);
    p.SetPaperDirection(1);
    p.SetOffsetX("10");
    p.ModelMacro() = {"-plot", "", "#SCALE"};
    p.LayoutMacro() = {"#ENTER"};
    p.SaveProfile("s");

    EXPECT_EQ(setText("s"),
              "; kept\r\n[Ploter2Fleld]\r\nUnknown=1\r\nMACRO1_LINES=3\r\nMACRO1-3=old three\r\nMACRO1-4=old four\r\n"
              "USERNAME=A3 プリンタ\r\nPrintDevice=LBP-A3 Printer\r\nPrintStyle=None\r\nPaperName=\" A3 \"\r\n"
              "AVAILABLE=1\r\nFILEPLOT=1\r\nPAGESTOP=0\r\nCENTERPRINT=1\r\nPDFPRINT=0\r\nPAPERSIZE=000x000\r\n"
              "PAPERDIRECTION=1\r\nOffsetX=10\r\nOffsetY=0\r\nMACRO1-0=-plot\r\nMACRO1-1=\r\nMACRO1-2=#SCALE\r\n"
              "MACRO2_LINES=1\r\nMACRO2-0=#ENTER\r\n");

    Ploter q = make();
    q.LoadProfile("s");
    PlotProfile expected = p.Profile();
    EXPECT_EQ(q.Profile(), expected) << "the paper name keeps its blanks";
    EXPECT_EQ(q.ModelMacro(), (acad::Macro{"-plot", "#SCALE"})) << "the empty line is lost";
}

TEST_F(ProfileTest, ASetThatCannotBeWrittenRaisesTheWriteError) {
    Ploter p = make();
    fs::remove_all(dir / "BottonSets");
    try {
        p.SaveProfile("s");
        FAIL() << "no error";
    } catch (const base::Error& e) {
        EXPECT_NE(e.text().find("に書き込めません"), std::string::npos) << e.text();
    }
}

TEST_F(ProfileTest, ShippedTemplateSetIsCp932WithFourWorkingProfiles) {
    std::string bytes = base::readFileBytes(fs::path(DV_BASE_INI)).value_or("");
    ASSERT_FALSE(bytes.empty());
    EXPECT_NE(bytes.find(base::toCp932("USERNAME=A3 プリンタ\r\n")), std::string::npos) << "CP932 text";
    for (std::size_t i = bytes.find('\n'); i != std::string::npos; i = bytes.find('\n', i + 1))
        ASSERT_EQ(bytes[i - 1], '\r') << "CR LF at byte " << i;

    fs::copy_file(fs::path(DV_BASE_INI), dir / "BottonSets" / "base.ini");
    struct Expected {
        const char* section;
        const char* name;
        const char* device;
        const char* paper;
        const char* size;
        bool pdf, file;
    };
    const Expected expected[] = {
        {"Ploter1Fleld", "A3 プリンタ", "LBP-A3 Printer", "A3", "420x297", false, false},
        {"Ploter2Fleld", "A3 PDF", "DWG To PDF.pc3", "ISO full bleed A3 (420.00 x 297.00 mm)", "420x297", true, false},
        {"Ploter3Fleld", "A4 フィット", "LBP-A3 Printer", "A4", "297x210", false, false},
        {"Ploter4Fleld", "A1 プロッタ", "DWF6 ePlot.pc3", "ISO A1 (841.00 x 594.00 mm)", "841x594", false, true},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.section);
        Ploter p = make(e.section);
        p.LoadProfile("Base");
        EXPECT_EQ(p.UserName(), e.name);
        EXPECT_EQ(p.PrintDevice(), e.device);
        EXPECT_EQ(p.PaperName(), e.paper);
        EXPECT_EQ(p.PaperSize(), e.size);
        EXPECT_EQ(p.PdfPrint(), e.pdf);
        EXPECT_EQ(p.FilePlot(), e.file);
        EXPECT_TRUE(p.Available());
        EXPECT_EQ(p.ModelMacro().front(), "-plot");
        EXPECT_EQ(p.LayoutMacro().back(), "Y");
    }
}

}  // namespace
}  // namespace plot::test
