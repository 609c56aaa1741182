// Dravex.exe as a user meets it, under Wine: started in a program folder of its own, worked through
// its windows (tools/drive), and judged by what it leaves on disk and on screen.
#include <gtest/gtest.h>
#include <windows.h>

#include "../../unit/archive/zip_writer.h"
#include "acad/texts.h"
#include "acadsim/engine/journal.h"
#include "base/files.h"
#include "base/profile.h"
#include "desk/win32/wide.h"
#include "dravex_run.h"
#include "drive.h"
#include "mainwin/texts.h"
#include "plot/texts.h"
#include "store/texts.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mainwin::test {
namespace {

namespace fs = std::filesystem;

const std::string kMain = kMainCaption;
using namespace wine;

// drive.exe with `args`: its exit code and what it printed.
struct DriveResult {
    DWORD code = 99;
    std::string out;
};
DriveResult driveExe(const std::vector<std::string>& args) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    CreatePipe(&read, &write, &sa, 0);
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    DriveResult r;
    {
        Process p;
        start(p, winetest::windowsPath(DV_DRIVE_EXE), args, winetest::windowsPath(DV_RUN_ROOT), write);
        CloseHandle(write);
        char buf[512];
        DWORD got = 0;
        while (ReadFile(read, buf, sizeof buf, &got, nullptr) && got > 0) r.out.append(buf, got);
        if (p.handle && p.exited(kTimeoutMs)) GetExitCodeProcess(p.handle, &r.code);
    }
    CloseHandle(read);
    return r;
}

HWND control(const std::string& caption) { return drive::findControl(drive::findWindow(kMain), caption); }

std::string waitText(const std::string& caption, const std::string& want) {
    std::string now;
    for (int i = 0; i < kTimeoutMs / 50; ++i) {
        now = drive::textOf(control(caption));
        if (now == want) break;
        Sleep(50);
    }
    return now;
}

