// Desktop conformance: what the program relies on from the window system, checked against a Peer
// (another program with windows).  The same cases run against FakeDesktop natively and against
// Win32Desktop under Wine, so that the fake behaves like Windows where it matters.
//
// Include in exactly one source file of a test program, then
//   INSTANTIATE_TYPED_TEST_SUITE_P(Name, DesktopConformance, PeerType);
#pragma once

#include "peer.h"

#include "base/cp932.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace desktest {

template <class P>
class DesktopConformance : public ::testing::Test {
protected:
    P peer;

    desk::Desktop& d() { return peer.desktop(); }

    // Waits (on the desktop's clock) until `done` holds; for what another program does in its own time.
    template <class F>
    bool eventually(F done) {
        for (int i = 0; i < 300; ++i) {
            if (done()) return true;
            d().sleep(10);
        }
        return done();
    }

    // `all` reduced to the windows of `mine`, in the order of `all`.
    static std::vector<Hwnd> only(const std::vector<Hwnd>& all, std::initializer_list<Hwnd> mine) {
        std::vector<Hwnd> out;
        for (Hwnd w : all)
            if (std::find(mine.begin(), mine.end(), w) != mine.end()) out.push_back(w);
        return out;
    }

    std::string title(const std::string& t) { return t + " " + peer.unique(); }
};

TYPED_TEST_SUITE_P(DesktopConformance);

TYPED_TEST_P(DesktopConformance, TopLevelWindowsNewestFirstChildrenDepthFirst) {
    Peer& p = this->peer;
    Hwnd a = p.createWindow("DeskPeerMain", this->title("A"));
    Hwnd b = p.createWindow("DeskPeerMain", this->title("B"));
    Hwnd c = p.createWindow("DeskPeerMain", this->title("C"));
    EXPECT_EQ(this->only(this->d().topLevelWindows(), {a, b, c}), (std::vector<Hwnd>{c, b, a}));

    Hwnd pane = p.createChild(a, "DeskPeerPane", "pane", 1);
    Hwnd history = p.createChild(a, "Edit", "history", 2);
    Hwnd line = p.createChild(pane, "Edit", "コマンド: ", 3);
    Hwnd button = p.createChild(a, "Button", "OK", 4);
    EXPECT_EQ(this->d().childWindows(a), (std::vector<Hwnd>{pane, line, history, button}));
    EXPECT_TRUE(this->d().childWindows(b).empty());
}

TYPED_TEST_P(DesktopConformance, ParentIsTheOwnerOfPopupsOnly) {
    Peer& p = this->peer;
    Hwnd main = p.createWindow("DeskPeerMain", this->title("AutoCAD LT 2004"));
    Hwnd dialog = p.createWindow("DeskPeerDialog", this->title("AutoCAD LT"), main, true);
    Hwnd tool = p.createWindow("DeskPeerMain", this->title("tool"), main, false);
    Hwnd no = p.createChild(dialog, "Button", "いいえ(&N)", 7);
    auto& d = this->d();
    EXPECT_EQ(d.parent(main), desk::kNullWindow);
    EXPECT_EQ(d.parent(dialog), main);
    EXPECT_EQ(d.parent(tool), desk::kNullWindow);
    EXPECT_EQ(d.parent(no), dialog);
    // Owned windows are top-level windows.  (Windows keeps them above their owner; Wine without a
    // window manager does not always, so their order is not checked here.)
    EXPECT_EQ(this->only(d.topLevelWindows(), {main, dialog, tool}).size(), 3u);
    EXPECT_TRUE(d.childWindows(main).empty());
}

