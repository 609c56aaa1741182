// The shared protocol operations and the main window's reply handler.
#include <gtest/gtest.h>

#include "companions/protocol.h"
#include "companions/reply_handler.h"
#include "fixture.h"

namespace companions::test {
namespace {

TEST(StartAndFindWindow, StartsQuotedWaitsForIdleProcessingMessagesThenFindsTheWindowByTitle) {
    desk::FakeDesktop desk;
    Hwnd shown = kNullWindow;
    desk.onStartProcess([&](const std::string&, bool hidden, std::uint32_t pid) {
        EXPECT_FALSE(hidden);
        desk.setProcessIdleAt(pid, desk.nowMs() + 180);
        desk.scheduleAfter(400, [&desk, &shown, pid] {
            shown = desk.createWindow({.className = "TForm", .text = "KvSaveOK4", .processId = pid, .visible = false});
        });
        return true;
    });
    Hwnd found = StartAndFindWindow(desk, "C:/Program Files/Dravex/KvSaveOK4", std::string("1234"), "KvSaveOK4");
    EXPECT_EQ(found, shown);
    EXPECT_NE(found, kNullWindow);
    EXPECT_EQ(desk.processStarts().at(0).commandLine, "\"C:/Program Files/Dravex/KvSaveOK4.exe\" 1234");
    EXPECT_EQ(desk.processMessagesCount(), 3);  // after each of the three 50 ms rounds that timed out
    EXPECT_EQ(desk.nowMs(), 180 + 500);

    // No argument; the window comes too late.
    desk.onStartProcess([&](const std::string&, bool, std::uint32_t pid) {
        desk.scheduleAfter(600, [&desk, pid] { desk.createWindow({.text = "KvSaveOK4sub", .processId = pid}); });
        return true;
    });
    EXPECT_EQ(StartAndFindWindow(desk, "C:/D/KvSaveOK4sub", std::nullopt, "KvSaveOK4sub"), kNullWindow);
    EXPECT_EQ(desk.processStarts().at(1).commandLine, "\"C:/D/KvSaveOK4sub.exe\"");

    // A failed start returns at once.
    desk.onStartProcess({});
    std::int64_t before = desk.nowMs();
    EXPECT_EQ(StartAndFindWindow(desk, "C:/D/KvSaveOK4", std::nullopt, "KvSaveOK4"), kNullWindow);
    EXPECT_EQ(desk.nowMs(), before);
}

TEST(PostAtomMessage, TheReceiverReadsAndDeletesTheAtomTheSenderAdded) {
    desk::FakeDesktop desk;
    std::vector<std::string> received;
    Hwnd receiver = makeAtomReceiver(desk, "KvSaveOK4", kDravexMessage, 0x200, received);

    ASSERT_TRUE(PostAtomMessage(desk, receiver, kDravexMessage, "C:\\a\\b"));
    ASSERT_TRUE(PostAtomMessage(desk, receiver, kDravexMessage, "c:\\A\\B"));  // same atom, counted twice
    ASSERT_EQ(desk.atoms().size(), 1u);
    const desk::LoggedMessage& posted = desk.messageLog().back();
    EXPECT_TRUE(posted.posted);
    EXPECT_EQ(posted.msg, desk.registerMessage("kvdravex"));
    EXPECT_EQ(posted.wParam, desk.atoms()[0].atom);
    EXPECT_EQ(posted.lParam, 0);
    desk.sleep(1);
    EXPECT_EQ(received, (std::vector<std::string>{"C:\\a\\b", "C:\\a\\b"}));
    EXPECT_TRUE(desk.atoms().empty());

    // Nothing to post, or nobody to receive: no atom is left behind.
    EXPECT_FALSE(PostAtomMessage(desk, kNullWindow, kDravexMessage, "x"));
    EXPECT_FALSE(PostAtomMessage(desk, receiver, kDravexMessage, ""));
    EXPECT_FALSE(PostAtomMessage(desk, receiver, kDravexMessage, std::string(256, 'x')));
    desk.destroyWindow(receiver);
    EXPECT_FALSE(PostAtomMessage(desk, receiver, kDravexMessage, "x"));
    EXPECT_TRUE(desk.atoms().empty());
}

TEST(SendReplyText, SendsTheTextWithItsZeroThenWaits) {
    desk::FakeDesktop desk;
    std::vector<desk::CopyData> got;
    Hwnd dravex = desk.createWindow({.text = "Dravex", .processId = kDravexProcess});
    desk.setBehavior(dravex, {.onCopyData = [&](const desk::CopyData& d) -> std::intptr_t {
                                  got.push_back(d);
                                  return 1;
                              }});
    SendReplyText(desk, dravex, "");
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(desk.nowMs(), 0);
    SendReplyText(desk, dravex, "failure");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].bytes, std::string("failure", 8));
    EXPECT_EQ(got[0].dwData, 1u);
    EXPECT_EQ(got[0].from, kNullWindow);
    EXPECT_EQ(desk.nowMs(), 30);
}

// The handler records the outcome and returns at once: nothing is shown while KvSaveOK4 waits.
TEST(CompanionReplies, SuccessAndFailureAreRecordedOthersChangeNothing) {
    struct Case {
        std::string bytes;
        Reply reply;
    } cases[] = {
        {std::string("success", 8), Reply::Success},
        {"success", Reply::Success},  // no zero: the record's length ends it
        {std::string("success\0junk", 12), Reply::Success},
        {std::string("failure", 8), Reply::Failure},
        {std::string("SUCCESS", 8), Reply::None},
        {std::string("Failure", 8), Reply::None},
        {std::string("successful", 11), Reply::None},
        {std::string(" success", 9), Reply::None},
        {"", Reply::None},
        {std::string(300, 'a'), Reply::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        CompanionReplies replies;
        EXPECT_EQ(replies.onCopyData(c.bytes), 1);
        EXPECT_EQ(replies.reply(), c.reply);
        EXPECT_EQ(replies.done(), c.reply != Reply::None);
    }
}

TEST(CompanionReplies, OtherTextLeavesAnOutcomeAndClearDoneClearsIt) {
    CompanionReplies replies;
    replies.onCopyData("failure");
    replies.onCopyData("SUCCESS");
    EXPECT_EQ(replies.reply(), Reply::Failure);
    replies.clearDone();
    EXPECT_FALSE(replies.done());
    replies.onCopyData("success");
    EXPECT_EQ(replies.reply(), Reply::Success);
}

}  // namespace
}  // namespace companions::test