// Closes the main window and waits for the program to end.
void closeDravex(Process& p) {
    HWND main = drive::findWindow(kMain);
    ASSERT_TRUE(main);
    PostMessageW(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(p.exited(kTimeoutMs)) << "Dravex did not end";
}

// A program folder with acadsim.exe as AutoCAD and one sample drawing.
fs::path acadsimFolder(const std::string& name, const std::string& acadsimIni) {
    fs::path folder = programFolder(name);
    fs::copy_file(winetest::windowsPath(DV_ACADSIM_EXE), folder / "acadsim.exe");
    base::writeFileAtomically(folder / "acadsim.ini", acadsimIni);
    fs::copy_file(winetest::windowsPath(DV_SAMPLE_DRAWINGS) / "a3-1to1.dwg", folder / "a3-1to1.dwg");
    base::ProfileFile(folder / store::kMainSettingsFileName)
        .writeString("MainWindow", "AcadExePath", base::pathToUtf8(folder / "acadsim.exe"));
    return folder;
}

// Presses plot button `button` (1..4) and returns the first message box, unanswered.
drive::MessageBoxInfo pressForMessage(int button) {
    drive::click(control("#" + std::to_string(5103 + button)));
    return drive::waitMessage(kTimeoutMs);
}

TEST(DravexWine, FirstStartWithoutSettingsShowsTheDefaultsAndWritesThemAtClose) {
    fs::path folder = programFolder("FirstStart");
    // The shipped settings file holds the stored macros only.
    ASSERT_FALSE(base::ProfileFile(folder / store::kMainSettingsFileName).load().hasSection("MainWindow"));
    fs::create_directories(folder / "tmp" / "old");
    base::writeFileAtomically(folder / "tmp" / "old" / "left.dwg", "x");
    Process p;
    start(p, folder / "Dravex.exe", {}, folder);
    HWND main = drive::waitWindow(kMain, kTimeoutMs);
    ASSERT_TRUE(main);

    RECT r{};
    GetWindowRect(main, &r);
    EXPECT_EQ(r.left, 194);
    EXPECT_EQ(r.top, 114);
    EXPECT_EQ(r.right - r.left, 505);
    EXPECT_EQ(r.bottom - r.top, 618);
    EXPECT_EQ(drive::textOf(control("#5110")), kModeCloseCaption) << "the options panel is shown";
    EXPECT_TRUE(IsWindowVisible(control("DWG選択")));
    EXPECT_TRUE(drive::isChecked(control("DWG選択")));
    EXPECT_TRUE(drive::isChecked(control("Dxf選択")));
    EXPECT_TRUE(drive::isChecked(control("レイアウトのみすべて")));
    EXPECT_EQ(drive::textOf(control("#5101")), "0");
    EXPECT_EQ(drive::textOf(control("#5104")), "A3 プリンタ") << "button No.1 of the template set";
    EXPECT_TRUE(IsWindowEnabled(control("尺度")));
    // The template set "base.ini" is never listed: the set combo offers nothing.
    EXPECT_EQ(SendMessageW(control("#5103"), CB_GETCOUNT, 0, 0), 0);
    EXPECT_FALSE(fs::exists(folder / "tmp" / "old")) << "the temporary folder is emptied at start";
    EXPECT_TRUE(fs::is_directory(folder / "tmp"));

    // Hiding the options panel makes the window 293 pixels lower; the state is kept at close.
    drive::click(control("閉じる"));
    EXPECT_EQ(waitText("#5110", kModeOpenCaption), kModeOpenCaption);
    GetWindowRect(main, &r);
    EXPECT_EQ(r.bottom - r.top, 618 - kOptionsPanelHeight);
    EXPECT_FALSE(IsWindowVisible(control("DWG選択")));

    closeDravex(p);
    base::ProfileFile ini(folder / store::kMainSettingsFileName);
    ASSERT_TRUE(ini.exists());
    EXPECT_TRUE(ini.hasKey("MainWindow", "AcadExePath"));
    EXPECT_EQ(ini.readString("MainWindow", "AcadExePath", "?"), "") << "\"None\" is written empty";
    EXPECT_EQ(ini.readString("MainWindow", "CurrentBtnSet", ""), "Base");
    EXPECT_EQ(ini.readInteger("MainWindow", "ModeVisible", -1), 0);
    EXPECT_EQ(ini.readInteger("MainWindow", "Height", -1), 618 - kOptionsPanelHeight);
    EXPECT_EQ(ini.readInteger("MainWindow", "DwgChoose", -1), 1);
    EXPECT_EQ(ini.readInteger("MainWindow", "PrintMode", -1), 1);
    EXPECT_EQ(ini.readString("MainWindow", "FIXARCHIVEOPENDIR", ""), kMyComputer);
    EXPECT_EQ(ini.keyNames("MainWindow").back(), "FIXARCHIVEOPENDIR");
}

TEST(DravexWine, PlotPressOnAnEmptyTreeAsksForFiles) {
    fs::path folder = programFolder("EmptyTree");
    Process p;
    start(p, folder / "Dravex.exe", {}, folder);
    ASSERT_TRUE(drive::waitWindow(kMain, kTimeoutMs));

    EXPECT_EQ(driveExe({"wait-window", "no such window", "200"}).code, 1u);
    ASSERT_EQ(driveExe({"click", kMain, "#5104"}).code, 0u);
    DriveResult text = driveExe({"read-message", "10000"});
    EXPECT_EQ(text.code, 0u);
    EXPECT_EQ(text.out, std::string(kM1NoDrawingsText) + "\n");
    EXPECT_EQ(driveExe({"message-caption"}).out, std::string(kMessageCaption) + "\n");
    EXPECT_EQ(driveExe({"answer", "はい"}).code, 1u) << "an OK box has no Yes button";
    EXPECT_EQ(driveExe({"answer", "OK"}).code, 0u);
    for (int i = 0; i < 100 && !drive::messageBoxes().empty(); ++i) Sleep(50);
    EXPECT_TRUE(drive::messageBoxes().empty());
    closeDravex(p);
}

TEST(DravexWine, ButtonOnePlotsTheDrawingsOfTheCommandLineThroughAcadsim) {
    fs::path folder = programFolder("PlotButtonOne");
    fs::copy_file(winetest::windowsPath(DV_ACADSIM_EXE), folder / "acadsim.exe");
    fs::copy_file(winetest::windowsPath(DV_DRAVEX_EXE).parent_path() / "KvSaveOK4.exe",
                  folder / "KvSaveOK4.exe");
    fs::copy_file(winetest::windowsPath(DV_DRAVEX_EXE).parent_path() / "KvSaveOK4sub.exe",
                  folder / "KvSaveOK4sub.exe");
    base::writeFileAtomically(folder / "acadsim.ini",
                              "[acadsim]\r\nJournalDir=journal\r\n[Delays]\r\nOpen=100\r\nPlot=300\r\n");
    fs::create_directories(folder / base::pathFromUtf8("図面"));
    std::vector<std::string> drawings;
    for (const char* name : {"layout-current.dwg", "a3-1to100.dwg", "平面図.dwg"}) {
        fs::copy_file(winetest::windowsPath(DV_SAMPLE_DRAWINGS) / base::pathFromUtf8(name),
                      folder / base::pathFromUtf8("図面") / base::pathFromUtf8(name));
        drawings.push_back(base::pathToUtf8(folder / base::pathFromUtf8("図面") / base::pathFromUtf8(name)));
    }
    base::ProfileFile ini(folder / store::kMainSettingsFileName);
    ini.update([&](base::ProfileDocument& d) {
        d.writeString("MainWindow", "AcadExePath", base::pathToUtf8(folder / "acadsim.exe"));
        d.writeInteger("MainWindow", "PrintMode", 0);
        d.writeBool("MainWindow", "ModelScalePrint", true);
        d.writeInteger("MainWindow", "AcadCommandWait", 20);
    });

    // Files as "Send To" hands them over: whole paths, one of them relative to the folder.
    Process p;
    start(p, folder / "Dravex.exe", {drawings[0], drawings[1], "図面\\平面図.dwg"}, folder);
    ASSERT_TRUE(drive::waitWindow(kMain, kTimeoutMs));
    ASSERT_EQ(waitText("#5101", "3"), "3") << "the command line is one drop";

    drive::click(control("#5104"));
    HWND progress = drive::waitWindow("Dravexメッセージ", kTimeoutMs);
    ASSERT_TRUE(progress) << "the progress window";
    EXPECT_EQ(GetWindow(progress, GW_OWNER), drive::findWindow(kMain)) << "owned by the main window";
    // While the run lasts, the commands that would start another one are off, and the main window
    // refuses to close.
    EXPECT_FALSE(IsWindowEnabled(control("#5104")));
    EXPECT_FALSE(IsWindowEnabled(control("#5107")));
    EXPECT_FALSE(IsWindowEnabled(control("#5103")));
    PostMessageW(drive::findWindow(kMain), WM_CLOSE, 0, 0);
    drive::MessageBoxInfo refused = drive::waitMessage(kTimeoutMs);
    ASSERT_TRUE(refused.window);
    EXPECT_EQ(refused.text, kCloseDuringRunText);
    drive::answer(refused.window, "OK");

    drive::MessageBoxInfo end = waitRunEnd();
    ASSERT_TRUE(end.window) << "the run ends with its closing message";
    EXPECT_EQ(end.caption, kMessageCaption);
    EXPECT_FALSE(p.exited(0)) << "the close was refused";
    drive::answer(end.window, "OK");
    for (int i = 0; i < 200 && !IsWindowEnabled(control("#5104")); ++i) Sleep(50);
    EXPECT_FALSE(drive::findWindow("印刷結果")) << "everything came out: no result window";
    EXPECT_TRUE(IsWindowEnabled(control("#5104"))) << "after the run";

    auto record = [](const std::string& drawing, const char* layout, const char* area, const char* scale,
                     const char* offset) {
        return acadsim::jsonLine({drawing, layout, "LBP-A3 Printer", "A3", "mm", "landscape", area, scale,
                                  offset, "monochrome.ctb", ""});
    };
    // Ascending by whole path; model space at the scale from DIMSCALE, the current layout as it is.
    EXPECT_EQ(lines(folder / "journal" / "acadsim-plots.jsonl"),
              (std::vector<std::string>{record(drawings[1], "Model", "extents", "1:100", "center"),
                                        record(drawings[0], "Sheet2", "layout", "1:1", "0,0"),
                                        record(drawings[2], "Model", "extents", "1:100", "center")}));
    closeDravex(p);
    EXPECT_EQ(ini.readString("MainWindow", "AcadExePath", ""), base::pathToUtf8(folder / "acadsim.exe"));
}

// A ZIP made on a Mac, itself named on the Mac: decomposed names, the "__MACOSX" tree of resource
// forks and ".DS_Store".  Given on the command line (one drop), it lists one drawing under its composed
// name, which AutoCAD can be given in Shift-JIS, and button No.1 plots it through acadsim.
TEST(DravexWine, TheDrawingOfAMacZipIsListedOnceAndPlotted) {
    using archive_test::kMacBu;
    using archive_test::kMacPu;
    fs::path folder = programFolder("MacZip");
    fs::copy_file(winetest::windowsPath(DV_ACADSIM_EXE), folder / "acadsim.exe");
    fs::copy_file(winetest::windowsPath(DV_DRAVEX_EXE).parent_path() / "KvSaveOK4.exe",
                  folder / "KvSaveOK4.exe");
    fs::copy_file(winetest::windowsPath(DV_DRAVEX_EXE).parent_path() / "KvSaveOK4sub.exe",
                  folder / "KvSaveOK4sub.exe");
    base::writeFileAtomically(folder / "acadsim.ini", "[acadsim]\r\nJournalDir=journal\r\n");
    const std::string drawing =
        base::readFileBytes(winetest::windowsPath(DV_SAMPLE_DRAWINGS) / "a3-1to100.dwg").value_or("");
    ASSERT_FALSE(drawing.empty());
    const fs::path zip = folder / base::pathFromUtf8(kMacPu + "ラン.zip");
    base::writeFileAtomically(zip,
                              archive_test::macZip({{kMacPu + "ラン/" + kMacBu + "ロック図.dwg", drawing}}));
    base::ProfileFile(folder / store::kMainSettingsFileName).update([&](base::ProfileDocument& d) {
        d.writeString("MainWindow", "AcadExePath", base::pathToUtf8(folder / "acadsim.exe"));
        d.writeInteger("MainWindow", "PrintMode", 0);
        d.writeBool("MainWindow", "ModelScalePrint", true);
        d.writeInteger("MainWindow", "AcadCommandWait", 20);
        d.writeBool("MainWindow", "ZIP", true);
    });

    Process p;
    start(p, folder / "Dravex.exe", {base::pathToUtf8(zip)}, folder);
    ASSERT_TRUE(drive::waitWindow(kMain, kTimeoutMs));
    ASSERT_EQ(waitText("#5101", "1"), "1") << "the resource fork is no drawing";
    EXPECT_TRUE(drive::messageBoxes().empty()) << "nothing to tell about what the Finder left";
    const fs::path extracted =
        folder / "tmp" / base::pathFromUtf8("プラン") / base::pathFromUtf8("ブロック図.dwg");
    EXPECT_TRUE(fs::exists(extracted));

    drive::click(control("#5104"));
    drive::MessageBoxInfo end = waitRunEnd();
    ASSERT_TRUE(end.window) << "the run ends with its closing message";
    drive::answer(end.window, "OK");
    EXPECT_EQ(lines(folder / "journal" / "acadsim-plots.jsonl"),
              std::vector<std::string>{
                  acadsim::jsonLine({base::pathToUtf8(extracted), "Model", "LBP-A3 Printer", "A3", "mm",
                                     "landscape", "extents", "1:100", "center", "monochrome.ctb", ""})});
    closeDravex(p);
    endProcessesOf(folder / "acadsim.exe");
}

// Button No.2 of the shipped set writes PDF files: Dravex starts KvSaveOK4, which fills acadsim's
// Save dialog for every sheet.
TEST(DravexWine, ButtonTwoWritesPdfFilesThroughTheCompanions) {
    fs::path folder = programFolder("PlotButtonTwoPdf");
    fs::copy_file(winetest::windowsPath(DV_ACADSIM_EXE), folder / "acadsim.exe");
    fs::copy_file(winetest::windowsPath(DV_DRAVEX_EXE).parent_path() / "KvSaveOK4.exe",
                  folder / "KvSaveOK4.exe");
    fs::copy_file(winetest::windowsPath(DV_DRAVEX_EXE).parent_path() / "KvSaveOK4sub.exe",
                  folder / "KvSaveOK4sub.exe");
    base::writeFileAtomically(folder / "acadsim.ini", "[acadsim]\r\nJournalDir=journal\r\n");
    std::vector<std::string> drawings;
    for (const char* name : {"a3-1to100.dwg", "平面図.dwg"}) {
        fs::copy_file(winetest::windowsPath(DV_SAMPLE_DRAWINGS) / base::pathFromUtf8(name),
                      folder / base::pathFromUtf8(name));
        drawings.push_back(base::pathToUtf8(folder / base::pathFromUtf8(name)));
    }
    base::ProfileFile(folder / store::kMainSettingsFileName).update([&](base::ProfileDocument& d) {
        d.writeString("MainWindow", "AcadExePath", base::pathToUtf8(folder / "acadsim.exe"));
        d.writeInteger("MainWindow", "PrintMode", 0);
        d.writeInteger("MainWindow", "AcadCommandWait", 20);
    });

    Process p;
    start(p, folder / "Dravex.exe", drawings, folder);
    ASSERT_TRUE(drive::waitWindow(kMain, kTimeoutMs));
    ASSERT_EQ(waitText("#5101", "2"), "2");
    drive::click(control("#5105"));

    drive::MessageBoxInfo end = waitRunEnd();
    ASSERT_TRUE(end.window) << "the run ends with its closing message";
    drive::answer(end.window, "OK");

    std::vector<std::string> plots = lines(folder / "journal" / "acadsim-plots.jsonl");
    ASSERT_EQ(plots.size(), 2u);
    for (const std::string& record : plots) {
        EXPECT_NE(record.find("\"device\":\"DWG To PDF.pc3\""), std::string::npos) << record;
        const std::string key = "\"file\":\"";
        std::size_t at = record.find(key);
        ASSERT_NE(at, std::string::npos) << record;
        std::string file = record.substr(at + key.size());
        file = file.substr(0, file.find('"'));
        std::string unescaped;
        for (std::size_t i = 0; i < file.size(); ++i) {
            if (file[i] == '\\' && i + 1 < file.size()) ++i;
            unescaped += file[i];
        }
        EXPECT_TRUE(unescaped.size() > 4 && unescaped.substr(unescaped.size() - 4) == ".pdf") << record;
        EXPECT_TRUE(fs::exists(base::pathFromUtf8(unescaped))) << unescaped;
    }
    closeDravex(p);
    endProcessesOf(folder / "acadsim.exe");
}

// KvSaveOK4's replies arrive as WM_COPYDATA and are answered with 1 at once, "failure" too: the
// plot run that waits for it tells the user afterwards, so nothing modal holds the sender up.
// Words other than "success" and "failure" change nothing.
TEST(DravexWine, CompanionRepliesAreAnsweredWithOneAtOnce) {
    fs::path folder = programFolder("CopyData");
    Process p;
    start(p, folder / "Dravex.exe", {}, folder);
    HWND main = drive::waitWindow(kMain, kTimeoutMs);
    ASSERT_TRUE(main);
    // The reply, or nothing when the send ended by its time-out.
    auto send = [&](std::string text, int timeoutMs) -> std::optional<DWORD_PTR> {
        text.push_back('\0');
        COPYDATASTRUCT cds{0, static_cast<DWORD>(text.size()), text.data()};
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutW(main, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), SMTO_NORMAL,
                                 static_cast<UINT>(timeoutMs), &result))
            return std::nullopt;
        return result;
    };
    for (const char* text : {"success", "SUCCESS", "failure", "failure"})
        EXPECT_EQ(send(text, 2000), std::optional<DWORD_PTR>(1)) << text;
    Sleep(500);
    EXPECT_TRUE(drive::messageBoxes().empty()) << "no message shown for a reply";
    closeDravex(p);
}

