// acadsim inside FakeDesktop: started the ways Dravex starts AutoCAD, the whole conversation through
// window messages, and the faults as windows show them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>

#include "acadsim/fake/fake_acad.h"
#include "acadsim/fake/shell_layout.h"
#include "base/cp932.h"
#include "conversation.h"

namespace acadsim::test {
namespace {

using desk::Hwnd;
using desk::kNullWindow;

class FakeAcadTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
        folder = std::filesystem::temp_directory_path() /
                 pathFromUtf8("acadsim 図面-" + std::to_string(ticks) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder / "dwg");
        std::filesystem::create_directories(folder / "out");
        std::filesystem::copy_file(ACADSIM_TEMPLATE, folder / "Drawing1.dwg");
        for (const char* name : {"三つのレイアウト.dwg", "three-layouts.dwg"})
            std::filesystem::copy_file(std::filesystem::path(ACADSIM_SAMPLES) / pathFromUtf8(name),
                                       folder / "dwg" / pathFromUtf8(name));
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    void writeIni(const std::string& text) { writeFileBytes(folder / "acadsim.ini", text); }
    std::string path(const std::string& relative) const { return pathToUtf8(folder / pathFromUtf8(relative)); }
    Settings faults(void (*set)(Faults&)) {
        Settings s;
        set(s.faults);
        return s;
    }
    std::vector<Hwnd> windowsOf(std::uint32_t pid) {
        std::vector<Hwnd> out;
        for (Hwnd w : desk.topLevelWindows())
            if (desk.processOf(w) == pid) out.push_back(w);
        return out;
    }

