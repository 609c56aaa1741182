// KvSaveOK4sub as its own process in FakeDesktop: which windows it presses, the search loop, the
// nested loop for a handle that arrives during a loop, and "finish".
#include <gtest/gtest.h>

#include "companions/kv_save_ok4_sub.h"
#include "fixture.h"

namespace companions::test {
namespace {

class KvSaveOK4subTest : public ::testing::Test {
protected:
    KvSaveOK4subTest() {
        window.hwnd = desk.createWindow({.className = "TKvSaveOK4sub", .text = "KvSaveOK4sub", .popup = false,
                                         .visible = false});
        desk.setBehavior(window.hwnd, {.onMessage = [this](unsigned m, std::uintptr_t w, std::intptr_t,
                                                           bool) -> std::optional<std::intptr_t> {
                                           if (sub.hookMessage(m, w)) return 0;
                                           return std::nullopt;
                                       }});
        sub.start();
    }

    // KvSaveOK4 posts a text; the confirmer takes it from its queue.
    void post(const std::string& text) { ASSERT_TRUE(PostAtomMessage(desk, window.hwnd, kSubMessage, text)); }
    void tell(const std::string& text) {
        post(text);
        desk.processMessages();
    }
    std::vector<std::string> childHandles() { return window.history[Label::ChildHandle]; }

    desk::FakeDesktop desk;
    RecordingWindow window{desk};
    KvSaveOK4sub sub{desk, window};
};

TEST_F(KvSaveOK4subTest, PressesYesInEveryOtherSaveTitledWindowButNeverInTheToldDialog) {
    // The told dialog has a Yes button too, and stays open: it must not be pressed.
    HandDialog told = makeDialog(desk, kSaveTitle, Field::Plain, {"保存(&S)", "はい(&Y)"});
    HandDialog question;
    HandDialog untold;
    desk.scheduleAfter(2500, [&] {
        question = makeDialog(desk, "保存 - 名前の確認", Field::None, {"はい(&Y)", "いいえ(&N)"}, told.window);
        desk.setBehavior(question.buttons["はい(&Y)"], {.onClick = [&] { desk.destroyWindow(question.window); }});
    });
    desk.scheduleAfter(6000, [&] {
        untold = makeDialog(desk, kSaveTitle, Field::Plain, {"保存(&S)", "はい(&Y)"});
        desk.setBehavior(untold.buttons["はい(&Y)"], {.onClick = [&] { desk.destroyWindow(untold.window); }});
    });
    tell(std::to_string(told.window));

    EXPECT_EQ(window.labels[Label::ParentHandle], desk::windowKey(told.window));
    EXPECT_EQ(countClicks(desk, told.buttons["はい(&Y)"]), 0);
    EXPECT_EQ(countClicks(desk, question.buttons["はい(&Y)"]), 1);
    EXPECT_FALSE(desk.isWindow(question.window));
    // The loop ended with the question gone; the Save dialog appearing later is met by no loop.
    desk.sleep(3000);
    EXPECT_TRUE(desk.isWindow(untold.window));
    EXPECT_EQ(window.findings().size(), 3u);

    tell(std::to_string(told.window));  // told again: a new loop
    EXPECT_EQ(countClicks(desk, untold.buttons["はい(&Y)"]), 1);
    EXPECT_EQ(countClicks(desk, told.buttons["はい(&Y)"]), 0);
    EXPECT_TRUE(desk.atoms().empty());
}

TEST_F(KvSaveOK4subTest, LoopWithoutQuestionEndsAfterAHundredTriesWithoutOutput) {
    HandDialog told = makeDialog(desk, kSaveTitle, Field::Plain, {"保存(&S)"});
    desk.clearMessageLog();
    tell(std::to_string(told.window));
    std::vector<std::string> findings = window.findings();
    ASSERT_EQ(findings.size(), 100u);
    EXPECT_EQ(findings.back(), "Finding 99");
    EXPECT_GE(desk.nowMs(), 100 * 1040);
    std::vector<std::string> children = childHandles();
    ASSERT_EQ(children.size(), 100u);
    for (const std::string& c : children) EXPECT_EQ(c, desk::windowKey(0));
    for (const desk::LoggedMessage& m : desk.messageLog())
        EXPECT_TRUE(m.to == window.hwnd) << "message to another window: " << m.msg;
    EXPECT_FALSE(window.closed);
}

// KvSaveOK4 tells the next dialog while the search for the previous one still runs: the new
// handle is excluded at once and searched for in a loop of its own; then the first loop goes on
// from its own try, excluding the newest handle.
TEST_F(KvSaveOK4subTest, HandleDuringALoopRunsANestedLoopThenTheFirstResumes) {
    HandDialog first = makeDialog(desk, kSaveTitle, Field::Plain, {"保存(&S)"});
    HandDialog second;
    desk.scheduleAfter(3000, [&] {
        second = makeDialog(desk, kSaveTitle, Field::Plain, {"保存(&S)"});
        post(std::to_string(second.window));
    });
    tell(std::to_string(first.window));

    std::vector<std::string> findings = window.findings();
    ASSERT_EQ(findings.size(), 200u);
    std::vector<std::string> expected;
    for (int n = 0; n <= 2; ++n) expected.push_back("Finding " + std::to_string(n));
    for (int n = 0; n < 100; ++n) expected.push_back("Finding " + std::to_string(n));
    for (int n = 3; n < 100; ++n) expected.push_back("Finding " + std::to_string(n));
    EXPECT_EQ(findings, expected);
    EXPECT_EQ(sub.excludedDialog(), second.window);
    // From the nested loop on, the first dialog is no longer excluded: it is taken for a question
    // (it has no Yes button, so nothing is pressed).
    std::vector<std::string> children = childHandles();
    EXPECT_EQ(children[0], desk::windowKey(0));
    EXPECT_EQ(children[3], desk::windowKey(first.window));
    EXPECT_EQ(children.back(), desk::windowKey(first.window));
    EXPECT_TRUE(desk.atoms().empty());
}

TEST_F(KvSaveOK4subTest, FinishDuringALoopEndsItAfterTheCurrentTry) {
    HandDialog told = makeDialog(desk, kSaveTitle, Field::Plain, {"保存(&S)"});
    desk.scheduleAfter(2500, [&] { post("finish"); });
    tell(std::to_string(told.window));
    EXPECT_TRUE(window.closed);
    EXPECT_TRUE(sub.finishing());
    EXPECT_EQ(window.findings(), (std::vector<std::string>{"Finding 0", "Finding 1", "Finding 2"}));
    EXPECT_TRUE(desk.atoms().empty());
}

TEST_F(KvSaveOK4subTest, EmptyAndNonNumericTextsStartNoSearch) {
    unsigned msg = desk.registerMessage(kSubMessage);
    desk.postMessage(window.hwnd, msg, 0, 0);
    post("C:\\not a handle");
    desk.processMessages();
    EXPECT_EQ(window.history.count(Label::Status), 0u);
    EXPECT_EQ(sub.excludedDialog(), kNullWindow);
    EXPECT_TRUE(desk.atoms().empty());

    tell("finish");
    EXPECT_TRUE(window.closed);
    EXPECT_EQ(window.history[Label::Status], std::vector<std::string>{"Run"});
}

}  // namespace
}  // namespace companions::test
