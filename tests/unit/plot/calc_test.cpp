// The calculations and text rules of a run that need no AutoCAD.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/error.h"
#include "plot/calc.h"

namespace plot::test {
namespace {

TEST(Calc, PaperDiagonalAndItsErrors) {
    EXPECT_NEAR(paperDiagonal("841x594"), 1029.619833, 1e-6);
    EXPECT_NEAR(paperDiagonal("420x297"), 514.4015941, 1e-6);
    EXPECT_EQ(paperDiagonal("000x000"), 0);
    struct Bad {
        const char* size;
        const char* text;
    };
    for (Bad b : {Bad{"A3", "'' は浮動小数点数ではありません"}, Bad{"420xabc", "'abc' は浮動小数点数ではありません"},
                  Bad{"420,5x297", "'420,5' は浮動小数点数ではありません"}}) {
        try {
            paperDiagonal(b.size);
            ADD_FAILURE() << b.size;
        } catch (const base::Error& e) {
            EXPECT_EQ(e.text(), b.text);
        }
    }
}

TEST(Calc, ModelScaleFromTheDrawingLimits) {
    double a1 = paperDiagonal("841x594"), a3 = paperDiagonal("420x297");
    struct Case {
        Point min, max;
        double paper;
        bool warn;
        double scale;
        bool doubtful;
    };
    const Case cases[] = {
        {{0, 0}, {420, 297}, a3, true, 1, false},
        // Not clean against A1, but 100 against A3: not doubtful.
        {{0, 0}, {42000, 29700}, a1, true, 49.96, false},
        // A ratio that is clean against no A size.
        {{0, 0}, {1000, 700}, a3, true, 2.37, true},
        {{0, 0}, {1000, 700}, a3, false, 2.37, false},
        // A half is clean.
        {{100, 100}, {310, 248.5}, a3, true, 0.5, false},
    };
    for (const Case& c : cases) {
        ModelScale m = scaleFromLimits(c.min, c.max, c.paper, c.warn);
        EXPECT_DOUBLE_EQ(m.scale, c.scale) << c.max.x;
        EXPECT_EQ(m.doubtful, c.doubtful) << c.max.x;
    }
    EXPECT_EQ(modelScaleAnswer(49.96), "1=49.96");
    EXPECT_EQ(modelScaleAnswer(100), "1=100");
    EXPECT_TRUE(limitsUnset({0, 0}, {12, 9}));
    EXPECT_FALSE(limitsUnset({0, 0}, {12, 9.0001}));
    EXPECT_FALSE(limitsUnset({1, 0}, {12, 9}));
}

TEST(Calc, ModelScaleFromDimscale) {
    ModelScale m = scaleFromDimscale(50, 2, true);
    EXPECT_EQ(modelScaleAnswer(m.scale), "1=25");
    EXPECT_FALSE(m.doubtful);
    m = scaleFromDimscale(45, 2, true);
    EXPECT_EQ(modelScaleAnswer(m.scale), "1=22.5");
    EXPECT_TRUE(m.doubtful) << "a half is doubtful here";
    EXPECT_FALSE(scaleFromDimscale(45, 2, false).doubtful);
    EXPECT_EQ(modelScaleAnswer(scaleFromDimscale(100, 3, false).scale), "1=33.33");
}

TEST(Calc, PointsOfTheLimitsReplies) {
    auto p = parsePoint("42000.0000,29700.0000");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, 42000);
    EXPECT_EQ(p->y, 29700);
    EXPECT_FALSE(parsePoint("420"));
    EXPECT_FALSE(parsePoint("a,1"));
    EXPECT_FALSE(parsePoint("コマンド: "));
}

TEST(Calc, LayoutScaleAnswerRescalesTheLayoutsOwnScale) {
    // Drawn for A1 at 1:100, plotted on A3: 1:200.16.
    double factor = paperDiagonal("841x594") / (100.0 / 100), paper = paperDiagonal("420x297");
    EXPECT_EQ(layoutScaleAnswer(std::stod(layoutScaleNumber("1:100")), factor, paper), "1:200.16\n");
    // Equal papers, adjust 100: the scale stays; "=" is read too.
    EXPECT_EQ(layoutScaleNumber("1=50"), "50");
    EXPECT_EQ(layoutScaleAnswer(50, paper, paper), "1:50\n");
    // Adjust 50 % doubles the factor.
    EXPECT_EQ(layoutScaleAnswer(50, paper / 0.5, paper), "1:100\n");
    EXPECT_EQ(layoutScaleNumber("100"), "100");
    EXPECT_EQ(layoutScaleNumber("2:1=3"), "3");
}

TEST(Calc, PlotFileNameAndOutputPaths) {
    struct Case {
        const char* prompt;
        const char* name;
    };
    const Case cases[] = {
        {"ファイル名を入力 <C:\\dwg\\a3-1to1-Model.plt>: ", "a3-1to1-Model"},
        {"ファイル名を入力 <C:\\図面\\平面図-Layout1.plt>: ", "平面図-Layout1"},
        // Only the part after the last "\" and before its first "." survives; a dot in a folder
        // name above does not cut the name.
        {"ファイル名を入力 <C:\\a.b\\c\\x.y-Model.plt>: ", "x"},
        {"ファイル名を入力 <a-Model.plt>: ", "ファイル名を入力 <a-Model"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(plotFileBaseName(c.prompt), c.name) << c.prompt;

    EXPECT_EQ(folderOf("D:\\a\\b.dwg"), "D:\\a");
    EXPECT_EQ(folderOf("/tmp/x y/b.dwg"), "/tmp/x y");
    EXPECT_EQ(folderOf("b.dwg"), "");
    EXPECT_EQ(withoutExtension("D:\\a\\b.dwg"), "D:\\a\\b");
    EXPECT_EQ(withoutExtension("D:\\a.v2\\b"), "D:\\a.v2\\b");
    EXPECT_EQ(withoutExtension("D:\\a\\b.c.dxf"), "D:\\a\\b.c");
}

TEST(Calc, LayoutNamesFromTheListingAtTheEndOfTheHistory) {
    const std::string full =
        "コマンド: -Layout\r\n"
        "レイアウト オプションを入力 [...] <設定>: ?\r\n"
        "アクティブ レイアウト: Layout1\r\n"
        "レイアウト名: layout2  ブロック名: *Paper_Space0\r\n"
        "レイアウト名: 配置 図  ブロック名: *Paper_Space1\r\n"
        "レイアウト名: Layout1  ブロック名: *Paper_Space";
    EXPECT_EQ(layoutNamesFromHistory(full, store::FileSort::Ascending),
              (std::vector<std::string>{"Layout1", "layout2", "配置 図"}));
    EXPECT_EQ(layoutNamesFromHistory(full, store::FileSort::Descending),
              (std::vector<std::string>{"配置 図", "layout2", "Layout1"}));
    EXPECT_EQ(layoutNamesFromHistory(full, store::FileSort::AsListed),
              layoutNamesFromHistory(full, store::FileSort::Descending))
        << "as listed: reversed too";
    EXPECT_EQ(layoutNamesFromHistory(full, store::FileSort::None),
              layoutNamesFromHistory(full, store::FileSort::Descending))
        << "no choice: reversed too";

    const std::string half =
        "ｱｸﾃｨﾌﾞ ﾚｲｱｳﾄ: B\n"
        "ﾚｲｱｳﾄ名: B  ﾌﾞﾛｯｸ名: *Paper_Space\n"
        "ﾚｲｱｳﾄ名: A  ﾌﾞﾛｯｸ名: *Paper_Space0\n";
    EXPECT_EQ(layoutNamesFromHistory(half, store::FileSort::Ascending), (std::vector<std::string>{"A", "B"}));

    // The first line of the text never counts, and the walk stops at the first line without "名".
    EXPECT_TRUE(layoutNamesFromHistory("レイアウト名: A  ブロック名: X", store::FileSort::Ascending).empty());
    EXPECT_TRUE(layoutNamesFromHistory("", store::FileSort::Ascending).empty());
    EXPECT_EQ(layoutNamesFromHistory(
                  "x\r\nレイアウト名: A  ブロック名: X\r\nコマンド:\r\nレイアウト名: B  ブロック名: Y",
                  store::FileSort::Ascending),
              (std::vector<std::string>{"B"}));
}

}  // namespace
}  // namespace plot::test
