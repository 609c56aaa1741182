// KvSaveOK4 as its own process in FakeDesktop: start, requests in the message hook, the search
// loop with its fill attempts against hand-made Save dialogs, replies and "finish".
#include <gtest/gtest.h>

#include "base/files.h"
#include "companions/kv_save_ok4.h"
#include "fixture.h"

namespace companions::test {
namespace {

constexpr const char* kName = "C:\\図面\\平面図_L1";

class KvSaveOK4Test : public ::testing::Test {
protected:
    KvSaveOK4Test() {
        desk.setProgramFolder("C:/Dravex");
        dravex = desk.createWindow({.className = "TMain", .text = "Dravex", .popup = false, .processId = kDravexProcess});
        desk.setBehavior(dravex, {.onCopyData = [this](const desk::CopyData& d) -> std::intptr_t {
                                      records.push_back(d);
                                      return 1;
                                  }});
        desk.onStartProcess([this](const std::string& line, bool, std::uint32_t pid) {
            subLines.push_back(line);
            if (subFails) return false;
            sub = makeAtomReceiver(desk, "KvSaveOK4sub", kSubMessage, pid, subTexts);
            return true;
        });
        window.hwnd = desk.createWindow({.className = "TKvSaveOK4", .text = "KvSaveOK4", .popup = false, .visible = false});
        desk.setBehavior(window.hwnd, {.onMessage = [this](unsigned m, std::uintptr_t w, std::intptr_t,
                                                           bool) -> std::optional<std::intptr_t> {
                                           if (kv.hookMessage(m, w)) return 0;
                                           return std::nullopt;
                                       }});
    }

    void start() { kv.start({std::to_string(dravex)}); }
    // Dravex posts a text; KvSaveOK4 takes it from its queue.
    void request(const std::string& text) {
        ASSERT_TRUE(PostAtomMessage(desk, window.hwnd, kDravexMessage, text));
        desk.processMessages();
    }
    std::vector<std::string> replies() const {
        std::vector<std::string> out;
        for (const desk::CopyData& r : records) out.push_back(replyText(r.bytes));
        return out;
    }
    // A Save dialog whose Save button saves the field's text and closes it.
    HandDialog saveDialog(Field field) {
        HandDialog d = makeDialog(desk, kSaveTitle, field, {"保存(&S)", "キャンセル"});
        desk.setBehavior(d.buttons["保存(&S)"], {.onClick = [this, d] {
                                                    saved.push_back(d.field ? desk.text(d.field) : "(no field)");
                                                    desk.destroyWindow(d.window);
                                                }});
        return d;
    }

