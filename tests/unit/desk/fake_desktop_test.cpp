#include "desk/fake/fake_desktop.h"

#include "base/cp932.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace desk;

namespace {

constexpr std::uint32_t kOther = 77;  // a process other than the program under test

Hwnd top(FakeDesktop& d, const std::string& title, std::uint32_t pid = kOther, Hwnd owner = kNullWindow,
         bool popup = true) {
    WindowSpec s;
    s.className = "TestWindow";
    s.text = title;
    s.processId = pid;
    s.owner = owner;
    s.popup = popup;
    return d.createWindow(s);
}

Hwnd child(FakeDesktop& d, Hwnd parent, const std::string& cls, const std::string& text, int id = 0) {
    WindowSpec s;
    s.className = cls;
    s.text = text;
    s.parent = parent;
    s.processId = d.processOf(parent);
    s.controlId = id;
    return d.createWindow(s);
}

}  // namespace

TEST(WindowKey, BlankThenCapitalHexRightAlignedInTenColumns) {
    EXPECT_EQ(windowKey(0), "          0");
    EXPECT_EQ(windowKey(0x2A0F4), "      2A0F4");
    EXPECT_EQ(windowKey(0xABCDEF01), "   ABCDEF01");
}

// --- the clock --------------------------------------------------------------------------------

TEST(FakeDesktopClock, SleepRunsTasksInTimeOrderAndLandsOnTheTarget) {
    FakeDesktop d;
    std::vector<std::string> seen;
    d.scheduleAt(40, [&] { seen.push_back("40@" + std::to_string(d.nowMs())); });
    d.scheduleAt(10, [&] {
        seen.push_back("10@" + std::to_string(d.nowMs()));
        // A task scheduled from a task runs within the same sleep when it falls due.
        d.scheduleAfter(5, [&] { seen.push_back("15@" + std::to_string(d.nowMs())); });
    });
    d.scheduleAt(10, [&] { seen.push_back("10b"); });
    d.scheduleAt(100, [&] { seen.push_back("100"); });
    d.sleep(50);
    EXPECT_EQ(seen, (std::vector<std::string>{"10@10", "10b", "15@15", "40@40"}));
    EXPECT_EQ(d.nowMs(), 50);
    d.sleep(-5);  // a negative pause is no pause
    EXPECT_EQ(d.nowMs(), 50);
    d.sleep(50);
    EXPECT_EQ(seen.back(), "100");
}

TEST(FakeDesktopClock, CancelledTaskDoesNotRun) {
    FakeDesktop d;
    bool ran = false;
    auto id = d.scheduleAfter(10, [&] { ran = true; });
    d.cancel(id);
    d.sleep(20);
    EXPECT_FALSE(ran);
}

TEST(FakeDesktopClock, RunawayTasksAreReportedInsteadOfHanging) {
    FakeDesktop d;
    std::function<void()> again = [&] { d.scheduleAfter(0, again); };
    d.scheduleAfter(0, again);
    EXPECT_THROW(d.sleep(1), std::logic_error);
}

// --- posted messages and the program's own message loop ----------------------------------------

TEST(FakeDesktopMessages, OtherProcessesTakeTheirMessagesWhileTheProgramSleeps) {
    FakeDesktop d;
    std::vector<unsigned> other, own;
    Hwnd o = top(d, "other");
    Hwnd m = top(d, "own", kOwnProcess);
    d.setBehavior(o, {.onMessage = [&](unsigned msg, auto, auto, bool posted) -> std::optional<std::intptr_t> {
                          EXPECT_TRUE(posted);
                          other.push_back(msg);
                          return 0;
                      }});
    d.setBehavior(m, {.onMessage = [&](unsigned msg, auto, auto, bool) -> std::optional<std::intptr_t> {
                          own.push_back(msg);
                          return 0;
                      }});
    EXPECT_TRUE(d.postMessage(o, 0x400, 1, 2));
    EXPECT_TRUE(d.postMessage(m, 0x401, 0, 0));
    EXPECT_TRUE(other.empty());  // posting never delivers at once
    d.sleep(10);
    EXPECT_EQ(other, std::vector<unsigned>{0x400});
    EXPECT_TRUE(own.empty());  // Sleep does not pump the program's own queue
    d.processMessages();
    EXPECT_EQ(own, std::vector<unsigned>{0x401});
    EXPECT_EQ(d.nowMs(), 10);  // processing messages takes no time
}