TYPED_TEST_P(DesktopConformance, WindowTextAndClass) {
    Peer& p = this->peer;
    auto& d = this->d();
    const std::string t = this->title("AutoCAD テキスト ウィンドウ - Drawing1.dwg");
    Hwnd w = p.createWindow("DeskPeerMain", t);
    Hwnd line = p.createChild(w, "Edit", "コマンド: ", 1);
    EXPECT_EQ(d.windowText(w), t);
    EXPECT_EQ(d.windowText(w, 255), t);
    EXPECT_EQ(d.windowText(w, 8), "AutoCAD");  // the buffer holds the terminating zero too
    EXPECT_EQ(d.windowText(line, 5), "コマンド");
    EXPECT_EQ(d.windowTextTimeout(line, 255, 1000), "コマンド: ");
    EXPECT_EQ(d.className(w), "DeskPeerMain");
    EXPECT_TRUE(d.isWindow(line));

    d.setWindowText(line, "ｺﾏﾝﾄﾞ: ");
    EXPECT_EQ(d.windowText(line), "ｺﾏﾝﾄﾞ: ");
    // Texts longer than a command line's come whole, about the length of a first read too.
    for (std::size_t chars : {510u, 511u, 512u, 700u}) {
        std::string text;
        for (std::size_t i = 0; i < chars; ++i) text += i % 2 ? "面" : "図";
        d.setWindowText(line, text);
        EXPECT_EQ(d.windowText(line), text) << chars;
    }

    p.destroyWindow(w);
    EXPECT_FALSE(d.isWindow(w));
    EXPECT_FALSE(d.isWindow(line));
    EXPECT_EQ(d.windowText(w), "");
    EXPECT_EQ(d.windowTextTimeout(w, 255, 1000), std::nullopt);
    EXPECT_FALSE(d.postMessage(w, desk::kWmNull, 0, 0));
}

TYPED_TEST_P(DesktopConformance, HungWindowCannotBlockTheTimedRead) {
    Peer& p = this->peer;
    auto& d = this->d();
    const std::string t = this->title("AutoCAD LT 2004");
    Hwnd w = p.createWindow("DeskPeerMain", t);
    p.hang(w, 1500);
    EXPECT_EQ(d.windowTextTimeout(w, 255, 300), std::nullopt);
    // It answers again once it has recovered.
    EXPECT_TRUE(this->eventually([&] { return d.windowTextTimeout(w, 255, 300) == t; }));
}

TYPED_TEST_P(DesktopConformance, SendsToAHungWindowEndAfterTheAnswerBound) {
    Peer& p = this->peer;
    auto& d = this->d();
    const std::string t = this->title("AutoCAD LT 2004");
    Hwnd w = p.createWindow("DeskPeerMain", t);
    const int bound = d.answerBound();
    d.setAnswerBound(1000);
    p.hang(w, 4000);
    EXPECT_THROW(d.sendCopyData(w, desk::kNullWindow, 1, std::string("x\0", 2)), desk::NoAnswer);
    EXPECT_THROW(d.windowText(w), desk::NoAnswer);
    // A window that answers again within the bound takes the send then.
    d.setAnswerBound(20000);
    EXPECT_EQ(d.windowText(w), t);
    p.hang(w, 500);
    EXPECT_EQ(d.windowText(w), t);
    d.setAnswerBound(bound);
}

TYPED_TEST_P(DesktopConformance, FindWindowByTitleAndClass) {
    Peer& p = this->peer;
    auto& d = this->d();
    Hwnd save = p.createWindow("DeskPeerDialog", this->title("名前を付けて保存"));
    Hwnd other = p.createWindow("DeskPeerMain", this->title("KvSaveOK4"));
    Hwnd e1 = p.createChild(save, "Edit", "", 1);
    Hwnd combo = p.createChild(save, "DeskPeerPane", "", 2);
    p.createChild(combo, "Edit", "inner", 3);
    Hwnd e2 = p.createChild(save, "Edit", "second", 4);
    Hwnd button = p.createChild(save, "Button", "保存(&S)", 5);

    EXPECT_EQ(d.findWindow("", this->title("名前を付けて保存")), save);
    EXPECT_EQ(d.findWindow("DeskPeerMain", this->title("KVSAVEOK4")), other);  // without regard to case
    EXPECT_EQ(d.findWindow("deskpeermain", this->title("名前を付けて保存")), desk::kNullWindow);
    EXPECT_EQ(d.findWindow("", this->title("KvSaveOK")), desk::kNullWindow);  // the whole title
    // Direct children only, in order, each search going on after the last find.
    EXPECT_EQ(d.findChild(save, desk::kNullWindow, "Edit", ""), e1);
    EXPECT_EQ(d.findChild(save, e1, "Edit", ""), e2);
    EXPECT_EQ(d.findChild(save, e2, "Edit", ""), desk::kNullWindow);
    EXPECT_EQ(d.findChild(save, desk::kNullWindow, "Button", "保存(&S)"), button);
    EXPECT_EQ(d.findChild(save, desk::kNullWindow, "Button", "キャンセル"), desk::kNullWindow);
}

