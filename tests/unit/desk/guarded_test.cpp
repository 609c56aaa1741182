#include "desk/guarded.h"

#include "base/cp932.h"
#include "base/error.h"
#include "desk/fake/scripted_message_box.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace desk;

TEST(Guarded, AnErrorEndsTheHandlerAndIsShownWithItsText) {
    ScriptedMessageBoxUi ui;
    bool after = false;
    EXPECT_FALSE(runGuarded(ui, 0x42, "Dravex", [&] {
        throw base::Error("'1,5' は浮動小数点数ではありません");
        after = true;
    }));
    EXPECT_FALSE(after);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].owner, 0x42u);
    EXPECT_EQ(ui.shown()[0].caption, "Dravex");
    EXPECT_EQ(ui.shown()[0].text, "'1,5' は浮動小数点数ではありません");
    EXPECT_EQ(ui.shown()[0].buttons, Buttons::Ok);
    EXPECT_TRUE(runGuarded(ui, 0, "Dravex", [] {}));
    EXPECT_EQ(ui.shown().size(), 1u);
}

TEST(Guarded, OtherExceptionsAreShownToo) {
    struct Case {
        std::function<void()> thrower;
        std::string text;
    };
    const Case cases[] = {
        {[] { throw std::runtime_error("C:\\a.ini に書き込めません"); }, "C:\\a.ini に書き込めません"},
        {[] { throw std::runtime_error(base::toCp932("ファイルがありません")); }, "ファイルがありません"},
        {[] { throw std::bad_alloc(); }, kOutOfMemoryText},
        {[] { throw 42; }, kUnexpectedErrorText},
    };
    for (const Case& c : cases) {
        ScriptedMessageBoxUi ui;
        EXPECT_FALSE(runGuarded(ui, 0, "Dravex", c.thrower));
        ASSERT_EQ(ui.shown().size(), 1u);
        EXPECT_EQ(ui.shown()[0].text, c.text);
    }
}

TEST(Guarded, AFailingMessageBoxDoesNotEscapeEither) {
    ScriptedMessageBoxUi ui;
    ui.onShow([](const ShownBox&) { throw std::runtime_error("box failed"); });
    EXPECT_FALSE(runGuarded(ui, 0, "Dravex", [] { throw base::Error("x"); }));
}