TEST(FakeDesktopMessages, HungWindowKeepsItsPostedMessagesUntilItRecovers) {
    FakeDesktop d;
    int got = 0;
    Hwnd o = top(d, "other");
    d.setBehavior(o, {.onMessage = [&](auto, auto, auto, bool) -> std::optional<std::intptr_t> {
                          ++got;
                          return 0;
                      }});
    d.setHung(o, true);
    d.postMessage(o, kWmNull, 0, 0);
    d.sleep(100);
    EXPECT_EQ(got, 0);
    d.setHung(o, false);
    d.sleep(1);
    EXPECT_EQ(got, 1);
}

TEST(FakeDesktopMessages, PostingToNullSucceedsAndReachesNoWindowToVanishedFails) {
    FakeDesktop d;
    Hwnd o = top(d, "other");
    d.destroyWindow(o);
    EXPECT_TRUE(d.postMessage(kNullWindow, 0xC000, 0xC001, 0));
    EXPECT_FALSE(d.postMessage(o, kWmNull, 0, 0));
    EXPECT_EQ(d.messageLog().size(), 2u);
}

TEST(FakeDesktopMessages, QueuedInputAndHooksRunWhenTheProgramProcessesMessages) {
    FakeDesktop d;
    std::vector<std::string> seen;
    d.queueInput([&] { seen.push_back("stop@" + std::to_string(d.nowMs())); }, 100);
    auto hook = d.addPumpHook([&] { seen.push_back("hook"); });
    d.processMessages();
    EXPECT_EQ(seen, std::vector<std::string>{"hook"});
    d.sleep(150);  // sleeping alone does not deliver input
    EXPECT_EQ(seen.size(), 1u);
    d.removePumpHook(hook);
    d.processMessages();
    EXPECT_EQ(seen, (std::vector<std::string>{"hook", "stop@150"}));
    EXPECT_EQ(d.processMessagesCount(), 2);
}

TEST(FakeDesktopMessages, ButtonClickedInQueuedInputReachesItsOwnerInTheSamePump) {
    FakeDesktop d;
    Hwnd progress = top(d, "progress", kOwnProcess);
    Hwnd stop = child(d, progress, "Button", "中止", 7);
    std::uintptr_t command = 0;
    d.setBehavior(progress, {.onCommand = [&](std::uintptr_t w, std::intptr_t l) {
                                 command = w;
                                 EXPECT_EQ(static_cast<Hwnd>(l), stop);
                             }});
    d.queueInput([&] { d.clickButton(stop); });
    d.processMessages();
    EXPECT_EQ(command, 7u);  // BN_CLICKED (0) in the high word, the control id in the low word
}

// --- windows ---------------------------------------------------------------------------------

TEST(FakeDesktopWindows, ZOrderLikeWindows) {
    FakeDesktop d;
    Hwnd a = top(d, "A");
    Hwnd b = top(d, "B");
    Hwnd dlg = top(d, "dialog of A", kOther, a);
    EXPECT_EQ(d.topLevelWindows(), (std::vector<Hwnd>{dlg, b, a}));
    d.setForeground(a);  // an owned window stays above its owner
    EXPECT_EQ(d.topLevelWindows(), (std::vector<Hwnd>{dlg, a, b}));
    d.placeBelow(dlg, b);
    EXPECT_EQ(d.topLevelWindows(), (std::vector<Hwnd>{a, b, dlg}));
    d.placeBelow(b, kNullWindow);
    EXPECT_EQ(d.topLevelWindows(), (std::vector<Hwnd>{b, a, dlg}));
    Hwnd button = child(d, a, "Button", "OK");
    d.setForeground(button);  // a child brings up its top-level window
    EXPECT_EQ(d.topLevelWindows().front(), dlg);
    EXPECT_EQ(d.foregroundWindow(), button);
}