    desk::FakeDesktop desk;
    std::filesystem::path folder;
};

// Dravex starts AutoCAD by its program path; the windows come after the start-up delay, and the
// whole conversation runs on the virtual clock with open and plot delays.
TEST_F(FakeAcadTest, ConversationWithAcadStartedByCreateProcess) {
    writeIni(
        "[acadsim]\nJournalDir=journal\nSaveDialogCombo=2\n"
        "[Delays]\nStartup=2000\nOpen=300\nPlot=500\n");
    FakeAcadLauncher launcher(desk, folder);
    auto started = desk.startProcess(launcher.programPath(), false);
    ASSERT_TRUE(started.started);
    ASSERT_NE(launcher.last(), nullptr);
    FakeAcad& acad = *launcher.last();
    EXPECT_EQ(acad.processId(), started.processId);
    EXPECT_EQ(acad.mainWindow(), kNullWindow) << "no window before the start-up delay";
    desk.sleep(1990);
    EXPECT_TRUE(windowsOf(started.processId).empty());

    AcadHandles w = findAcad(desk);
    EXPECT_EQ(desk.nowMs(), 2000);
    EXPECT_EQ(w.main, acad.mainWindow());
    EXPECT_EQ(w.commandLine, acad.commandLine());
    EXPECT_EQ(w.historyBox, acad.historyBox());
    EXPECT_EQ(w.textWindow, acad.textWindow());
    EXPECT_FALSE(desk.isVisible(w.textWindow)) << "the text window opens hidden, as AutoCAD's does";

    ConversationPaths paths{path("dwg/三つのレイアウト.dwg"), path("out/平面 plot")};
    runConversation(desk, w, paths);
    EXPECT_FALSE(acad.running());
    EXPECT_TRUE(windowsOf(started.processId).empty());
    EXPECT_EQ(desk.waitForInputIdle(started.processId, 0), desk::InputIdle::Failed) << "the process has ended";
    checkPlotResults(folder / "journal" / "acadsim-plots.jsonl", paths);
    EXPECT_EQ(acad.engine().plots().size(), 2u);
}

TEST_F(FakeAcadTest, StartsOnlyForItsProgramAndTakesTheDrawingArgument) {
    FakeAcadLauncher launcher(desk, folder, Settings());
    launcher.setProgramPath("C:\\Program Files\\AutoCAD LT 2004\\acadlt.exe");
    EXPECT_FALSE(desk.startProcess("C:\\Program Files\\AutoCAD LT 2004\\acadlt.exe2", false).started);
    EXPECT_FALSE(desk.startProcess("None", false).started);
    EXPECT_EQ(launcher.last(), nullptr);

    std::string drawing = path("dwg/three-layouts.dwg");
    ASSERT_TRUE(desk.startProcess("\"C:\\PROGRAM FILES\\AutoCAD LT 2004\\ACADLT.EXE\" /p \"my profile\" \"" +
                                      drawing + "\"",
                                  false)
                    .started);
    FakeAcad* acad = launcher.last();
    ASSERT_NE(acad, nullptr);
    EXPECT_EQ(desk.windowText(acad->mainWindow()), "AutoCAD LT 2004 - [three-layouts.dwg]");

    ASSERT_TRUE(desk.startProcess("C:\\Program Files\\AutoCAD LT 2004\\acadlt.exe /nologo", false).started);
    EXPECT_EQ(desk.windowText(launcher.last()->mainWindow()), "AutoCAD LT 2004 - [Drawing1.dwg]");
    EXPECT_EQ(launcher.started().size(), 2u);
}

// With no AutoCAD path, Dravex opens Drawing1.dwg of its own folder through the shell.
TEST_F(FakeAcadTest, ShellOpenOfADrawingStartsAcadWithIt) {
    FakeAcadLauncher launcher(desk, folder, Settings());
    EXPECT_FALSE(desk.shellOpen(desk::kNullWindow, path("missing.dwg"), "open"));
    EXPECT_FALSE(desk.shellOpen(desk::kNullWindow, path("Drawing1.dwg"), "print"));
    EXPECT_FALSE(desk.shellOpen(desk::kNullWindow, path("acadsim.ini"), "open"));
    ASSERT_TRUE(desk.shellOpen(desk::kNullWindow, path("Drawing1.dwg"), "open"));
    AcadHandles w = findAcad(desk, 100);
    EXPECT_EQ(w.main, launcher.last()->mainWindow());
    EXPECT_EQ(launcher.last()->engine().drawing().path, folder / "Drawing1.dwg");

    launcher.setDwgAssociation(false);
    EXPECT_FALSE(desk.shellOpen(desk::kNullWindow, path("Drawing1.dwg"), "open"));
}

TEST_F(FakeAcadTest, AlreadyRunningAcadAnswersAtOnce) {
    FakeAcad acad(desk, folder, Settings());
    AcadHandles w = findAcad(desk, 0);
    ASSERT_EQ(w.main, acad.mainWindow());
    EXPECT_EQ(desk.processOf(w.main), kFakeAcadProcess);
    EXPECT_EQ(desk.parent(acad.commandPane()), w.main);

    // The text window's history edit follows the history; the prompt line is not part of it.
    acad.type("PSLTSCALE\n0\n");
    EXPECT_EQ(desk.windowText(acad.commandLine()), "コマンド: ");
    Hwnd history = desk.findChild(w.textWindow, kNullWindow, "Edit", "");
    EXPECT_EQ(desk.windowText(history), "コマンド: PSLTSCALE\r\nPSLTSCALE の新しい値を入力 <1>: 0");
    EXPECT_EQ(desk.windowText(history), desk.windowText(w.historyBox));
    EXPECT_TRUE(desk.messageLog().empty()) << "type() goes straight to the engine";

    // Other data-copy identifiers are not input.
    EXPECT_EQ(desk.sendCopyData(w.main, kNullWindow, 2, std::string("FILEDIA\n", 9)), 0);
    EXPECT_EQ(desk.sendCopyData(w.main, kNullWindow, 1, std::string("FILEDIA\n", 9)), 1);
    EXPECT_EQ(desk.windowText(acad.commandLine()), "FILEDIA の新しい値を入力 <1>: ");

    // The clipboard gets the history only through the text window's menu command.
    desk.clearClipboard();
    desk.sendMessage(w.main, desk::kWmCommand, shell::kCopyHistoryCommand, 0);
    desk.sendMessage(w.textWindow, desk::kWmCommand, shell::kCopyHistoryCommand + 1, 0);
    EXPECT_FALSE(desk.hasClipboardText());
    desk.postMessage(w.textWindow, desk::kWmCommand, shell::kCopyHistoryCommand, 0);
    desk.sleep(1);
    EXPECT_EQ(desk.clipboardText(), acad.engine().historyText());
}

// With FILEDIA 1, fileopen shows a notice owned by the main window and waits for OK.
TEST_F(FakeAcadTest, FileDialogNoticeWaitsForItsButton) {
    FakeAcad acad(desk, folder, Settings());
    typeLine(desk, acad.mainWindow(), "fileopen");
    Hwnd notice = acad.dialogWindow(DialogKind::FileDialogNotice);
    ASSERT_NE(notice, kNullWindow);
    EXPECT_EQ(desk.parent(notice), acad.mainWindow());
    EXPECT_EQ(desk.className(notice), "#32770");
    EXPECT_EQ(desk.windowText(acad.commandLine()), "");
    typeLine(desk, acad.mainWindow(), "PSLTSCALE");  // typed ahead while the notice is open
    Hwnd ok = desk.findChild(notice, kNullWindow, "Button", "OK");
    EXPECT_EQ(desk.controlId(ok), 1);
    desk.pressButton(ok);
    EXPECT_FALSE(desk.isWindow(notice));
    EXPECT_EQ(desk.windowText(acad.commandLine()), "PSLTSCALE の新しい値を入力 <1>: ");
}

// The modal dialog of a drawing in use disables the main window until it is answered.
TEST_F(FakeAcadTest, ModalDialogDisablesTheMainWindowUntilAnswered) {
    Settings s;
    s.faults.dialogDrawings = {"Drawing1.dwg"};
    FakeAcad acad(desk, folder, s);
    typeLine(desk, acad.mainWindow(), "FILEDIA");
    typeLine(desk, acad.mainWindow(), "0");
    typeLine(desk, acad.mainWindow(), "fileopen");
    typeLine(desk, acad.mainWindow(), path("Drawing1.dwg"));
    Hwnd q = acad.dialogWindow(DialogKind::DrawingInUse);
    ASSERT_NE(q, kNullWindow);
    EXPECT_EQ(desk.parent(q), acad.mainWindow());
    EXPECT_FALSE(desk.isWindowEnabled(acad.mainWindow()));
    EXPECT_TRUE(desk.isWindowEnabled(q));
    desk.pressButton(desk.findChild(q, kNullWindow, "Button", "はい(&Y)"));
    EXPECT_FALSE(desk.isWindow(q));
    EXPECT_TRUE(desk.isWindowEnabled(acad.mainWindow()));
    EXPECT_EQ(desk.windowText(acad.commandLine()), "コマンド: ");
}

// A Save dialog closed with Cancel plots nothing; No on the overwrite question keeps the dialog.
TEST_F(FakeAcadTest, SaveDialogCancelAndOverwriteNo) {
    FakeAcad acad(desk, folder, Settings());
    writeFileBytes(folder / "out" / "x.pdf", "old");
    auto plotToPdf = [&] {
        // Blank answers from the paper size to the hidden-line question, then no file, no page setup.
        acad.type("-plot\ny\n\nDWG To PDF.pc3\n" + std::string(11, '\n') + "N\nN\nY\n");
        return acad.dialogWindow(DialogKind::SaveAs);
    };
    Hwnd dialog = plotToPdf();
    ASSERT_NE(dialog, kNullWindow);
    desk.clickButton(desk.findChild(dialog, kNullWindow, "Button", "キャンセル"));
    desk.sleep(1);
    EXPECT_FALSE(desk.isWindow(dialog));
    EXPECT_EQ(desk.windowText(acad.commandLine()), "コマンド: ");

    dialog = plotToPdf();
    desk.setWindowText(acad.saveDialogField(), path("out/x"));
    desk.pressButton(desk.findChild(dialog, kNullWindow, "Button", "保存(&S)"));
    Hwnd question = acad.dialogWindow(DialogKind::OverwriteQuestion);
    ASSERT_NE(question, kNullWindow);
    // The Save dialog does not answer while the question is in front.
    desk.pressButton(desk.findChild(dialog, kNullWindow, "Button", "保存(&S)"));
    EXPECT_TRUE(desk.isWindow(question));
    desk.pressButton(desk.findChild(question, kNullWindow, "Button", "いいえ(&N)"));
    EXPECT_FALSE(desk.isWindow(question));
    EXPECT_TRUE(desk.isWindow(dialog));
    desk.pressButton(desk.findChild(dialog, kNullWindow, "Button", "キャンセル"));
    EXPECT_TRUE(acad.engine().plots().empty());
    EXPECT_EQ(readFileBytes(folder / "out" / "x.pdf"), "old");
}

TEST_F(FakeAcadTest, StartWithoutWindowsShowsNothingButRuns) {
    FakeAcad acad(desk, folder, faults([](Faults& f) { f.startWithoutWindows = true; }));
    desk.sleep(60000);
    EXPECT_TRUE(desk.topLevelWindows().empty());
    EXPECT_TRUE(acad.running());
}

TEST_F(FakeAcadTest, NoHistoryBoxLeavesTheCommandLineAlone) {
    FakeAcad acad(desk, folder, faults([](Faults& f) { f.noHistoryBox = true; }));
    std::vector<Hwnd> children = desk.childWindows(acad.mainWindow());
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0], acad.commandPane());
    EXPECT_EQ(children[1], acad.commandLine());
    EXPECT_EQ(acad.historyBox(), kNullWindow);
}