TYPED_TEST_P(DesktopConformance, CopyDataArrivesByteForByte) {
    Peer& p = this->peer;
    auto& d = this->d();
    Hwnd acad = p.createWindow("DeskPeerMain", this->title("AutoCAD LT 2004"));
    Hwnd from = p.createWindow("DeskPeerMain", this->title("sender"));
    p.setCopyDataAnswer(acad, 1);
    const std::string bytes = base::toCp932("コマンド: 表") + std::string(1, '\0');
    ASSERT_EQ(bytes.size(), 13u);
    EXPECT_EQ(d.sendCopyData(acad, desk::kNullWindow, 1, bytes), 1);
    ReceivedCopyData got = p.lastCopyData(acad);
    EXPECT_TRUE(got.received);
    EXPECT_EQ(got.bytes, bytes);
    EXPECT_EQ(got.dwData, 1u);
    EXPECT_EQ(got.from, desk::kNullWindow);

    p.setCopyDataAnswer(acad, 0);
    EXPECT_EQ(d.sendCopyData(acad, from, 7, std::string("\n\0", 2)), 0);
    got = p.lastCopyData(acad);
    EXPECT_EQ(got.bytes, std::string("\n\0", 2));
    EXPECT_EQ(got.dwData, 7u);
    EXPECT_EQ(got.from, from);
}

TYPED_TEST_P(DesktopConformance, LaterSendsWaitForAHungWindowAndACancelDropsThem) {
    Peer& p = this->peer;
    auto& d = this->d();
    const std::string t = this->title("AutoCAD LT 2004");
    Hwnd acad = p.createWindow("DeskPeerMain", t);
    p.setCopyDataAnswer(acad, 1);
    const std::string esc("\x1b\0", 2);
    p.hang(acad, 1500);
    d.sendCopyDataLater(acad, 1, {esc, std::string("FILEDIA\n\0", 9)});
    d.sleep(300);
    d.cancelSendsLater();
    // The window answers again; what was left for it never comes.
    EXPECT_EQ(d.windowText(acad), t);
    d.sleep(500);
    EXPECT_FALSE(p.lastCopyData(acad).received);

    // Sends left after the cancel go as before, in order, once the window answers.
    p.hang(acad, 500);
    d.sendCopyDataLater(acad, 1, {esc, std::string("1\n\0", 3)});
    EXPECT_TRUE(this->eventually([&] { return p.lastCopyData(acad).bytes == std::string("1\n\0", 3); }));
}

TYPED_TEST_P(DesktopConformance, ATerminatedProcessEndsWithItsWindows) {
    Peer& p = this->peer;
    auto& d = this->d();
    Hwnd acad = p.createWindow("DeskPeerMain", this->title("AutoCAD LT 2004"));
    const std::uint32_t process = d.windowProcess(acad);
    ASSERT_NE(process, 0u);
    EXPECT_FALSE(d.waitProcessEnd(process, 200)) << "it runs";
    EXPECT_FALSE(d.terminateProcess(0));
    EXPECT_TRUE(d.terminateProcess(process));
    EXPECT_TRUE(d.waitProcessEnd(process, 10000));
    EXPECT_TRUE(this->eventually([&] { return !d.isWindow(acad); }));
    EXPECT_TRUE(d.waitProcessEnd(process, 0)) << "ended before";
}

TYPED_TEST_P(DesktopConformance, AtomMessageIsReadAndDeletedByTheReceiver) {
    Peer& p = this->peer;
    auto& d = this->d();
    Hwnd companion = p.createWindow("DeskPeerMain", this->title("KvSaveOK4"));
    const std::string text = "C:\\図面\\平面図-" + p.unique();
    desk::Atom atom = d.addAtom(text);
    ASSERT_NE(atom, 0);
    EXPECT_GE(atom, 0xC000);
    EXPECT_EQ(d.atomName(atom), text);
    unsigned msg = d.registerMessage(kAtomMessageName);
    EXPECT_TRUE(d.postMessage(companion, msg, atom, 0));
    EXPECT_TRUE(this->eventually([&] { return p.lastAtomText(companion) == text; }));
    EXPECT_EQ(d.atomName(atom), "");
    EXPECT_FALSE(p.atomExists(text));
}