TEST(FakeDesktopWindows, DestroyTakesChildrenOwnedWindowsAndTheirMessages) {
    FakeDesktop d;
    Hwnd a = top(d, "A");
    Hwnd c = child(d, a, "Edit", "x");
    Hwnd owned = top(d, "owned", kOther, a);
    Hwnd ownedChild = child(d, owned, "Button", "OK");
    Hwnd other = top(d, "other");
    std::vector<Hwnd> destroyed;
    for (Hwnd w : {a, c, owned, ownedChild})
        d.setBehavior(w, {.onDestroy = [&, w] { destroyed.push_back(w); }});
    int delivered = 0;
    d.setBehavior(c, {.onMessage = [&](auto, auto, auto, bool) -> std::optional<std::intptr_t> {
                          ++delivered;
                          return 0;
                      },
                      .onDestroy = [&] { destroyed.push_back(c); }});
    d.postMessage(c, kWmNull, 0, 0);
    d.destroyWindow(a);
    d.sleep(10);
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(destroyed.size(), 4u);
    for (Hwnd w : {a, c, owned, ownedChild}) EXPECT_FALSE(d.isWindow(w));
    EXPECT_EQ(d.topLevelWindows(), std::vector<Hwnd>{other});
    EXPECT_EQ(d.windowText(c), "");
    EXPECT_EQ(d.className(c), "");
    EXPECT_EQ(d.parent(c), kNullWindow);
}

TEST(FakeDesktopWindows, WmCloseDestroysByDefault) {
    FakeDesktop d;
    Hwnd a = top(d, "A");
    d.postMessage(a, kWmClose, 0, 0);
    d.sleep(1);
    EXPECT_FALSE(d.isWindow(a));
}

TEST(FakeDesktopWindows, TextReadsCutAtTheBufferLikeWmGetText) {
    FakeDesktop d;
    Hwnd a = top(d, "コマンド: 𠀋ABC");  // U+2000B takes two UTF-16 units
    EXPECT_EQ(d.windowText(a, 255), "コマンド: 𠀋ABC");
    EXPECT_EQ(d.windowText(a, 5), "コマンド");
    EXPECT_EQ(d.windowText(a, 7), "コマンド: ");
    EXPECT_EQ(d.windowText(a, 8), "コマンド: ");  // a surrogate pair is not split
    EXPECT_EQ(d.windowText(a, 9), "コマンド: 𠀋");
    EXPECT_EQ(d.windowText(a, 1), "");
    EXPECT_EQ(d.windowText(a, 0), "");
    EXPECT_EQ(d.sendMessage(a, kWmGetTextLength, 0, 0), 11);
}

TEST(FakeDesktopWindows, HungWindowFailsTheTimedReadAfterTheTimeOut) {
    FakeDesktop d;
    Hwnd a = top(d, "AutoCAD");
    d.setHung(a, true);
    bool ranMeanwhile = false;
    d.scheduleAfter(500, [&] { ranMeanwhile = true; });
    EXPECT_EQ(d.windowTextTimeout(a, 255, 1000), std::nullopt);
    EXPECT_EQ(d.nowMs(), 1000);
    EXPECT_TRUE(ranMeanwhile);  // other programs go on while the caller waits

    // A window that recovers within the time-out answers at that moment.
    d.scheduleAfter(300, [&] { d.setHung(a, false); });
    EXPECT_EQ(d.windowTextTimeout(a, 255, 1000), "AutoCAD");
    EXPECT_EQ(d.nowMs(), 1300);

    d.destroyWindow(a);
    EXPECT_EQ(d.windowTextTimeout(a, 255, 1000), std::nullopt);
    EXPECT_EQ(d.nowMs(), 1300);
}

