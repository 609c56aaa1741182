#include "store/paperfile.h"

#include <gtest/gtest.h>

#include "base/cp932.h"
#include "base/error.h"
#include "base/files.h"
#include "temp_folder.h"

namespace {

using Defs = std::vector<store::PaperDefinition>;
using Names = std::vector<std::string>;

TEST(PaperFile, SplitsDefinitionsAtTheLastEquals) {
    const struct {
        const char* line;
        store::PaperDefinition def;
    } cases[] = {
        {"A3=420x297", {"A3", "420x297"}}, {"420x297", {"", "420x297"}}, {"横=A=1x2", {"横=A", "1x2"}},
        {"=000x000", {"", "000x000"}},     {"A4=", {"A4", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(store::splitPaperDefinition(c.line), c.def) << c.line;
}

TEST(PaperFile, SplitsSizesAtTheFirstX) {
    const auto n = store::paperSizeNumbers("420x297");
    EXPECT_EQ(n.first, 420);
    EXPECT_EQ(n.second, 297);
    EXPECT_EQ(store::paperSizeNumbers("841.5x594").first, 841.5);
    EXPECT_EQ(store::splitPaperSize("1x2x3").second, "2x3");
    EXPECT_EQ(store::splitPaperSize("420").first, "");
    try {
        store::paperSizeNumbers("A4x297");
        FAIL();
    } catch (const base::Error& e) {
        EXPECT_STREQ(e.what(), "'A4' は浮動小数点数ではありません");
    }
    EXPECT_THROW(store::paperSizeNumbers("420X297"), base::Error);  // only the lowercase x joins
}

TEST(PaperFile, ReadsDefinitionsAndDeviceLists) {
    TempFolder dir;
    const base::ProfileFile plot(store::paperFilePath(dir.path()));
    base::writeFileAtomically(plot.path(), base::toCp932("[PaperSize]\r\n"
                                                         "PAGE=4\r\n"
                                                         "PageSize0=A3=420x297\r\n"
                                                         "PageSize1=\r\n"
                                                         "PageSize2=横=A=1x2\r\n"
                                                         "PageSize3=A4\r\n"
                                                         "PageSize4=beyond the count\r\n"
                                                         "[DWG To PDF.pc3]\r\n"
                                                         "page=3\r\n"
                                                         "PageSize0=\"ISO A4 (210.00 x 297.00 mm)\"\r\n"
                                                         "PageSize1=\"\"\"Quoted\"\"\"\r\n"
                                                         "pagesize2=\"\"\r\n"
                                                         "[Bad]\r\nPAGE=abc\r\nPageSize0=x\r\n"));
    EXPECT_EQ(store::readPaperDefinitions(plot), (Defs{{"A3", "420x297"}, {"横=A", "1x2"}, {"", "A4"}}));
    EXPECT_EQ(store::readDevicePapers(plot, "dwg to pdf.PC3"),
              (Names{"ISO A4 (210.00 x 297.00 mm)", "\"Quoted\""}));
    EXPECT_TRUE(store::readDevicePapers(plot, "Bad").empty());
    EXPECT_TRUE(store::readDevicePapers(plot, "Missing").empty());
    EXPECT_TRUE(store::readPaperDefinitions(base::ProfileFile(dir / "none.ini")).empty());
}

TEST(PaperFile, WritesCountAndLinesAndLeavesOlderKeys) {
    TempFolder dir;
    const base::ProfileFile plot(store::paperFilePath(dir.path()));
    store::writePaperDefinitions(plot, {"A3=420x297", "", "A4=297x210"});
    store::writeDevicePapers(plot, "プリンタ 1", {"A4", "A3 "});
    store::writePaperDefinitions(plot, {"B4=364x257"});
    EXPECT_EQ(base::fromCp932(*base::readFileBytes(plot.path())),
              "[PaperSize]\r\n"
              "PAGE=1\r\n"
              "PageSize0=B4=364x257\r\n"
              "PageSize1=\r\n"
              "PageSize2=A4=297x210\r\n"
              "\r\n"
              "[プリンタ 1]\r\n"
              "PAGE=2\r\n"
              "PageSize0=A4\r\n"
              "PageSize1=A3 \r\n");
    EXPECT_EQ(store::readPaperDefinitions(plot), (Defs{{"B4", "364x257"}}));
    EXPECT_EQ(store::readDevicePapers(plot, "プリンタ 1"), (Names{"A4", "A3"}));

    EXPECT_THROW(store::writePaperDefinitions(base::ProfileFile(dir / "no" / "plot.ini"), {"A4=297x210"}),
                 base::Error);
}

}  // namespace
