// The start with settings files edited by hand or damaged: counts far beyond what the files hold,
// zero-filled or foreign-encoded files, values of thousands of bytes, NUL bytes, files of tens of
// megabytes with sections and keys repeated thousands of times.  Each start returns at once with the
// lines the files hold and the defaults where a value is unusable.  A count of two billion read key
// by key would run for minutes: a regression shows as this test timing out.
#include "fixture.h"

#include "base/cp932.h"

namespace mainwin::test {
namespace {

using Lines = std::vector<std::string>;

class DamagedFiles : public MainTest {
protected:
    fs::path mainIni() const { return dir / "dravex20.ini"; }
    fs::path plotIni() const { return dir / "plot.ini"; }
    fs::path currentSet() const { return dir / "BottonSets" / "base.ini"; }
    void put(const fs::path& file, const std::string& bytes) { base::writeFileAtomically(file, bytes); }

    // What a start shows with every file unusable: the defaults of every key, no papers, the default
    // plot buttons and empty macros.
    void expectDefaults(MainLogic& m) {
        store::MainControls controls;
        controls.layoutSizeIndex = -1;  // no paper to select
        EXPECT_EQ(view.controls, controls);
        EXPECT_EQ(m.settings().env, store::EnvironmentSettings{});
        EXPECT_EQ(view.windowBounds, store::kMainWindowDesignedBounds);
        EXPECT_TRUE(view.papers.empty());
        for (int i = 0; i < kPlotButtons; ++i) {
            EXPECT_EQ(view.buttons[i].caption, "PloterName") << i;
            EXPECT_TRUE(view.buttons[i].visible) << i;
            EXPECT_EQ(m.ploter(i).Profile(), plot::PlotProfile{}) << i;
            EXPECT_TRUE(m.ploter(i).ModelMacro().empty()) << i;
            EXPECT_TRUE(m.ploter(i).LayoutMacro().empty()) << i;
        }
        EXPECT_TRUE(m.scaleCheck().MacroLines().empty());
        EXPECT_TRUE(m.scaleSet().MacroLines().empty());
    }
};

TEST_F(DamagedFiles, HugeCountsReadTheLinesTheFilesHold) {
    put(plotIni(),
        "[PaperSize]\r\nPAGE=2000000000\r\nPageSize0=A3=420x297\r\nPageSize1=\r\n"
        "PageSize7=B4=364x257\r\n");
    base::ProfileFile(currentSet()).update([](base::ProfileDocument& d) {
        d.writeString("Ploter1Fleld", "MACRO1_LINES", "2000000000");
        d.writeString("Ploter1Fleld", "MACRO1-40", "extra");  // beyond the shipped 18 lines, now counted
        d.writeString("Ploter2Fleld", "MACRO2_LINES", "-3");
        d.writeString("Ploter3Fleld", "MACRO1_LINES", "0x7FFFFFFF");
    });
    put(mainIni(),
        "[ScaleCheckFleld]\r\nMACRO_LINES=2147483647\r\nMACRO0=first\r\nMACRO9=second\r\n"
        "[ScaleSet]\r\nMACRO_LINES=$FFFFFFFF\r\nMACRO0=never\r\n");
    MainLogic& m = start();

    EXPECT_EQ(view.papers, (Lines{"A3", "B4"}));
    EXPECT_EQ(m.layoutPaperSizes(), (Lines{"420x297", "364x257"}));
    const Lines& model = m.ploter(0).ModelMacro();
    ASSERT_EQ(model.size(), 19u);
    EXPECT_EQ(model.front(), "-plot");
    EXPECT_EQ(model.back(), "extra");
    EXPECT_TRUE(m.ploter(1).LayoutMacro().empty()) << "a negative count is an empty list";
    EXPECT_EQ(m.ploter(2).ModelMacro().size(), 18u);
    EXPECT_EQ(m.scaleCheck().MacroLines(), (Lines{"first", "second"}));
    EXPECT_TRUE(m.scaleSet().MacroLines().empty());
    EXPECT_EQ(view.buttons[0].caption, "A3 プリンタ");
}

TEST_F(DamagedFiles, ZeroFilledAndForeignEncodedFilesGiveTheDefaults) {
    // Notepad's "Unicode": UTF-16 LE with its byte order mark.
    auto utf16 = [](const std::string& ascii) {
        std::string out = "\xFF\xFE";
        for (char c : ascii) out += std::string{c, '\0'};
        return out;
    };
    const struct {
        const char* name;
        std::string mainIni, plotIni, currentSet;
    } cases[] = {
        {"zero-filled", std::string(65536, '\0'), std::string(4096, '\0'), std::string(8192, '\0')},
        {"UTF-16",
         utf16("[MainWindow]\r\nPrintMode=0\r\nZIP=1\r\n[ScaleSet]\r\nMACRO_LINES=1\r\nMACRO0=a\r\n"),
         utf16("[PaperSize]\r\nPAGE=1\r\nPageSize0=A3=420x297\r\n"),
         utf16("[Ploter1Fleld]\r\nUSERNAME=A3\r\nMACRO1_LINES=1\r\nMACRO1-0=-plot\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put(mainIni(), c.mainIni);
        put(plotIni(), c.plotIni);
        put(currentSet(), c.currentSet);
        expectDefaults(start());
        logic.reset();
    }
}

TEST_F(DamagedFiles, LongValuesAndNulBytesGiveTheDefaultsOfTheirKeysOnly) {
    const std::string nul(1, '\0');
    put(mainIni(),
        "[MainWindow]\r\n"
        "PrintArea=" +
            std::string(5000, '2') +
            "\r\n"  // no integer
            "LayoutAdjust=" +
            std::string(5000, '7') +
            "\r\n"  // read as its first 2047 bytes
            "FileSort=2" +
            nul + "\r\n"  // no integer
            + std::string(4096, '\0') +
            "ScaleCalc=0\r\n"  // a damaged block hides this key
            "PrintMode=0\r\n"  // and the file goes on after it
            "CurrentBtnSet=" +
            std::string(3000, 'S') +
            "\r\n"  // no such set
            "[ScaleSet]\r\nMACRO_LINES=" +
            std::string(4000, '9') + "\r\nMACRO0=never\r\n");
    put(plotIni(), "[PaperSize]\r\n" + nul + "PAGE=9\r\nPAGE=2\r\nPageSize0=" + std::string(3000, 'N') +
                       "=420x297\r\nPageSize1=A3=420x297\r\n");
    MainLogic& m = start();

    EXPECT_EQ(view.controls.printArea, store::PrintArea::Extents);
    EXPECT_EQ(view.controls.layoutAdjust, std::string(2047, '7'));
    EXPECT_EQ(view.controls.fileSort, store::FileSort::Ascending);
    EXPECT_EQ(view.controls.scaleCalc, store::ScaleCalc::FromDimscale);
    EXPECT_EQ(view.controls.printMode, store::PrintMode::Mixed);
    EXPECT_EQ(m.settings().currentBtnSet, std::string(2047, 'S'));
    for (const auto& b : view.buttons) EXPECT_EQ(b.caption, "PloterName");
    EXPECT_TRUE(m.scaleSet().MacroLines().empty());
    // The cut leaves no "=": the whole value is the size, as for any definition without one.
    EXPECT_EQ(view.papers, (Lines{"", "A3"})) << "\"\\0PAGE\" is another key";
    EXPECT_EQ(m.layoutPaperSizes()[0], std::string(2047, 'N'));
}

TEST_F(DamagedFiles, FilesOfTensOfMegabytesWithRepeatedSectionsAndKeysReadTheirFirstOccurrences) {
    // The main settings: the section repeated thousands of times behind a block of unknown keys,
    // each copy with other values; only the first copy counts.
    std::string settings = "[MainWindow]\r\nPrintArea=2\r\nZIP=1\r\nCurrentBtnSet=Base\r\n";
    for (int i = 0; i < 150000; ++i)
        settings += "Unknown" + std::to_string(i) + "=" + std::string(40, 'u') + "\r\n";
    for (int i = 0; i < 5000; ++i) settings += "[mainwindow]\r\nPrintArea=1\r\nZIP=0\r\nFileSort=2\r\n";
    for (int i = 0; i < 5000; ++i) settings += "PrintArea=" + std::to_string(i % 3) + "\r\n";
    settings += "[ScaleCheckFleld]\r\nMACRO_LINES=2000000000\r\n";
    for (int i = 0; i < 100000; ++i) settings += "MACRO0=first\r\n";  // one key thousands of times
    // plot.ini: thousands of definitions, the same index repeated, tens of megabytes of other keys.
    std::string papers = "[PaperSize]\r\nPAGE=2000000000\r\n";
    for (int i = 0; i < 3000; ++i)
        papers += "PageSize" + std::to_string(i) + "=P" + std::to_string(i) + "=1x2\r\n";
    for (int i = 0; i < 3000; ++i) papers += "PageSize0=again=3x4\r\n[PaperSize]\r\nPAGE=1\r\n";
    for (int i = 0; i < 120000; ++i)
        papers += "Device" + std::to_string(i) + "=" + std::string(100, 'd') + "\r\n";
    put(mainIni(), settings);
    put(plotIni(), papers);
    ASSERT_GT(settings.size() + papers.size(), 20'000'000u);
    MainLogic& m = start();

    EXPECT_EQ(view.controls.printArea, store::PrintArea::Window);
    EXPECT_TRUE(view.controls.zip);
    EXPECT_EQ(view.controls.fileSort, store::FileSort::Ascending);
    EXPECT_EQ(m.scaleCheck().MacroLines(), (Lines{"first"}));
    ASSERT_EQ(view.papers.size(), 3000u);
    EXPECT_EQ(view.papers.front(), "P0");
    EXPECT_EQ(view.papers.back(), "P2999");
    EXPECT_EQ(view.buttons[0].caption, "A3 プリンタ");
}

}  // namespace
}  // namespace mainwin::test