// The checks of a press, in their order, each stopping the press with its message.
TEST(DravexWine, PlotPressChecksStopWithTheirMessages) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> setUp;
        int button;
        std::vector<std::string> messages;  // shown in this order; each answered with its first button
        std::vector<std::string> answers;
    };
    auto noPaperSize = [](const fs::path& f) {
        base::ProfileFile(f / "BottonSets" / "base.ini").writeString("Ploter1Fleld", "PAPERSIZE", "000x000");
    };
    auto setting = [](const char* key, int value) {
        return [=](const fs::path& f) {
            base::ProfileFile(f / store::kMainSettingsFileName).writeInteger("MainWindow", key, value);
        };
    };
    const Case cases[] = {
        {"ModelScaleWithoutPaperSize",
         [&](const fs::path& f) {
             noPaperSize(f);
             setting("ModelScalePrint", 1)(f);
         },
         1,
         {kM2PaperSizeUnsetText},
         {"OK"}},
        {"NoPaperDefinitions",
         [](const fs::path& f) { fs::remove(f / "plot.ini"); },
         1,
         {kM3BasePaperUnsetText},
         {"OK"}},
        {"ModifySaveCancelled", setting("ModifySave", 1), 1, {kM4ModifySaveQuestion}, {"キャンセル"}},
        // Button No.4 asks the save question before it looks at the base paper.
        {"ButtonFourAsksBeforeTheBasePaper",
         [&](const fs::path& f) {
             fs::remove(f / "plot.ini");
             setting("ModifySave", 1)(f);
         },
         4,
         {kM4ModifySaveQuestion, kM3BasePaperUnsetText},
         {"いいえ", "OK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path folder = acadsimFolder(std::string("Checks-") + c.name, "");
        c.setUp(folder);
        Process p;
        start(p, folder / "Dravex.exe", {base::pathToUtf8(folder / "a3-1to1.dwg")}, folder);
        ASSERT_TRUE(drive::waitWindow(kMain, kTimeoutMs));
        ASSERT_EQ(waitText("#5101", "1"), "1");
        drive::click(control("#" + std::to_string(5103 + c.button)));
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            drive::MessageBoxInfo m = drive::waitMessage(kTimeoutMs);
            ASSERT_TRUE(m.window) << "message " << i;
            EXPECT_EQ(m.text, c.messages[i]);
            EXPECT_EQ(m.caption, kMessageCaption);
            EXPECT_TRUE(drive::answer(m.window, c.answers[i]));
            for (int k = 0; k < 100 && IsWindow(m.window); ++k) Sleep(50);
        }
        // Once Dravex has taken a message after the last answer, the press is over: no question
        // open, the plot buttons not switched off for a run, and AutoCAD not started.
        DWORD_PTR ignored = 0;
        HWND main = drive::findWindow(kMain);
        ASSERT_TRUE(SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, kTimeoutMs, &ignored));
        EXPECT_TRUE(drive::messageBoxes().empty()) << "nothing more happens";
        EXPECT_TRUE(IsWindowEnabled(main)) << "no modal window open";
        EXPECT_TRUE(IsWindowEnabled(control("#" + std::to_string(5103 + c.button)))) << "no run began";
        EXPECT_EQ(processesOf(folder / "acadsim.exe"), 0) << "AutoCAD was not started";
        closeDravex(p);
    }
}

