// A plotted PDF opens in a real PDF reader (poppler) and shows the drawing and its labels.
#include <gtest/gtest.h>

#include <cstdlib>

#include "fixture.h"

namespace acadsim::test {
namespace {

bool haveTool(const char* name) { return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0; }

class PdfRender : public EngineFixture {};

TEST_F(PdfRender, PopplerRendersThePlottedSheet) {
    if (!haveTool("pdftoppm") || !haveTool("pdftotext")) GTEST_SKIP() << "poppler-utils is not installed";
    start();
    open("three-layouts.dwg");
    // Layout A3-1to100 of the DWG To PDF device at its own 1:100, to a file.
    type("-plot\ny\nA3-1to100\nDWG To PDF.pc3\nISO full bleed A3 (420.00 x 297.00 mm)\n\n\n\n\n\nC\n\n\n\n\n\n\ny\nsheet\n\n\n");
    ASSERT_EQ(engine->commandLine(), "コマンド: ");
    const std::filesystem::path pdf = dir / "dwg" / "sheet.pdf";
    ASSERT_TRUE(fileExists(pdf));

    const std::string p = pdf.string(), out = (dir / "page").string(), err = (dir / "err.txt").string();
    ASSERT_EQ(std::system(("pdftoppm -r 20 -gray -singlefile '" + p + "' '" + out + "' 2>'" + err + "'").c_str()), 0);
    EXPECT_EQ(readText(err), "") << "poppler complains about the file";
    std::string image = readText(out + ".pgm");
    ASSERT_EQ(image.substr(0, 2), "P5");
    // A3 landscape at 20 dpi: 331 x 234 pixels, some of them drawn.
    std::size_t headerEnd = 0;
    for (int fields = 0; fields < 4; ++fields) headerEnd = image.find_first_of(" \n", headerEnd) + 1;
    EXPECT_EQ(image.substr(3, headerEnd - 3 - 5), "331 234");
    std::size_t dark = 0;
    for (std::size_t i = headerEnd; i < image.size(); ++i)
        if (static_cast<unsigned char>(image[i]) < 128) ++dark;
    EXPECT_GT(dark, 200u);

    ASSERT_EQ(std::system(("pdftotext '" + p + "' '" + out + ".txt' 2>'" + err + "'").c_str()), 0);
    std::string text = readText(out + ".txt");
    EXPECT_NE(text.find("Layout: A3-1to100"), std::string::npos) << text;
    EXPECT_NE(text.find("Scale: 1:100"), std::string::npos) << text;
    EXPECT_NE(text.find("Paper: ISO full bleed A3"), std::string::npos) << text;
}

}  // namespace
}  // namespace acadsim::test