TEST(FakeDesktopWindows, SendsToAHungWindowOfAnotherProgramEndAfterTheAnswerBound) {
    FakeDesktop d;
    d.setAnswerBound(5000);
    Hwnd a = top(d, "AutoCAD");
    Hwnd own = top(d, "Dravex", kOwnProcess);
    d.setHung(a, true);
    d.setHung(own, true);  // the program's own windows are plain calls
    EXPECT_EQ(d.windowText(own), "Dravex");
    EXPECT_EQ(d.nowMs(), 0);

    const std::function<void()> sends[] = {
        [&] { d.windowText(a); },
        [&] { d.windowText(a, 255); },
        [&] { d.sendCopyData(a, kNullWindow, 1, "x"); },
        [&] { d.sendMessage(a, kWmCommand, 1, 0); },
        [&] { d.pressButton(a); },
        [&] { d.setWindowText(a, "y"); },
    };
    for (const auto& send : sends) {
        std::int64_t before = d.nowMs();
        try {
            send();
            ADD_FAILURE() << "a hung window answered";
        } catch (const NoAnswer& e) {
            EXPECT_EQ(e.window(), a);
        }
        EXPECT_EQ(d.nowMs() - before, 5000);
    }
    EXPECT_EQ(d.text(a), "AutoCAD") << "nothing reached the hung window";

    // A window that answers again within the bound takes the send at that moment.
    std::int64_t before = d.nowMs();
    d.scheduleAfter(1200, [&] { d.setHung(a, false); });
    d.setWindowText(a, "AutoCAD LT");
    EXPECT_EQ(d.nowMs() - before, 1200);
    EXPECT_EQ(d.text(a), "AutoCAD LT");

    // A window that vanishes while it is waited on answers as a vanished window does.
    d.setHung(a, true);
    d.scheduleAfter(700, [&] { d.destroyWindow(a); });
    EXPECT_EQ(d.windowText(a), "");
    EXPECT_EQ(d.sendMessage(a, kWmCommand, 1, 0), 0);
}

TEST(FakeDesktopWindows, FindWindowAndChildren) {
    FakeDesktop d;
    Hwnd a = top(d, "名前を付けて保存");
    d.setVisible(a, false);  // hidden windows are found too
    Hwnd b = top(d, "AutoCAD LT 2004");
    Hwnd e1 = child(d, b, "Edit", "one");
    Hwnd pane = child(d, b, "Pane", "");
    Hwnd e2 = child(d, pane, "Edit", "two");
    Hwnd e3 = child(d, b, "EDIT", "three");
    EXPECT_EQ(d.findWindow("", "名前を付けて保存"), a);
    EXPECT_EQ(d.findWindow("testwindow", "autocad lt 2004"), b);
    EXPECT_EQ(d.findWindow("", ""), b);
    EXPECT_EQ(d.findWindow("Nothing", ""), kNullWindow);
    EXPECT_EQ(d.childWindows(b), (std::vector<Hwnd>{e1, pane, e2, e3}));
    // Direct children only, continuing after `after`.
    EXPECT_EQ(d.findChild(b, kNullWindow, "Edit", ""), e1);
    EXPECT_EQ(d.findChild(b, e1, "Edit", ""), e3);
    EXPECT_EQ(d.findChild(b, e3, "Edit", ""), kNullWindow);
    EXPECT_EQ(d.findChild(kNullWindow, kNullWindow, "", "名前を付けて保存"), a);
}

TEST(FakeDesktopWindows, ParentIsTheOwnerOnlyForOwnedPopups) {
    FakeDesktop d;
    Hwnd main = top(d, "main");
    Hwnd dialog = top(d, "dialog", kOther, main, true);
    Hwnd overlapped = top(d, "tool", kOther, main, false);
    Hwnd c = child(d, dialog, "Button", "いいえ(&N)");
    EXPECT_EQ(d.parent(main), kNullWindow);
    EXPECT_EQ(d.parent(dialog), main);
    EXPECT_EQ(d.parent(overlapped), kNullWindow);
    EXPECT_EQ(d.owner(overlapped), main);
    EXPECT_EQ(d.parent(c), dialog);
}