TEST(DravexWine, AnAutoCADAlreadyRunningIsForeignToTheButton) {
    fs::path folder = acadsimFolder("ForeignAcad", "");
    Process acad;
    start(acad, folder / "acadsim.exe", {}, folder);
    ASSERT_TRUE(drive::waitWindow("~AutoCAD LT 2004", kTimeoutMs));
    Process p;
    start(p, folder / "Dravex.exe", {base::pathToUtf8(folder / "a3-1to1.dwg")}, folder);
    ASSERT_TRUE(drive::waitWindow(kMain, kTimeoutMs));
    ASSERT_EQ(waitText("#5101", "1"), "1");
    drive::MessageBoxInfo m = pressForMessage(1);
    EXPECT_EQ(m.text, kM5CloseAcadText);
    drive::answer(m.window, "OK");
    closeDravex(p);
    PostMessageW(drive::findWindow("~AutoCAD LT 2004"), WM_CLOSE, 0, 0);
    if (!acad.exited(5000)) TerminateProcess(acad.handle, 1);
}

TEST(DravexWine, CancellingTheReacquireDialogStopsThePlot) {
    // An AutoCAD that never shows its windows: after the start wait the user is asked which one runs.
    fs::path folder = acadsimFolder("Reacquire", "[Faults]\r\nStartWithoutWindows=1\r\n");
    base::ProfileFile(folder / store::kMainSettingsFileName).writeInteger("MainWindow", "StartWait", 1);
    Process p;
    start(p, folder / "Dravex.exe", {base::pathToUtf8(folder / "a3-1to1.dwg")}, folder);
    ASSERT_TRUE(drive::waitWindow(kMain, kTimeoutMs));
    ASSERT_EQ(waitText("#5101", "1"), "1");
    drive::click(control("#5104"));
    HWND dialog = drive::waitWindow("AutoCAD再取得", kTimeoutMs);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(IsWindowEnabled(drive::findWindow(kMain))) << "the dialog is modal to the main window";
    drive::click(drive::findControl(dialog, "印刷中止"));
    drive::MessageBoxInfo m = drive::waitMessage(kTimeoutMs);
    EXPECT_EQ(m.text, kM6PlotCancelledText);
    drive::answer(m.window, "OK");
    for (int i = 0; i < 100 && !IsWindowEnabled(control("#5104")); ++i) Sleep(50);
    EXPECT_TRUE(IsWindowEnabled(control("#5104")));
    closeDravex(p);
    endProcessesOf(folder / "acadsim.exe");
}

