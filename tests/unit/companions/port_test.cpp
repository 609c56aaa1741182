// The plot run's companion port against the simulated KvSaveOK4: start with the main window's
// handle, hand-over, waiting for the reply, "finish", and the ways out of a wait.
#include <gtest/gtest.h>

#include "base/files.h"
#include "companions/companion_port.h"
#include "companions/fake/fake_companion.h"
#include "companions/protocol.h"
#include "desk/fake/fake_desktop.h"
#include "desk/fake/scripted_message_box.h"

namespace companions {
namespace {

using Mode = FakeCompanion::Mode;

class PortTest : public ::testing::Test {
protected:
    PortTest() { desk.setProgramFolder("C:/Program Files/Dravex"); }

    desk::FakeDesktop desk;
    desk::ScriptedMessageBoxUi boxes;
    CompanionReplies replies{boxes};
    desk::Hwnd main = createReplyWindow(desk, replies);
    FakeCompanion kv{desk};
    DesktopCompanion port{desk, replies};
};

TEST_F(PortTest, RunStartsTheCompanionWithTheMainWindowAndFinishesIt) {
    ASSERT_TRUE(port.start(main));
    ASSERT_EQ(desk.processStarts().size(), 1u);
    std::string program = base::pathToUtf8(desk.programFolder() / "KvSaveOK4");
    EXPECT_EQ(desk.processStarts()[0].commandLine, "\"" + program + ".exe\" " + std::to_string(main));
    EXPECT_EQ(port.window(), kv.window());
    EXPECT_EQ(kv.mainWindow(), main);

    kv.queueModes({Mode::Succeed, Mode::Fail});
    for (const char* name : {"C:\\d\\a", "C:\\d\\b_L1"}) {
        ASSERT_EQ(port.postName(name), HandOver::Posted);
        EXPECT_FALSE(port.doneFlag());
        EXPECT_EQ(port.waitForReply({}), WaitEnd::Replied);
    }
    EXPECT_EQ(kv.replies(), (std::vector<std::string>{"success", "failure"}));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "本図は変換できませんでした。");

    port.finish();
    desk.sleep(10);
    EXPECT_FALSE(kv.running());
    EXPECT_FALSE(port.running());
    EXPECT_EQ(kv.names(), (std::vector<std::string>{"C:\\d\\a", "C:\\d\\b_L1", "finish"}));
    EXPECT_TRUE(desk.atoms().empty());
}

TEST_F(PortTest, CompanionThatCannotStartMeansNoExchange) {
    kv.setStartFails(true);
    EXPECT_FALSE(port.start(main));
    EXPECT_EQ(port.postName("C:\\d\\a"), HandOver::NoCompanion);
    EXPECT_EQ(port.waitForReply({}), WaitEnd::Gone);
    port.finish();
    EXPECT_TRUE(desk.atoms().empty());

    kv.setStartFails(false);
    kv.setNoWindow(true);
    EXPECT_FALSE(port.start(main));
}

TEST_F(PortTest, WaitEndsOnStopAndWhenTheCompanionGoes) {
    ASSERT_TRUE(port.start(main));
    kv.setMode(Mode::Silent);
    ASSERT_EQ(port.postName("C:\\d\\a"), HandOver::Posted);
    std::int64_t stopAt = desk.nowMs() + 5000;
    EXPECT_EQ(port.waitForReply([&] { return desk.nowMs() >= stopAt; }), WaitEnd::Stopped);

    ASSERT_EQ(port.postName("C:\\d\\b"), HandOver::Posted);
    desk.scheduleAfter(3000, [&] { kv.kill(); });
    EXPECT_EQ(port.waitForReply({}), WaitEnd::Gone);
    EXPECT_FALSE(port.running());
    EXPECT_EQ(port.postName("C:\\d\\c"), HandOver::NoCompanion);
}

TEST_F(PortTest, NameLongerThanAnAtomIsNotHandedOver) {
    ASSERT_TRUE(port.start(main));
    std::string fits(255, 'a');
    std::string tooLong(256, 'a');
    std::string japanese;
    for (int i = 0; i < 256; ++i) japanese += "図";
    EXPECT_TRUE(CompanionPort::canCarry(fits));
    EXPECT_FALSE(CompanionPort::canCarry(tooLong));
    EXPECT_FALSE(CompanionPort::canCarry(japanese));
    EXPECT_EQ(port.postName(tooLong), HandOver::NameTooLong);
    EXPECT_EQ(port.postName(fits), HandOver::Posted);
    EXPECT_EQ(port.waitForReply({}), WaitEnd::Replied);
    EXPECT_EQ(kv.names(), std::vector<std::string>{fits});
}

}  // namespace
}  // namespace companions