TEST(FakeDesktopWindows, CreateRefusesMissingParentOrOwner) {
    FakeDesktop d;
    WindowSpec s;
    s.parent = 0x1234;
    EXPECT_THROW(d.createWindow(s), std::logic_error);
    s.parent = kNullWindow;
    s.owner = 0x1234;
    EXPECT_THROW(d.createWindow(s), std::logic_error);
}

// --- what a window receives ------------------------------------------------------------------

TEST(FakeDesktopMessages, CopyDataArrivesByteForByteAndAnswers) {
    FakeDesktop d;
    Hwnd acad = top(d, "AutoCAD");
    CopyData got;
    d.setBehavior(acad, {.onCopyData = [&](const CopyData& c) -> std::intptr_t {
                             got = c;
                             return 1;
                         }});
    const std::string bytes = base::toCp932("コマンド: 表") + std::string(1, '\0');
    EXPECT_EQ(d.sendCopyData(acad, 0x10, 1, bytes), 1);
    EXPECT_EQ(got.bytes, bytes);
    EXPECT_EQ(got.dwData, 1u);
    EXPECT_EQ(got.from, 0x10u);
    ASSERT_EQ(d.messageLog().size(), 1u);
    EXPECT_EQ(d.messageLog()[0].msg, kWmCopyData);
    EXPECT_EQ(d.messageLog()[0].data, bytes);
    EXPECT_EQ(d.sendCopyData(0x999, 0, 1, bytes), 0);  // no such window
}

TEST(FakeDesktopMessages, PressButtonClicksAndTellsTheParent) {
    FakeDesktop d;
    Hwnd dialog = top(d, "AutoCAD LT");
    Hwnd no = child(d, dialog, "Button", "いいえ(&N)", 7);
    int clicks = 0;
    std::uintptr_t command = 0;
    d.setBehavior(no, {.onClick = [&] { ++clicks; }});
    d.setBehavior(dialog, {.onCommand = [&](std::uintptr_t w, std::intptr_t) { command = w; }});
    top(d, "on top");
    d.pressButton(no);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(command, 7u);
    EXPECT_EQ(d.topLevelWindows().front(), dialog);
    // An up without a down is no click.
    d.sendMessage(no, kWmLButtonUp, 0, 0);
    EXPECT_EQ(clicks, 1);
}

TEST(FakeDesktopMessages, HandlerTakesMessagesBeforeTheDefault) {
    FakeDesktop d;
    Hwnd edit = top(d, "old");
    int pastes = 0;
    d.setClipboardText("C:\\図面\\A1");
    d.sendMessage(edit, kWmPaste, 0, 0);
    EXPECT_EQ(d.windowText(edit), "old");  // only edit fields paste

    WindowSpec s;
    s.className = "Edit";
    s.text = "old";
    s.processId = kOther;
    Hwnd field = d.createWindow(s);
    d.sendMessage(field, kWmPaste, 0, 0);
    EXPECT_EQ(d.windowText(field), "C:\\図面\\A1");

    d.setBehavior(field, {.onMessage = [&](unsigned msg, auto, auto, bool) -> std::optional<std::intptr_t> {
                              if (msg != kWmPaste) return std::nullopt;
                              ++pastes;
                              return 5;
                          }});
    d.setClipboardText("other");
    EXPECT_EQ(d.sendMessage(field, kWmPaste, 0, 0), 5);
    EXPECT_EQ(pastes, 1);
    EXPECT_EQ(d.windowText(field), "C:\\図面\\A1");
    EXPECT_THROW(d.sendMessage(field, kWmCopyData, 0, 0), std::logic_error);
}

TEST(FakeDesktopMessages, SetWindowTextChangesTheTextAndTellsTheWindow) {
    FakeDesktop d;
    Hwnd a = top(d, "old");
    std::string told;
    d.setBehavior(a, {.onSetText = [&](const std::string& t) { told = t; }});
    d.setWindowText(a, "新しい題");
    EXPECT_EQ(d.windowText(a), "新しい題");
    EXPECT_EQ(told, "新しい題");
}

// --- atoms, registered messages, clipboard -----------------------------------------------------