TEST_F(FakeAcadTest, HungMainWindowDoesNotAnswer) {
    FakeAcad acad(desk, folder, faults([](Faults& f) { f.hungMainWindow = true; }));
    EXPECT_FALSE(desk.windowTextTimeout(acad.mainWindow(), 255, 1000).has_value());
    EXPECT_EQ(desk.nowMs(), 1000);
    EXPECT_FALSE(desk.windowTextTimeout(acad.commandLine(), 255, 10).has_value());
    EXPECT_EQ(desk.windowTextTimeout(acad.textWindow(), 255, 1000), "AutoCAD テキスト ウィンドウ - Drawing1.dwg");
    EXPECT_THROW(typeLine(desk, acad.mainWindow(), "FILEDIA"), desk::NoAnswer);
    EXPECT_THROW(desk.windowText(acad.commandLine()), desk::NoAnswer);
    EXPECT_EQ(acad.engine().commandLine(), "コマンド: ");
    EXPECT_FALSE(std::filesystem::exists(acad.engine().journal().inputPath())) << "the input never arrived";
}

TEST_F(FakeAcadTest, HangAtTheNthCommandForAWhileOrForGood) {
    for (int hangFor : {0, 3000}) {
        Settings s;
        s.faults.hangAtCommand = 2;
        s.faults.hangForMs = hangFor;
        FakeAcad acad(desk, folder, s);
        desk.setAnswerBound(5000);
        typeLine(desk, acad.mainWindow(), "FILEDIA");
        typeLine(desk, acad.mainWindow(), "0");
        typeLine(desk, acad.mainWindow(), "CMDDIA");  // carried out, then the windows stop answering
        const std::string prompt = acad.engine().commandLine();
        EXPECT_TRUE(prompt.starts_with("CMDDIA ")) << prompt;
        EXPECT_TRUE(desk.isHung(acad.mainWindow()));
        EXPECT_TRUE(desk.isHung(acad.textWindow()));
        std::int64_t t0 = desk.nowMs();
        if (hangFor == 0) {
            EXPECT_THROW(desk.windowText(acad.commandLine()), desk::NoAnswer);
            EXPECT_EQ(desk.nowMs() - t0, 5000);
        } else {
            EXPECT_EQ(desk.windowText(acad.commandLine()), prompt);
            EXPECT_EQ(desk.nowMs() - t0, 3000);
            typeLine(desk, acad.mainWindow(), "0");
            EXPECT_EQ(acad.engine().variable("CMDDIA"), "0");
        }
    }
}

