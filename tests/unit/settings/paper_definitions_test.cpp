// The paper definitions window: what "OK" accepts, how it stores it, and what it refuses.
#include "settings/paper_definitions.h"

#include <gtest/gtest.h>

#include "base/files.h"
#include "fake_setting_view.h"
#include "store/paperfile.h"
#include "temp_folder.h"

namespace settings::test {
namespace {

TEST(PaperDefinitionLine, TakesNameEqualsNumberXNumber) {
    const std::pair<const char*, const char*> good[] = {
        {"A3=420x297", "A3=420x297"},
        {"A3=420ｘ297", "A3=420x297"},
        {"A3=420X297", "A3=420x297"},
        {"A3=420Ｘ297", "A3=420x297"},
        {"A=3=420x297", "A=3=420x297"},
        {" A3 = 420 x 297 ", "A3=420x297"},
        {"A0 横=1189x841.5", "A0 横=1189x841.5"},
        {"なし=000x000", "なし=000x000"},
        {"", ""},
        {"   ", "   "},
    };
    for (const auto& [line, stored] : good) EXPECT_EQ(store::paperDefinitionLine(line), stored) << line;
    for (const char* bad : {"A3", "420x297", "=420x297", "A3=", "A3=420", "A3=420*297", "A3=x297", "A3=420x",
                            "A3=420x297x1", "A3=４２０x297", "A3=420x297mm"})
        EXPECT_EQ(store::paperDefinitionLine(bad), std::nullopt) << bad;
}

TEST(PaperDefinitionsWindow, OkStoresCheckedLinesThatEveryReaderSplitsAlike) {
    TempFolder dir;
    FakePageSizeView view;
    PageSizeFormLogic form(view, dir.path() / "dravex20.ini");
    form.FormShow();
    view.memo = "A3=420ｘ297\r\n\r\nA=3=420X297";
    form.OKBitBtnClick();
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(view.closes, 1);
    const base::ProfileFile plot(store::paperFilePath(dir.path()));
    EXPECT_EQ(plot.readInteger("PaperSize", "PAGE", -1), 3);
    EXPECT_EQ(store::readPaperDefinitions(plot),
              (std::vector<store::PaperDefinition>{{"A3", "420x297"}, {"A=3", "420x297"}}));
    for (const store::PaperDefinition& d : store::readPaperDefinitions(plot))
        EXPECT_NO_THROW(store::paperSizeNumbers(d.size)) << d.name;
}

TEST(PaperDefinitionsWindow, ALineThatIsNoDefinitionIsNamedAndNothingIsWritten) {
    TempFolder dir;
    const base::ProfileFile plot(store::paperFilePath(dir.path()));
    store::writePaperDefinitions(plot, {"A4=297x210"});
    const auto before = base::readFileBytes(plot.path());
    FakePageSizeView view;
    PageSizeFormLogic form(view, dir.path() / "dravex20.ini");
    form.FormShow();
    view.memo = "A3=420x297\r\nA2=594 420\r\nB4=";
    form.OKBitBtnClick();
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_NE(view.messages[0].find("2 行目の「A2=594 420」"), std::string::npos) << view.messages[0];
    EXPECT_EQ(view.closes, 0) << "the window stays open for the correction";
    EXPECT_EQ(base::readFileBytes(plot.path()), before);
}

// A paper of size 0 or below gives no scale and no limits: it is refused like a line that is no
// definition.
TEST(PaperDefinitionsWindow, ASizeOfZeroOrBelowIsRefused) {
    for (const char* bad : {"A3=0x297", "A3=420x0", "A3=-420x297", "A3=000x000", "A3=420x-0.5"}) {
        SCOPED_TRACE(bad);
        TempFolder dir;
        const base::ProfileFile plot(store::paperFilePath(dir.path()));
        store::writePaperDefinitions(plot, {"A4=297x210"});
        const auto before = base::readFileBytes(plot.path());
        FakePageSizeView view;
        PageSizeFormLogic form(view, dir.path() / "dravex20.ini");
        form.FormShow();
        view.memo = std::string("A2=594x420\r\n") + bad;
        form.OKBitBtnClick();
        ASSERT_EQ(view.messages.size(), 1u);
        EXPECT_NE(view.messages[0].find(std::string("2 行目の「") + bad + "」は\n縦か横が 0 以下です"),
                  std::string::npos)
            << view.messages[0];
        EXPECT_EQ(view.closes, 0);
        EXPECT_EQ(base::readFileBytes(plot.path()), before);
    }
}

}  // namespace
}  // namespace settings::test