TEST(FakeDesktopAtoms, CountedCaseInsensitiveNamesInTheStringAtomRange) {
    FakeDesktop d;
    Atom a = d.addAtom("C:\\Work\\ａｂｃ");
    EXPECT_GE(a, 0xC000);
    EXPECT_EQ(d.addAtom("c:\\WORK\\ＡＢＣ"), a);
    EXPECT_EQ(d.atomName(a), "C:\\Work\\ａｂｃ");  // the first spelling stays
    Atom b = d.addAtom("finish");
    EXPECT_NE(b, a);
    d.deleteAtom(a);
    EXPECT_EQ(d.atomName(a), "C:\\Work\\ａｂｃ");
    d.deleteAtom(a);
    EXPECT_EQ(d.atomName(a), "");
    EXPECT_EQ(d.findAtom("C:\\Work\\ａｂｃ"), 0);
    ASSERT_EQ(d.atoms().size(), 1u);
    EXPECT_EQ(d.atoms()[0].name, "finish");
    EXPECT_EQ(d.addAtom("again"), a);  // a freed slot is used again
    d.deleteAtom(0xFFFF);              // deleting what is not there does nothing
}

TEST(FakeDesktopAtoms, LimitsAndIntegerAtoms) {
    FakeDesktop d;
    EXPECT_EQ(d.addAtom(""), 0);
    EXPECT_NE(d.addAtom(std::string(255, 'x')), 0);
    EXPECT_EQ(d.addAtom(std::string(256, 'x')), 0);
    std::string kanji;
    for (int i = 0; i < 255; ++i) kanji += "表";
    EXPECT_NE(d.addAtom(kanji), 0);  // 255 characters in 765 bytes
    EXPECT_EQ(d.addAtom("#123"), 123);
    EXPECT_EQ(d.atomName(123), "#123");
    EXPECT_EQ(d.addAtom("#49152"), 0);  // beyond the integer range
    EXPECT_GE(d.addAtom("#12a"), 0xC000);  // not a number: a string atom
    EXPECT_EQ(d.atomName(0), "");
}

TEST(FakeDesktopAtoms, RegisteredMessagesAreStablePerName) {
    FakeDesktop d;
    unsigned a = d.registerMessage("KvDravex");
    EXPECT_GE(a, 0xC000u);
    EXPECT_LE(a, 0xFFFFu);
    EXPECT_EQ(d.registerMessage("kvdravex"), a);
    EXPECT_NE(d.registerMessage("KvSaveOK4Atom"), a);
    EXPECT_EQ(d.registerMessage(""), 0u);
}

TEST(FakeDesktopClipboard, TextClearAndCounts) {
    FakeDesktop d;
    EXPECT_FALSE(d.hasClipboardText());
    EXPECT_EQ(d.clipboardText(), "");
    d.setClipboardText("履歴\r\n");
    EXPECT_EQ(d.clipboardText(), "履歴\r\n");
    d.setClipboardCp932(base::toCp932("ｺﾏﾝﾄﾞ: 表") + std::string(1, '\0') + "junk");
    EXPECT_EQ(d.clipboardText(), "ｺﾏﾝﾄﾞ: 表");
    d.clearClipboard();
    EXPECT_FALSE(d.hasClipboardText());
    EXPECT_EQ(d.clipboardSets(), 2);
    EXPECT_EQ(d.clipboardClears(), 1);
}

// --- processes -------------------------------------------------------------------------------