TYPED_TEST_P(DesktopConformance, AtomsAreSharedCountedAndCaseInsensitive) {
    Peer& p = this->peer;
    auto& d = this->d();
    const std::string name = "Finish-" + p.unique();
    std::string upper = name;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    desk::Atom atom = p.addAtom(name);
    ASSERT_NE(atom, 0);
    EXPECT_EQ(d.atomName(atom), name);
    EXPECT_EQ(d.addAtom(upper), atom);  // a second reference, the first spelling stays
    EXPECT_EQ(d.atomName(atom), name);
    d.deleteAtom(atom);
    EXPECT_TRUE(p.atomExists(name));
    d.deleteAtom(atom);
    EXPECT_FALSE(p.atomExists(name));
    EXPECT_EQ(d.atomName(atom), "");

    EXPECT_EQ(d.addAtom(std::string(256, 'x')), 0);
    EXPECT_EQ(d.addAtom("#123"), 123);
    EXPECT_EQ(d.atomName(123), "#123");
}

TYPED_TEST_P(DesktopConformance, RegisteredMessagesAgreeBetweenPrograms) {
    Peer& p = this->peer;
    auto& d = this->d();
    unsigned mine = d.registerMessage("KvDravex");
    EXPECT_GE(mine, 0xC000u);
    EXPECT_LE(mine, 0xFFFFu);
    EXPECT_EQ(p.registerMessage("kvdravex"), mine);
    EXPECT_EQ(d.registerMessage("KvDravex"), mine);
    EXPECT_NE(d.registerMessage("KvSaveOK4Atom"), mine);
}

TYPED_TEST_P(DesktopConformance, ClipboardTextUnicodeAndCp932) {
    Peer& p = this->peer;
    auto& d = this->d();
    const std::string text = "図面 ABC ｺﾏﾝﾄﾞ\r\n二行目";
    d.setClipboardText(text);
    EXPECT_EQ(p.clipboardUnicode(), text);
    EXPECT_EQ(p.clipboardCp932(), base::toCp932(text));

    p.setClipboardCp932(base::toCp932("ﾃｷｽﾄ 表示"));
    EXPECT_EQ(d.clipboardText(), "ﾃｷｽﾄ 表示");
    p.setClipboardUnicode("履歴");
    EXPECT_EQ(d.clipboardText(), "履歴");

    d.clearClipboard();
    EXPECT_EQ(d.clipboardText(), "");
    EXPECT_EQ(p.clipboardUnicode(), "");
}

TYPED_TEST_P(DesktopConformance, MenuCommandReachesTheWindow) {
    Peer& p = this->peer;
    auto& d = this->d();
    const std::string t = this->title("AutoCAD テキスト ウィンドウ");
    Hwnd w = p.createWindow("DeskPeerMain", t);
    d.clearClipboard();
    d.sendMessage(w, desk::kWmCommand, kCopyTitleCommand, 0);
    EXPECT_EQ(p.lastCommand(w), kCopyTitleCommand);
    EXPECT_EQ(d.clipboardText(), t);
}

TYPED_TEST_P(DesktopConformance, ButtonPressAndClickReachTheButtonsParent) {
    Peer& p = this->peer;
    auto& d = this->d();
    Hwnd dialog = p.createWindow("DeskPeerDialog", this->title("AutoCAD LT"));
    p.createChild(dialog, "Button", "はい(&Y)", 6);
    Hwnd no = p.createChild(dialog, "Button", "いいえ(&N)", 7);
    EXPECT_EQ(d.findChild(dialog, desk::kNullWindow, "Button", "いいえ(&N)"), no);
    d.pressButton(no);
    EXPECT_TRUE(this->eventually([&] { return p.clicks(dialog, 7) == 1; }));
    d.clickButton(no);
    EXPECT_TRUE(this->eventually([&] { return p.clicks(dialog, 7) == 2; }));
    EXPECT_EQ(p.clicks(dialog, 6), 0);
}

REGISTER_TYPED_TEST_SUITE_P(DesktopConformance, TopLevelWindowsNewestFirstChildrenDepthFirst,
                            ParentIsTheOwnerOfPopupsOnly, WindowTextAndClass,
                            HungWindowCannotBlockTheTimedRead, SendsToAHungWindowEndAfterTheAnswerBound,
                            FindWindowByTitleAndClass, CopyDataArrivesByteForByte,
                            LaterSendsWaitForAHungWindowAndACancelDropsThem,
                            ATerminatedProcessEndsWithItsWindows, AtomMessageIsReadAndDeletedByTheReceiver,
                            AtomsAreSharedCountedAndCaseInsensitive, RegisteredMessagesAgreeBetweenPrograms,
                            ClipboardTextUnicodeAndCp932, MenuCommandReachesTheWindow,
                            ButtonPressAndClickReachTheButtonsParent);

}  // namespace desktest