TEST_F(FakeAcadTest, ExitInTheNthCommandEndsTheProcess) {
    FakeAcadLauncher launcher(desk, folder, faults([](Faults& f) { f.exitInCommand = 2; }));
    auto started = desk.startProcess(launcher.programPath(), false);
    FakeAcad& acad = *launcher.last();
    Hwnd main = acad.mainWindow();
    typeLine(desk, main, "FILEDIA");
    typeLine(desk, main, "0");
    EXPECT_TRUE(acad.running());
    typeLine(desk, main, "-plot");
    EXPECT_FALSE(acad.running());
    EXPECT_TRUE(acad.engine().endedByFault());
    EXPECT_FALSE(desk.isWindow(main));
    EXPECT_TRUE(desk.topLevelWindows().empty());
    EXPECT_EQ(desk.waitForInputIdle(started.processId, 0), desk::InputIdle::Failed);
}

// A drawing acadsim ends or hangs on: after the open delay its windows vanish and the process
// ends, or every window of it stops answering for good.
TEST_F(FakeAcadTest, ExitOrHangOnOpeningADrawing) {
    for (bool hang : {false, true}) {
        SCOPED_TRACE(hang ? "HangOnOpen" : "ExitOnOpen");
        Settings s;
        (hang ? s.faults.hangDrawings : s.faults.exitDrawings) = {"three-layouts.dwg"};
        s.delays.openMs = 500;
        FakeAcadLauncher launcher(desk, folder, s);
        auto started = desk.startProcess(launcher.programPath(), false);
        FakeAcad& acad = *launcher.last();
        Hwnd main = acad.mainWindow();
        desk.setAnswerBound(5000);
        for (const std::string& line : {std::string("FILEDIA"), std::string("0"), std::string("fileopen"),
                                        path("dwg/three-layouts.dwg")})
            typeLine(desk, main, line);
        EXPECT_EQ(desk.windowText(acad.commandLine()), "") << "busy opening";
        desk.sleep(499);
        EXPECT_TRUE(acad.running());
        EXPECT_FALSE(desk.isHung(main));
        desk.sleep(1);
        if (!hang) {
            EXPECT_FALSE(acad.running());
            EXPECT_TRUE(acad.engine().endedByFault());
            EXPECT_FALSE(desk.isWindow(main));
            EXPECT_TRUE(windowsOf(started.processId).empty());
            EXPECT_EQ(desk.waitForInputIdle(started.processId, 0), desk::InputIdle::Failed);
            continue;
        }
        EXPECT_TRUE(acad.running());
        EXPECT_TRUE(desk.isHung(main));
        EXPECT_TRUE(desk.isHung(acad.textWindow()));
        EXPECT_FALSE(desk.windowTextTimeout(acad.commandLine(), 255, 1000).has_value());
        EXPECT_THROW(typeLine(desk, main, "quit"), desk::NoAnswer);
        desk.sleep(600000);
        EXPECT_TRUE(desk.isHung(main)) << "for good";
        EXPECT_EQ(acad.engine().drawing().name(), "Drawing1.dwg") << "the drawing never opened";
    }
}