TEST(FakeDesktopProcesses, StartHandlerCreatesTheProgramsWindowsLater) {
    FakeDesktop d;
    Hwnd acad = kNullWindow;
    d.onStartProcess([&](const std::string& cmd, bool hidden, std::uint32_t pid) {
        if (cmd.rfind("C:\\ACAD\\acad.exe", 0) != 0) return false;
        EXPECT_FALSE(hidden);
        d.setProcessIdleAt(pid, d.nowMs() + 120);
        d.scheduleAfter(300, [&, pid] {
            WindowSpec s;
            s.className = "AfxFrame";
            s.text = "AutoCAD LT 2004 - [Drawing1.dwg]";
            s.processId = pid;
            acad = d.createWindow(s);
        });
        return true;
    });
    auto r = d.startProcess("C:\\ACAD\\acad.exe /nologo", false);
    ASSERT_TRUE(r.started);
    EXPECT_EQ(d.waitForInputIdle(r.processId, 50), InputIdle::TimedOut);
    EXPECT_EQ(d.nowMs(), 50);
    EXPECT_EQ(d.waitForInputIdle(r.processId, 500), InputIdle::Idle);
    EXPECT_EQ(d.nowMs(), 120);
    d.sleep(200);
    EXPECT_TRUE(d.isWindow(acad));
    EXPECT_EQ(d.processOf(acad), r.processId);

    auto failed = d.startProcess("None", false);
    EXPECT_FALSE(failed.started);
    EXPECT_EQ(d.waitForInputIdle(12345, 50), InputIdle::Failed);
    ASSERT_EQ(d.processStarts().size(), 2u);
    EXPECT_EQ(d.processStarts()[1].commandLine, "None");
    EXPECT_FALSE(d.processStarts()[1].started);

    d.endProcess(r.processId);
    EXPECT_FALSE(d.isWindow(acad));
    EXPECT_EQ(d.waitForInputIdle(r.processId, 50), InputIdle::Failed);
}

TEST(FakeDesktopProcesses, TerminationEndsAfterTheProcesssDelayAndTheWaitIsBounded) {
    FakeDesktop d;
    d.onStartProcess([](const std::string&, bool, std::uint32_t) { return true; });
    const std::uint32_t slow = d.startProcess("slow.exe", false).processId;
    const std::uint32_t stuck = d.startProcess("stuck.exe", false).processId;
    WindowSpec s;
    s.processId = slow;
    const Hwnd window = d.createWindow(s);
    d.setProcessEndDelay(slow, 700);
    d.setProcessEndDelay(stuck, -1);

    EXPECT_TRUE(d.terminateProcess(slow));
    EXPECT_TRUE(d.isWindow(window)) << "still ending";
    EXPECT_FALSE(d.waitProcessEnd(slow, 500));
    EXPECT_EQ(d.nowMs(), 500);
    EXPECT_TRUE(d.waitProcessEnd(slow, 5000));
    EXPECT_EQ(d.nowMs(), 700) << "the wait ends with the process";
    EXPECT_FALSE(d.isWindow(window));

    EXPECT_TRUE(d.terminateProcess(stuck));
    EXPECT_FALSE(d.waitProcessEnd(stuck, 2000));
    EXPECT_EQ(d.nowMs(), 2700);
    EXPECT_FALSE(d.terminateProcess(kOwnProcess)) << "never the program itself";
    EXPECT_FALSE(d.terminateProcess(slow)) << "no such process any more";
    EXPECT_EQ(d.terminations(), (std::vector<std::uint32_t>{slow, stuck}));
}

TEST(FakeDesktopProcesses, ShellOpenAndHiddenStartsAreRecorded) {
    FakeDesktop d;
    EXPECT_FALSE(d.shellOpen(desk::kNullWindow, "C:\\Dravex\\Drawing1.dwg", "open"));  // no handler: refused
    d.onShellOpen([](const std::string& file, const std::string&) { return file.ends_with(".dwg"); });
    EXPECT_TRUE(d.shellOpen(desk::kNullWindow, "C:\\Dravex\\Drawing1.dwg", "open"));
    ASSERT_EQ(d.shellOpens().size(), 2u);
    EXPECT_EQ(d.shellOpens()[1].verb, "open");
    EXPECT_TRUE(d.shellOpens()[1].accepted);
    d.onStartProcess([](const std::string&, bool, std::uint32_t) { return true; });
    d.startProcess("CMD.EXE /c C:\\Dravex\\KvStCel", true);
    EXPECT_TRUE(d.processStarts().back().hidden);
    d.setProgramFolder("/tmp/dravex-test");
    EXPECT_EQ(d.programFolder(), std::filesystem::path("/tmp/dravex-test"));
}