// Counts of two billion in plot.ini and in the current set (a hand edit or a damaged file): Dravex
// reads the lines the files hold, shows its window at once, and its tree and buttons work.
TEST(DravexWine, HugeCountsInPlotIniAndTheCurrentSetStartAndPlot) {
    fs::path folder = acadsimFolder("HugeCounts", "[acadsim]\r\nJournalDir=journal\r\n");
    fs::copy_file(winetest::windowsPath(DV_SAMPLE_DRAWINGS) / "a3-1to100.dwg", folder / "a3-1to100.dwg");
    base::ProfileFile(folder / "plot.ini").update([](base::ProfileDocument& d) {
        d.writeString("PaperSize", "PAGE", "2000000000");
        d.writeString("DWG To PDF.pc3", "PAGE", "2000000000");
    });
    base::ProfileFile(folder / "BottonSets" / "base.ini").update([](base::ProfileDocument& d) {
        for (const char* section : {"Ploter1Fleld", "Ploter2Fleld"}) {
            d.writeString(section, "MACRO1_LINES", "2000000000");
            d.writeString(section, "MACRO2_LINES", "2000000000");
        }
    });
    base::ProfileFile(folder / store::kMainSettingsFileName).update([](base::ProfileDocument& d) {
        d.writeInteger("MainWindow", "PrintMode", 0);
        d.writeInteger("MainWindow", "AcadCommandWait", 20);
    });

    Process p;
    start(p, folder / "Dravex.exe",
          {base::pathToUtf8(folder / "a3-1to1.dwg"), base::pathToUtf8(folder / "a3-1to100.dwg")}, folder);
    ASSERT_TRUE(drive::waitWindow(kMain, kTimeoutMs)) << "the window comes";
    ASSERT_EQ(waitText("#5101", "2"), "2") << "the drawings of the command line are in the tree";
    EXPECT_EQ(SendMessageW(control("#5177"), CB_GETCOUNT, 0, 0), 5) << "the shipped paper definitions";
    EXPECT_EQ(drive::textOf(control("#5104")), "A3 プリンタ");

    // Button No.1 plots both drawings with its model macro, the lines its section holds.
    drive::click(control("#5104"));
    drive::MessageBoxInfo end = waitRunEnd();
    ASSERT_TRUE(end.window) << "the run ends with its closing message";
    drive::answer(end.window, "OK");
    std::vector<std::string> plots = lines(folder / "journal" / "acadsim-plots.jsonl");
    ASSERT_EQ(plots.size(), 2u);
    for (const std::string& record : plots)
        EXPECT_NE(record.find("\"device\":\"LBP-A3 Printer\""), std::string::npos) << record;

    for (int i = 0; i < 200 && !IsWindowEnabled(control("#5108")); ++i) Sleep(50);
    drive::click(control("#5108"));
    EXPECT_EQ(waitText("#5101", "0"), "0") << "Clear empties the tree";
    closeDravex(p);
    endProcessesOf(folder / "acadsim.exe");
}