    desk::FakeDesktop desk;
    RecordingWindow window{desk};
    KvSaveOK4 kv{desk, window};
    Hwnd dravex = kNullWindow;
    Hwnd sub = kNullWindow;
    bool subFails = false;
    std::vector<std::string> subLines;
    std::vector<std::string> subTexts;
    std::vector<desk::CopyData> records;
    std::vector<std::string> saved;
};

TEST_F(KvSaveOK4Test, StartTakesTheMainWindowFromTheFirstArgumentAndStartsTheConfirmer) {
    struct Case {
        std::vector<std::string> arguments;
        Hwnd expected;
    } cases[] = {
        {{}, 0},         {{"131236"}, 131236}, {{"131236", "9"}, 131236}, {{"abc"}, 0},
        {{"12ab"}, 0},   {{"-5"}, 0},          {{""}, 0},                 {{"99999999999999999999999"}, 0},
    };
    for (const Case& c : cases) {
        KvSaveOK4 k{desk, window};
        k.start(c.arguments);
        EXPECT_EQ(k.mainWindow(), c.expected) << (c.arguments.empty() ? "(none)" : c.arguments[0]);
        EXPECT_EQ(window.labels[Label::ParentHandle], desk::windowKey(c.expected));
        EXPECT_EQ(k.confirmer(), sub);
    }
    EXPECT_EQ(desk::windowKey(0), "          0");
    EXPECT_EQ(desk::windowKey(0x200A4), "      200A4");
    ASSERT_FALSE(subLines.empty());
    EXPECT_EQ(subLines[0], "\"" + base::pathToUtf8(desk.programFolder() / "KvSaveOK4sub") + ".exe\"");
}

TEST_F(KvSaveOK4Test, PastesTheNameIntoThePlainOrComboFieldPressesSaveAndRepliesSuccess) {
    for (Field field : {Field::Plain, Field::InCombo}) {
        SCOPED_TRACE(field == Field::Plain ? "plain" : "in combo");
        records.clear();
        subTexts.clear();
        saved.clear();
        start();
        HandDialog dialog;
        desk.scheduleAfter(3000, [&] { dialog = saveDialog(field); });
        request(kName);

        EXPECT_EQ(saved, std::vector<std::string>{kName});
        EXPECT_EQ(desk.clipboardText(), kName);
        EXPECT_EQ(subTexts, std::vector<std::string>{std::to_string(dialog.window)});
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].bytes, std::string("success", 8));
        EXPECT_EQ(records[0].dwData, 1u);
        EXPECT_EQ(records[0].from, kNullWindow);
        EXPECT_EQ(window.labels[Label::ReceiveFileName], kName);
        EXPECT_EQ(window.labels[Label::Status], "success");
        EXPECT_TRUE(desk.atoms().empty());
    }
}

TEST_F(KvSaveOK4Test, DialogWithoutFieldIsStillPressedAndToldToTheConfirmer) {
    start();
    HandDialog d = saveDialog(Field::None);
    request(kName);
    EXPECT_EQ(saved, std::vector<std::string>{"(no field)"});
    EXPECT_EQ(desk.clipboardSets(), 0);
    EXPECT_EQ(subTexts, std::vector<std::string>{std::to_string(d.window)});
    EXPECT_EQ(replies(), std::vector<std::string>{"success"});
}

TEST_F(KvSaveOK4Test, NoDialogWithinAHundredTriesIsAFailure) {
    start();
    request(kName);
    EXPECT_EQ(replies(), std::vector<std::string>{"failure"});
    EXPECT_GE(desk.nowMs(), 100 * 1100);
    std::vector<std::string> findings = window.findings();
    ASSERT_EQ(findings.size(), 100u);
    EXPECT_EQ(findings.front(), "Finding 0");
    EXPECT_EQ(findings.back(), "Finding 99");
    EXPECT_EQ(window.labels[Label::Status], "failure");
    EXPECT_TRUE(subTexts.empty());
}

TEST_F(KvSaveOK4Test, DialogThatStaysAfterEveryPressIsPastedAndPressedEachTryThenAFailure) {
    start();
    HandDialog d = makeDialog(desk, kSaveTitle, Field::Plain, {"保存(&S)"});
    std::int64_t began = desk.nowMs();
    request(kName);
    EXPECT_EQ(replies(), std::vector<std::string>{"failure"});
    // The longest request there is while every window answers: Dravex's wait is bounded by it.
    EXPECT_GE(desk.nowMs() - began, KvSaveOK4::kTries * KvSaveOK4::kLongestTryMs);
    EXPECT_LE(desk.nowMs() - began, KvSaveOK4::kLongestRequestMs);
    EXPECT_EQ(countClicks(desk, d.buttons["保存(&S)"]), 100);
    int pastes = 0;
    for (const desk::LoggedMessage& m : desk.messageLog()) pastes += m.to == d.field && m.msg == desk::kWmPaste;
    EXPECT_EQ(pastes, 100);
    EXPECT_EQ(subTexts.size(), 100u);
    EXPECT_TRUE(desk.atoms().empty());
}