// A failing PDF device shows no Save dialog; the history box shows the failure.
TEST_F(FakeAcadTest, FailingDeviceShowsNoSaveDialog) {
    Settings s;
    s.faults.failingDevices = {"DWG To PDF.pc3"};
    FakeAcad acad(desk, folder, s);
    acad.type("-plot\ny\n\nDWG To PDF.pc3\n" + std::string(11, '\n') + "N\nN\nY\n");
    EXPECT_EQ(acad.dialogWindow(DialogKind::SaveAs), kNullWindow);
    EXPECT_TRUE(desk.windowText(acad.historyBox()).ends_with("\r\n印刷に失敗しました。"));
    EXPECT_EQ(desk.windowText(acad.commandLine()), "コマンド: ");
    EXPECT_TRUE(acad.engine().plots().empty());
}

// A test may end the process itself; work that was under way then never finishes.
TEST_F(FakeAcadTest, EndedFromOutsideWhileBusy) {
    Settings s;
    s.delays.openMs = 1000;
    FakeAcad acad(desk, folder, s);
    acad.type("FILEDIA\n0\nfileopen\n" + path("dwg/three-layouts.dwg") + "\n");
    EXPECT_EQ(desk.windowText(acad.commandLine()), "");
    desk.endProcess(acad.processId());
    EXPECT_FALSE(acad.running());
    EXPECT_EQ(acad.mainWindow(), kNullWindow);
    desk.sleep(5000);
    EXPECT_TRUE(desk.topLevelWindows().empty());
    EXPECT_EQ(acad.engine().drawing().name(), "Drawing1.dwg");
}

TEST(DrawingArgument, PicksTheFirstDrawing) {
    EXPECT_EQ(drawingArgument(""), "");
    EXPECT_EQ(drawingArgument("/p profile /nologo"), "");
    EXPECT_EQ(drawingArgument("/t x.dwt \"C:\\a b\\c.DWG\" d.dwg"), "C:\\a b\\c.DWG");
    EXPECT_EQ(drawingArgument("plain.dxf"), "plain.dxf");
}

}  // namespace
}  // namespace acadsim::test