// --- an AutoCAD that stops answering or ends in the middle of a run -------------------------------

// The drawings of the fault runs (name in the run, sample it is a copy of): as many as it takes to
// reach acadsim's 20th command well before the last one (a drawing costs about five commands).
const std::pair<const char*, const char*> kFaultDrawings[] = {
    {"a3-1to1.dwg", "a3-1to1.dwg"}, {"a3-1to100.dwg", "a3-1to100.dwg"}, {"b.dwg", "a3-1to100.dwg"},
    {"c.dwg", "a3-1to1.dwg"},       {"d.dwg", "a3-1to100.dwg"},         {"平面図.dwg", "平面図.dwg"},
    {"e.dwg", "a3-1to100.dwg"}};

struct FaultRun {
    fs::path folder;
    std::string closing;                // the text of the first message box after the press
    std::int64_t hungToMessageMs = -1;  // from the first unanswered probe of acadsim to the message
    std::vector<std::string> plots;     // acadsim's plot journal
    bool answeredWhileHung = false;     // Dravex's main window answered while acadsim did not
    // the drawings not plotted, as the result window after the closing message listed them
    std::vector<std::vector<std::string>> notPlotted;
};

// Button No.1 plots kFaultDrawings through acadsim.exe with the faults `faults` ([Faults] lines) and
// an answer bound of `answerWait` seconds; the run's first message is answered with OK and Dravex
// is closed, which must work.  acadsim's main window is probed meanwhile, to time the hang.
void faultRun(const std::string& name, const std::string& faults, int answerWait, FaultRun& r) {
    r.folder = acadsimFolder(name, "[acadsim]\r\nJournalDir=journal\r\n[Faults]\r\n" + faults);
    std::vector<std::string> args;
    for (const auto& [name, sample] : kFaultDrawings) {
        fs::path file = r.folder / base::pathFromUtf8(name);
        if (!fs::exists(file))
            fs::copy_file(winetest::windowsPath(DV_SAMPLE_DRAWINGS) / base::pathFromUtf8(sample), file);
        args.push_back(base::pathToUtf8(file));
    }
    base::ProfileFile(r.folder / store::kMainSettingsFileName).update([&](base::ProfileDocument& d) {
        d.writeInteger("MainWindow", "PrintMode", 0);
        d.writeBool("MainWindow", "ModelScalePrint", true);
        d.writeInteger("MainWindow", "AcadCommandWait", 20);
        d.writeInteger("MainWindow", "AcadAnswerWait", answerWait);
    });

    Process p;
    start(p, r.folder / "Dravex.exe", args, r.folder);
    ASSERT_TRUE(drive::waitWindow(kMain, kTimeoutMs));
    ASSERT_EQ(waitText("#5101", std::to_string(std::size(kFaultDrawings))),
              std::to_string(std::size(kFaultDrawings)));
    drive::click(control("#5104"));
    ASSERT_TRUE(drive::waitWindow("Dravexメッセージ", kTimeoutMs)) << "the progress window";
    HWND acad = drive::findWindow("~AutoCAD LT 2004 - [");
    ASSERT_TRUE(acad) << "acadsim's main window";
    HWND main = drive::findWindow(kMain);

    drive::MessageBoxInfo end;
    std::optional<std::chrono::steady_clock::time_point> hungSince;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(4);
    while (!end.window && std::chrono::steady_clock::now() < deadline) {
        std::vector<drive::MessageBoxInfo> boxes = drive::messageBoxes();
        if (!boxes.empty()) {
            end = boxes.front();
            break;
        }
        DWORD_PTR ignored = 0;
        auto before = std::chrono::steady_clock::now();
        if (!hungSince && IsWindow(acad) &&
            !SendMessageTimeoutW(acad, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 300, &ignored) && IsWindow(acad)) {
            hungSince = before;
            Sleep(1000);  // Dravex is waiting on acadsim by now
            r.answeredWhileHung = drive::messageBoxes().empty() &&
                                  SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored);
        }
        Sleep(50);
    }
    ASSERT_TRUE(end.window) << "the run ends with a message";
    if (hungSince)
        r.hungToMessageMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - *hungSince)
                                .count();
    r.closing = end.text;
    EXPECT_EQ(end.caption, kMessageCaption);
    EXPECT_FALSE(drive::findWindow("Dravexメッセージ")) << "the progress window is closed";
    drive::answer(end.window, "OK");
    r.plots = lines(r.folder / "journal" / "acadsim-plots.jsonl");
    if (r.plots.size() < std::size(kFaultDrawings)) {
        HWND result = drive::waitWindow("印刷結果", kTimeoutMs);
        EXPECT_TRUE(result) << "what did not come out is listed";
        if (result) {
            r.notPlotted = drive::listViewRows(drive::findControl(result, "#4604"));
            drive::click(drive::findControl(result, "閉じる"));
        }
    }
    for (int i = 0; i < 200 && !IsWindowEnabled(control("#5104")); ++i) Sleep(50);
    EXPECT_TRUE(IsWindowEnabled(control("#5104"))) << "Dravex answers after the run";
    closeDravex(p);
    endProcessesOf(r.folder / "acadsim.exe");
}

