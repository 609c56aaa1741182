// LIMITS: the two corner prompts, in model space and in a layout.
#include "fixture.h"

namespace acadsim::test {

TEST_F(EngineFixture, LimitsAsksForBothCornersAndSetsTheDrawingLimits) {
    Engine& e = start();
    open("limits-unset.dwg");
    type("limits\n");
    EXPECT_EQ(lastLines(1), (std::vector<std::string>{"モデル空間 の図面範囲をリセット:"}));
    EXPECT_EQ(e.commandLine(), "左下コーナーを指定 または [オン(ON)/オフ(OFF)] <0.0000,0.0000>: ");
    type("10,x\n");  // no point: asked again
    EXPECT_EQ(e.commandLine(), "左下コーナーを指定 または [オン(ON)/オフ(OFF)] <0.0000,0.0000>: ");
    type("10,20\n");
    EXPECT_EQ(e.commandLine(), "右上コーナーを指定 <12.0000,9.0000>: ");
    type("42000,29700\n");
    EXPECT_EQ(e.commandLine(), "コマンド: ");
    EXPECT_EQ(e.variable("LIMMIN"), "10.0000,20.0000");
    EXPECT_EQ(e.variable("LIMMAX"), "42000.0000,29700.0000");
    EXPECT_TRUE(e.drawingChanged());

    // A blank answer keeps a corner; ON ends the command at once.
    type("limits\n\n500,400\n");
    EXPECT_EQ(e.variable("LIMMIN"), "10.0000,20.0000");
    EXPECT_EQ(e.variable("LIMMAX"), "500.0000,400.0000");
    type("limits\nON\n");
    EXPECT_EQ(e.commandLine(), "コマンド: ");
    EXPECT_EQ(e.variable("LIMCHECK"), "1");
}

TEST_F(EngineFixture, LimitsInALayoutSetsTheLayoutsLimits) {
    Engine& e = start();
    open("layout-current.dwg");
    std::string modelMax = formatPoint(e.drawing().limMax, 4);
    type("limits\n0,0\n420,297\n");
    EXPECT_NE(std::find(e.history().begin(), e.history().end(), "ペーパー空間 の図面範囲をリセット:"),
              e.history().end());
    EXPECT_EQ(formatPoint(e.drawing().limMax, 4), modelMax);
    const Layout* l = e.drawing().findLayout(e.drawing().activeLayout);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(formatPoint(l->limMax, 4), "420.0000,297.0000");
}

}  // namespace acadsim::test
