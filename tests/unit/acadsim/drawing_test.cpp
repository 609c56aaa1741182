#include <gtest/gtest.h>

#include "acadsim/engine/drawing.h"
#include "fixture.h"

namespace acadsim::test {
namespace {

Drawing load(const std::string& name) {
    auto d = loadDrawing(samplesDir() / u8path(name));
    EXPECT_TRUE(d.has_value()) << name;
    return d.value_or(Drawing{});
}

std::vector<std::string> layoutNames(const Drawing& d) {
    std::vector<std::string> names;
    for (const Layout& l : d.layouts) names.push_back(l.name);
    return names;
}

TEST(Dxf, ReadsHeaderValuesOfTheSamples) {
    struct Case {
        const char* file;
        XY min, max;
        double dimScale;
        bool modelCurrent;
    } cases[] = {
        {"a3-1to1.dwg", {0, 0}, {420, 297}, 1, true},
        {"a3-1to100.dwg", {0, 0}, {42000, 29700}, 100, true},
        {"平面図.dwg", {0, 0}, {42000, 29700}, 100, true},
        {"limits-unset.dwg", {0, 0}, {12, 9}, 1, true},
        {"dimscale50.dwg", {0, 0}, {21000, 14850}, 50, true},
        {"dimscale45.dwg", {0, 0}, {18900, 13365}, 45, true},
        {"layout-current.dwg", {0, 0}, {420, 297}, 1, false},
        {"plain.dxf", {0, 0}, {297, 210}, 1, true},
    };
    for (const Case& c : cases) {
        Drawing d = load(c.file);
        EXPECT_EQ(d.limMin.x, c.min.x) << c.file;
        EXPECT_EQ(d.limMin.y, c.min.y) << c.file;
        EXPECT_EQ(d.limMax.x, c.max.x) << c.file;
        EXPECT_EQ(d.limMax.y, c.max.y) << c.file;
        EXPECT_EQ(d.dimScale, c.dimScale) << c.file;
        EXPECT_EQ(d.modelCurrent, c.modelCurrent) << c.file;
    }
}

TEST(Dxf, ReadsLayoutsWithTheirPlotSettings) {
    Drawing d = load("three-layouts.dwg");
    EXPECT_EQ(layoutNames(d), (std::vector<std::string>{"Model", "A3-1to1", "A3-1to100", "配置図"}));
    EXPECT_EQ(d.activeLayout, "A3-1to1");
    const Layout* l100 = d.findLayout("a3-1TO100");
    ASSERT_NE(l100, nullptr);
    EXPECT_EQ(l100->plot.device, "DWF6 ePlot.pc3");
    EXPECT_EQ(l100->plot.paper, "ISO A3 (420.00 x 297.00 mm)");
    EXPECT_EQ(l100->plot.styleTable, "monochrome.ctb");
    EXPECT_FALSE(l100->plot.fit);
    EXPECT_EQ(l100->plot.drawingUnits, 100);
    EXPECT_EQ(l100->limMax.x, 42000);
    EXPECT_TRUE(d.findLayout("配置図")->plot.fit);
    EXPECT_EQ(d.findLayout("配置図")->plot.styleTable, "なし");
    EXPECT_TRUE(d.model().plot.fit);
    EXPECT_EQ(d.blockName(*d.findLayout("A3-1to1")), "*Paper_Space");
    EXPECT_EQ(d.blockName(*d.findLayout("A3-1to100")), "*Paper_Space0");
    EXPECT_EQ(d.blockName(*d.findLayout("配置図")), "*Paper_Space1");

    // The same drawing written in CP932, as AutoCAD 2004 writes DXF.
    Drawing sjis = load("三つのレイアウト.dwg");
    EXPECT_EQ(layoutNames(sjis), layoutNames(d));
    EXPECT_EQ(sjis.entities.size(), d.entities.size());
}

TEST(Dxf, TakesAutoCADDefaultsForWhatIsMissing) {
    Drawing d = load("limits-unset.dwg");
    EXPECT_EQ(layoutNames(d), (std::vector<std::string>{"Model", "Layout1", "Layout2"}));
    EXPECT_EQ(d.model().plot.device, "なし");
    EXPECT_EQ(d.model().plot.styleTable, "なし");
    EXPECT_EQ(d.entities.size(), 2u);

    Drawing empty = *loadDrawing(templateDrawing());
    EXPECT_EQ(empty.limMax.x, 12);
    EXPECT_EQ(empty.limMax.y, 9);
    EXPECT_TRUE(empty.entities.empty());
    EXPECT_EQ(empty.name(), "Drawing1.dwg");
}

TEST(Dxf, ReadsStylesFontsAndShapes) {
    Drawing font = load("missing-font.dwg");
    ASSERT_EQ(font.styles.size(), 3u);
    EXPECT_EQ(font.styles[1].name, "注記");
    EXPECT_EQ(font.styles[1].font, "nosuchfont.shx");
    EXPECT_EQ(font.styles[2].bigFont, "nosuchbig.shx");
    Drawing shape = load("missing-shape.dwg");
    EXPECT_TRUE(shape.styles[1].isShape);
    EXPECT_EQ(shape.styles[1].font, "nosuchshape.shx");
}

TEST(Dxf, RefusesWhatIsNotDxf) {
    for (std::string text : {std::string(""), std::string("hello\nworld\n"), std::string("AC1018\0\0binary", 14),
                             std::string("0\nLINE\n10\n0\n"), std::string("0\nSECTION\nX\nHEADER\n")})
        EXPECT_FALSE(parseDxf(text).has_value()) << text;
    EXPECT_FALSE(loadDrawing(samplesDir() / "not-dxf.dwg").has_value());
    EXPECT_FALSE(loadDrawing(samplesDir() / "no-such-file.dwg").has_value());
    // Values that are no numbers fall back to the defaults.
    auto d = parseDxf("0\nSECTION\n2\nHEADER\n9\n$LIMMAX\n10\nabc\n20\n9\n9\n$DIMSCALE\n40\n?\n0\nENDSEC\n0\nEOF\n");
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->limMax.x, 12);
    EXPECT_EQ(d->limMax.y, 9);
    EXPECT_EQ(d->dimScale, 1);
}

TEST(Dxf, WrittenDrawingReadsBackTheSame) {
    for (const char* file : {"three-layouts.dwg", "layout-current.dwg", "missing-shape.dwg", "a3-1to100.dwg"}) {
        Drawing d = load(file);
        d.limMax = {1234.5, 678};
        d.findLayout(kModel)->plot.paper = "A4";
        auto again = parseDxf(writeDxf(d));
        ASSERT_TRUE(again.has_value()) << file;
        EXPECT_EQ(layoutNames(*again), layoutNames(d)) << file;
        EXPECT_EQ(again->limMax.x, 1234.5);
        EXPECT_EQ(again->modelCurrent, d.modelCurrent) << file;
        EXPECT_EQ(again->activeLayout, d.activeLayout) << file;
        EXPECT_EQ(again->model().plot.paper, "A4");
        EXPECT_EQ(again->entities.size(), d.entities.size()) << file;
        EXPECT_EQ(again->styles.size(), d.styles.size()) << file;
        for (std::size_t i = 0; i < d.layouts.size(); ++i) {
            EXPECT_EQ(again->layouts[i].plot.device, d.layouts[i].plot.device) << file;
            EXPECT_EQ(again->layouts[i].plot.styleTable, d.layouts[i].plot.styleTable) << file;
            EXPECT_EQ(again->layouts[i].plot.fit, d.layouts[i].plot.fit) << file;
            EXPECT_EQ(again->layouts[i].plot.drawingUnits, d.layouts[i].plot.drawingUnits) << file;
        }
        for (std::size_t i = 0; i < d.entities.size(); ++i)
            EXPECT_EQ(again->entities[i].layout, d.entities[i].layout) << file;
    }
}

}  // namespace
}  // namespace acadsim::test