TEST(DravexWine, AutoCADThatStopsAnsweringEndsTheRunWithinTheBound) {
    FaultRun r;
    faultRun("HangForGood", "HangAtCommand=20\r\n", 5, r);
    // No AutoCAD answered to take its settings back: the message says they are owed.
    EXPECT_EQ(r.closing, std::string(acad::kAcadNoAnswerText) + plot::kDialogsOwedText);
    ASSERT_GE(r.hungToMessageMs, 0) << "acadsim stopped answering";
    EXPECT_LT(r.hungToMessageMs, 5000 + 5000) << "the bound and a few seconds";
    EXPECT_TRUE(r.answeredWhileHung) << "Dravex's window answers while it waits";
    // What was plotted before the hang is in the journal; the rest was not plotted.
    EXPECT_GE(r.plots.size(), 1u);
    EXPECT_LT(r.plots.size(), std::size(kFaultDrawings));
    // A sheet whose macro was cut short is listed even when AutoCAD had finished its plot.
    ASSERT_GE(r.notPlotted.size(), std::size(kFaultDrawings) - r.plots.size());
    EXPECT_EQ(r.notPlotted.back()[2], plot::kReasonAcadNoAnswer);
}

TEST(DravexWine, AutoCADThatAnswersAgainWithinTheBoundLetsTheRunComplete) {
    FaultRun r;
    faultRun("HangForAWhile", "HangAtCommand=20\r\nHangFor=7000\r\n", 15, r);
    EXPECT_EQ(r.closing, kRunEndText);
    EXPECT_GE(r.hungToMessageMs, 0) << "acadsim did stop answering for a while";
    EXPECT_EQ(r.plots.size(), std::size(kFaultDrawings));
}

