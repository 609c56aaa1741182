// "尺度": the scale check run from the main window against acadsim, ending in the table window.
#include "fixture.h"

#include "scale/scale_check.h"

namespace mainwin::test {
namespace {

// The table window: what it was given, and whether "尺度" was usable meanwhile.
class RecordingTable : public scale::ScaleTableUi {
public:
    explicit RecordingTable(FakeView& view) : view_(view) {}
    int shows = 0;
    scale::ScaleArr results;
    scale::DialogValues values;
    desk::Hwnd owner = desk::kNullWindow;
    bool scaleCheckEnabled = true;
    void ShowScaleTable(scale::ScaleTableRequest& request) override {
        ++shows;
        owner = request.owner;
        results = request.results;
        values = request.values;
        scaleCheckEnabled = view_.commands.at(MainCommand::ScaleCheck);
    }

private:
    FakeView& view_;
};

TEST_F(MainTest, TheScaleCheckPressRunsTheCheckWithTheMainSettings) {
    acadCanStart();
    writeSettings("AcadCommandWait", "0");
    writeSettings("FileDia", "0");
    RecordingTable table(view);
    MainPorts p = ports();
    p.scaleTable = &table;
    logic = std::make_unique<MainLogic>(p);
    logic->FormCreate(mainWindow);
    logic->FormShow();
    EXPECT_TRUE(view.commands.at(MainCommand::ScaleCheck));
    logic->scaleCheck().MacroLines() = {"#SCALECHECK"};
    logic->DropFiles({sample("a3-1to100.dwg"), sample("limits-unset.dwg")});

    EXPECT_EQ(logic->ScaleCheckBitBtnClick(), PressResult::Started);
    ASSERT_EQ(table.shows, 1);
    EXPECT_FALSE(table.scaleCheckEnabled);
    EXPECT_EQ(table.owner, mainWindow) << "the table belongs to the main window";
    EXPECT_TRUE(view.commands.at(MainCommand::ScaleCheck));
    EXPECT_EQ(table.values.commandWait, 0);
    EXPECT_EQ(table.values.fileDia, 0);
    ASSERT_EQ(table.results.size(), 2u);
    EXPECT_EQ(table.results[0].ScaleA3, "1/100");
    EXPECT_EQ(table.results[1].ScaleA0, "図面範囲");
    EXPECT_EQ(launcher->last()->engine().variable("FILEDIA"), "0");
    EXPECT_TRUE(boxes.shown().empty());
}

}  // namespace
}  // namespace mainwin::test