// Save on an existing file brings up the overwrite question, owned by the Save dialog and above
// it.  The confirmer answers it sooner or later; both ends are a success.
TEST_F(KvSaveOK4Test, OverwriteQuestionAnsweredBeforeOrAfterTheNextTryIsASuccess) {
    for (int answerAfterMs : {300, 2000}) {
        SCOPED_TRACE(answerAfterMs);
        records.clear();
        subTexts.clear();
        start();
        std::int64_t began = desk.nowMs();
        HandDialog d = makeDialog(desk, kSaveTitle, Field::Plain, {"保存(&S)", "キャンセル"});
        Hwnd question = kNullWindow;
        desk.setBehavior(d.buttons["保存(&S)"], {.onClick = [&] {
                                                    question = makeDialog(desk, kSaveTitle, Field::None,
                                                                          {"はい(&Y)", "いいえ(&N)"}, d.window)
                                                                   .window;
                                                    desk.scheduleAfter(answerAfterMs, [&] { desk.destroyWindow(d.window); });
                                                }});
        request(kName);
        EXPECT_EQ(replies(), std::vector<std::string>{"success"});
        EXPECT_EQ(countClicks(desk, d.buttons["保存(&S)"]), 1);
        // A later try finds the question on top and tells it too; it has no Save button to press.
        std::vector<std::string> told{std::to_string(d.window)};
        if (answerAfterMs > 1300) told.push_back(std::to_string(question));
        EXPECT_EQ(subTexts, told);
        EXPECT_LT(desk.nowMs() - began, 10000);
    }
}

// Titles are read with a time-out: a hung window (here one with the very title) does not hold the
// search up, and is passed over.
TEST_F(KvSaveOK4Test, HungWindowAboveTheDialogIsPassedOver) {
    start();
    saveDialog(Field::Plain);
    HandDialog hung = makeDialog(desk, kSaveTitle, Field::Plain, {"保存(&S)"}, kNullWindow, 0x666);
    desk.setHung(hung.window, true);
    request(kName);
    EXPECT_EQ(saved, std::vector<std::string>{kName});
    EXPECT_EQ(replies(), std::vector<std::string>{"success"});
}

TEST_F(KvSaveOK4Test, EmptyTextIsIgnoredAndFinishEndsBothWithoutReply) {
    start();
    unsigned msg = desk.registerMessage(kDravexMessage);
    desk.postMessage(window.hwnd, msg, 0, 0);          // no atom
    desk.postMessage(window.hwnd, msg, 0xC123, 0);     // an atom that does not exist
    desk.processMessages();
    EXPECT_EQ(window.history.count(Label::Status), 0u);
    EXPECT_FALSE(window.closed);

    request("finish");
    EXPECT_TRUE(window.closed);
    EXPECT_FALSE(desk.isWindow(window.hwnd));
    desk.sleep(10);
    EXPECT_EQ(subTexts, std::vector<std::string>{"finish"});
    EXPECT_EQ(window.labels[Label::ReceiveFileName], "finish");
    EXPECT_TRUE(records.empty());
    EXPECT_TRUE(desk.atoms().empty());
}

TEST_F(KvSaveOK4Test, FinishDuringASearchEndsItWithoutReply) {
    start();
    desk.scheduleAfter(5000, [&] { PostAtomMessage(desk, window.hwnd, kDravexMessage, "finish"); });
    request(kName);
    EXPECT_TRUE(window.closed);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(window.findings().size(), 5u);
    desk.sleep(10);
    EXPECT_EQ(subTexts, std::vector<std::string>{"finish"});
    EXPECT_TRUE(desk.atoms().empty());
}

TEST_F(KvSaveOK4Test, WithoutConfirmerItWorksAloneAndLeavesNoAtoms) {
    subFails = true;
    start();
    EXPECT_EQ(kv.confirmer(), kNullWindow);
    saveDialog(Field::Plain);
    request(kName);
    EXPECT_EQ(replies(), std::vector<std::string>{"success"});
    request("finish");
    EXPECT_TRUE(window.closed);
    EXPECT_TRUE(desk.atoms().empty());
}

}  // namespace
}  // namespace companions::test