TEST(DravexWine, AutoCADThatEndsInTheMiddleOfARunStillEndsItWithItsMessage) {
    FaultRun r;
    faultRun("ExitMidRun", "ExitInCommand=20\r\n", 5, r);
    EXPECT_EQ(r.closing, std::string(plot::kAcadGoneText) + plot::kDialogsOwedText);
    EXPECT_TRUE(r.closing.starts_with("AutoCADが終了したため、印刷を中止しました。"));
    EXPECT_GE(r.plots.size(), 1u);
    EXPECT_LT(r.plots.size(), std::size(kFaultDrawings));
    // A sheet whose macro was cut short is listed even when AutoCAD had finished its plot.
    ASSERT_GE(r.notPlotted.size(), std::size(kFaultDrawings) - r.plots.size());
    EXPECT_EQ(r.notPlotted.back()[2], plot::kReasonAcadGone);
}

// Without a program path Dravex opens Drawing1.dwg of its folder through the shell; with .dwg given
// to acadsim.exe in this prefix, that starts acadsim, and the plot goes through it.
TEST(DravexWine, WithoutAProgramPathAutoCADIsStartedThroughTheDwgAssociation) {
    fs::path folder = acadsimFolder("ShellStart", "[acadsim]\r\nJournalDir=journal\r\n");
    base::ProfileFile(folder / store::kMainSettingsFileName).update([&](base::ProfileDocument& d) {
        d.writeString("MainWindow", "AcadExePath", "");
        d.writeInteger("MainWindow", "PrintMode", 0);
        d.writeBool("MainWindow", "ModelScalePrint", true);
        d.writeInteger("MainWindow", "AcadCommandWait", 20);
    });
    // The prefix's own association (the machine's classes, which every Wine version reads).
    const std::wstring progId = L"Software\\Classes\\DravexTest.acadsim";
    std::wstring command = L"\"" + (folder / "acadsim.exe").wstring() + L"\" \"%1\"";
    auto setValue = [](const std::wstring& key, const std::wstring& value) {
        HKEY k = nullptr;
        ASSERT_EQ(
            RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr),
            ERROR_SUCCESS);
        RegSetValueExW(k, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(k);
    };
    struct Unregister {
        ~Unregister() {
            RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"Software\\Classes\\DravexTest.acadsim");
            RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"Software\\Classes\\.dwg");
        }
    } unregister;
    setValue(L"Software\\Classes\\.dwg", L"DravexTest.acadsim");
    setValue(progId + L"\\shell\\open\\command", command);

    Process p;
    start(p, folder / "Dravex.exe", {base::pathToUtf8(folder / "a3-1to1.dwg")}, folder);
    ASSERT_TRUE(drive::waitWindow(kMain, kTimeoutMs));
    ASSERT_EQ(waitText("#5101", "1"), "1");
    drive::click(control("#5104"));
    drive::MessageBoxInfo end = drive::waitMessage(120000);
    ASSERT_TRUE(end.window) << "the run ends with a message";
    EXPECT_EQ(end.text, kRunEndText);
    drive::answer(end.window, "OK");
    // acadsim was started by the shell (there is no program path) and plotted the drawing.
    std::vector<std::string> plots = lines(folder / "journal" / "acadsim-plots.jsonl");
    ASSERT_EQ(plots.size(), 1u);
    EXPECT_NE(plots[0].find("a3-1to1.dwg"), std::string::npos) << plots[0];
    closeDravex(p);
    endProcessesOf(folder / "acadsim.exe");
}

}  // namespace
}  // namespace mainwin::test
