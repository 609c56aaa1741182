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

TEST_F(EngineFixture, LimitsWithoutAnAreaOrRefusedByTheFaultChangeNothing) {
    struct Case {
        const char* name;
        bool fault;
        std::string corners;
    };
    for (const Case& c : {Case{"inverted", false, "100,100\n50,200\n"},
                          Case{"no height", false, "0,0\n50,0\n"}, Case{"fault", true, "0,0\n420,297\n"}}) {
        SCOPED_TRACE(c.name);
        Settings s;
        s.faults.refuseLimits = c.fault;
        Engine& e = start(s);
        type("limits\n" + c.corners);
        EXPECT_EQ(lastLines(1), (std::vector<std::string>{"**無効な図面範囲です。**"}));
        EXPECT_EQ(e.commandLine(), "コマンド: ");
        EXPECT_EQ(e.variable("LIMMIN"), "0.0000,0.0000");
        EXPECT_EQ(e.variable("LIMMAX"), "12.0000,9.0000");
        EXPECT_FALSE(e.drawingChanged());
    }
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
