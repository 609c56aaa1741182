#include "desk/fake/scripted_message_box.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace desk;

TEST(ScriptedMessageBox, RecordsEveryBoxAndGivesQueuedAnswersInOrder) {
    ScriptedMessageBoxUi ui;
    ui.queue(Answer::No);
    ui.queue(Answer::Cancel);
    EXPECT_EQ(ui.show(0x10, "Dravex メッセージ", "保存しますか?", Buttons::YesNoCancel), Answer::No);
    EXPECT_EQ(ui.show(0x10, "Dravex メッセージ", "続けますか?", Buttons::OkCancel), Answer::Cancel);
    // Nothing queued: the first button.
    EXPECT_EQ(ui.show(0, "Dravexメッセージ", "終了しました。", Buttons::Ok), Answer::Ok);
    EXPECT_EQ(ui.show(0, "Dravexメッセージ", "はい?", Buttons::YesNo), Answer::Yes);
    ASSERT_EQ(ui.shown().size(), 4u);
    EXPECT_EQ(ui.shown()[0].owner, 0x10u);
    EXPECT_EQ(ui.shown()[0].caption, "Dravex メッセージ");
    EXPECT_EQ(ui.shown()[0].text, "保存しますか?");
    EXPECT_EQ(ui.shown()[0].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(ui.shown()[2].answer, Answer::Ok);
}

TEST(ScriptedMessageBox, MistakesInTheScriptFailLoudly) {
    ScriptedMessageBoxUi strict(true);
    EXPECT_EQ(strict.show(0, "c", "info", Buttons::Ok), Answer::Ok);  // nothing to ask
    EXPECT_THROW(strict.show(0, "c", "question", Buttons::YesNo), std::logic_error);
    ScriptedMessageBoxUi ui;
    ui.queue(Answer::Cancel);
    EXPECT_THROW(ui.show(0, "c", "yes or no", Buttons::YesNo), std::logic_error);
}

TEST(ScriptedMessageBox, OffersMatchesTheButtons) {
    EXPECT_TRUE(offers(Buttons::YesNoCancel, Answer::Cancel));
    EXPECT_FALSE(offers(Buttons::YesNoCancel, Answer::Ok));
    EXPECT_FALSE(offers(Buttons::YesNo, Answer::Cancel));
    EXPECT_TRUE(offers(Buttons::OkCancel, Answer::Ok));
    EXPECT_FALSE(offers(Buttons::Ok, Answer::Yes));
}
