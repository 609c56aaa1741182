// The settings window as a user meets it, under Wine: Dravex.exe started in a program folder of its
// own, "環境設定" chosen from its menu, the window worked through its controls (tools/drive), and the
// outcome judged on the main window and in the files.
#include <gtest/gtest.h>
#include <windows.h>

#include "base/cp932.h"
#include "base/files.h"
#include "base/profile.h"
#include "desk/win32/wide.h"
#include "dravex_run.h"
#include "drive.h"
#include "mainwin/texts.h"
#include "mainwin/win32/main_window_ids.h"
#include "settings/texts.h"
#include "settings/win32/button_set_list_ids.h"
#include "settings/win32/paper_definitions_ids.h"
#include "settings/win32/setting_window_ids.h"
#include "store/texts.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace settings::test {
namespace {

namespace fs = std::filesystem;

const std::string kMain = mainwin::kMainCaption;
const std::string kSetting = kSettingCaption;
const std::string kSaveLoad = kSaveLoadCaption;
using mainwin::wine::kTimeoutMs;
using mainwin::wine::Process;
using mainwin::wine::start;

// A program folder as the program ships, with a set "Work" as the current set and a folder of
// printer configurations.
fs::path programFolder(const std::string& name) {
    fs::path folder = mainwin::wine::programFolder(name);
    fs::create_directories(folder / "Plotters");
    for (const char* f : {"DWG To PDF.pc3", "DWF6 ePlot.pc3"})
        base::writeFileAtomically(folder / "Plotters" / f, "");
    base::ProfileFile ini(folder / store::kMainSettingsFileName);
    ini.writeString("MainWindow", "AcadPrtDvDir", base::pathToUtf8(folder / "Plotters"));
    return folder;
}

HWND mainControl(int id) { return drive::findControl(drive::findWindow(kMain), "#" + std::to_string(id)); }
HWND settingControl(int id) {
    return drive::findControl(drive::findWindow(kSetting), "#" + std::to_string(id));
}

void setText(HWND control, const std::string& text) {
    std::wstring w = desk::toWide(text);
    SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(w.c_str()));
}

std::string waitText(HWND control, const std::string& want) {
    std::string now;
    for (int i = 0; i < kTimeoutMs / 50; ++i) {
        now = drive::textOf(control);
        if (now == want) break;
        Sleep(50);
    }
    return now;
}

// "設定" > "環境設定" on the main window; the settings window once it shows.
HWND openSettings() {
    PostMessageW(drive::findWindow(kMain), WM_COMMAND, MAKEWPARAM(IDM_ESetting, 0), 0);
    return drive::waitWindow(kSetting, kTimeoutMs);
}

void finishSettings() {
    ASSERT_TRUE(drive::click(drive::findControl(drive::findWindow(kSetting), "終了")));
    ASSERT_TRUE(drive::waitGone(kSetting, kTimeoutMs));
}

void closeDravex(Process& p) {
    PostMessageW(drive::findWindow(kMain), WM_CLOSE, 0, 0);
    ASSERT_TRUE(p.exited(kTimeoutMs)) << "Dravex did not end";
}

std::vector<std::string> comboItems(HWND combo) {
    std::vector<std::string> out;
    LRESULT n = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        wchar_t buf[512] = {};
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        out.push_back(desk::fromWide(buf));
    }
    return out;
}

TEST(SettingsWindowWine, FinishingStoresColumnTwoInTheSetAndTheAcadOptionsAtExit) {
    fs::path folder = programFolder("SettingsFinish");
    fs::copy_file(folder / "BottonSets" / "base.ini", folder / "BottonSets" / "Work.ini");
    base::ProfileFile(folder / store::kMainSettingsFileName)
        .writeString("MainWindow", "CurrentBtnSet", "Work");
    Process p;
    start(p, folder / "Dravex.exe", {}, folder);
    ASSERT_TRUE(drive::waitWindow(kMain, kTimeoutMs));
    ASSERT_TRUE(IsWindowEnabled(mainControl(IDC_Ploter2Btn)));

    HWND setting = openSettings();
    ASSERT_TRUE(setting);
    EXPECT_FALSE(IsWindowVisible(settingControl(IDC_CommandWaitEdit))) << "the lower panel starts hidden";
    EXPECT_EQ(drive::textOf(settingControl(IDC_P2NameEdit)), "A3 PDF");
    setText(settingControl(IDC_P2NameEdit), "PDF 新");
    ASSERT_TRUE(drive::selectComboText(settingControl(IDC_P2PrtDvCmbBx), "DWF6 ePlot.pc3"));
    drive::click(settingControl(IDC_CommandEditBitBtn));
    EXPECT_EQ(waitText(settingControl(IDC_CommandEditBitBtn), "閉じる"), "閉じる");
    EXPECT_TRUE(IsWindowVisible(settingControl(IDC_CommandWaitEdit)));
    setText(settingControl(IDC_CommandWaitEdit), "250");
    EXPECT_TRUE(IsWindowVisible(settingControl(IDC_StepWaitEdit)));
    EXPECT_EQ(drive::textOf(settingControl(IDC_StepWaitEdit)), "600");
    setText(settingControl(IDC_StepWaitEdit), "900");
    finishSettings();

    EXPECT_EQ(waitText(mainControl(IDC_Ploter2Btn), "PDF 新"), "PDF 新");
    const std::string bytes = base::readFileBytes(folder / "BottonSets" / "Work.ini").value_or("");
    const std::string expected = "[Ploter2Fleld]\r\nUSERNAME=PDF 新\r\nPrintDevice=DWF6 ePlot.pc3\r\n";
    EXPECT_NE(bytes.find(base::toCp932(expected)), std::string::npos) << base::fromCp932(bytes);
    // The rest of the section in the set's key order; the new device's first paper name is chosen.
    const std::string text = base::fromCp932(bytes);
    std::size_t at = text.find("[Ploter2Fleld]");
    for (const char* key :
         {"\r\nPrintStyle=", "\r\nPaperName=\"ISO A4 (297.00 x 210.00 mm)\"\r\n", "\r\nAVAILABLE=1",
          "\r\nFILEPLOT=", "\r\nPAGESTOP=", "\r\nCENTERPRINT=", "\r\nPDFPRINT=", "\r\nPAPERSIZE=",
          "\r\nPAPERDIRECTION=", "\r\nOffsetX=", "\r\nOffsetY=", "\r\nMACRO1_LINES=", "\r\nMACRO2_LINES="}) {
        at = text.find(key, at);
        ASSERT_NE(at, std::string::npos) << key << " in order in\n" << text;
    }

    closeDravex(p);
    base::ProfileFile ini(folder / store::kMainSettingsFileName);
    EXPECT_EQ(ini.readInteger("MainWindow", "AcadCommandWait", -1), 250);
    EXPECT_EQ(ini.readInteger("MainWindow", "StepWait", -1), 900);
    EXPECT_FALSE(ini.hasKey("MainWindow", "DialogAnswerWait")) << "not changed, not written";
    EXPECT_EQ(ini.readString("MainWindow", "CurrentBtnSet", ""), "Work");
    EXPECT_EQ(ini.readInteger("SettingWindow", "Height", -1) > 0, true) << "the window's place is kept";
}

TEST(SettingsWindowWine, SetsAddedInTheDialogLoadAsTheMainWindowShowsThem) {
    fs::path folder = programFolder("SettingsSets");
    Process p;
    start(p, folder / "Dravex.exe", {}, folder);
    ASSERT_TRUE(drive::waitWindow(kMain, kTimeoutMs));

    // Two sets, each with its own caption on button No.1.
    for (const char* name : {"_old", "2024"}) {
        ASSERT_TRUE(openSettings());
        drive::click(settingControl(IDC_SaveLoadBitBtn));
        HWND dialog = drive::waitWindow(kSaveLoad, kTimeoutMs);
        ASSERT_TRUE(dialog);
        setText(drive::findControl(dialog, "#" + std::to_string(IDC_SaveEdit)), name);
        drive::click(drive::findControl(dialog, "追加"));
        EXPECT_EQ(waitText(drive::findControl(dialog, "#" + std::to_string(IDC_CurrentSetLabel)), name),
                  name);
        drive::click(drive::findControl(dialog, "閉じる"));
        ASSERT_TRUE(drive::waitGone(kSaveLoad, kTimeoutMs));
        setText(settingControl(IDC_P1NameEdit), std::string("セット ") + name);
        finishSettings();
    }
    HWND combo = mainControl(IDC_BtnSetComboBox);
    EXPECT_EQ(comboItems(combo), (std::vector<std::string>{"_old", "2024"}));
    for (const char* name : {"_old", "2024", "_old"}) {
        ASSERT_TRUE(drive::selectComboText(combo, name));
        EXPECT_EQ(waitText(mainControl(IDC_Ploter1Btn), std::string("セット ") + name),
                  std::string("セット ") + name);
    }
    closeDravex(p);
    EXPECT_EQ(base::ProfileFile(folder / store::kMainSettingsFileName)
                  .readString("MainWindow", "CurrentBtnSet", ""),
              "_old");
}

// A window moved by the user, closed and opened again, in the same run and after a restart.  The
// dialog is a new one at every opening while its position lives for the whole run.
struct MovableWindow {
    const char* caption;
    std::function<void()> open;  // from the settings window, or from the main window for itself
    const char* closeButton;
    RECT put;  // where the user drags it
};

RECT rectOf(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r;
}

std::string describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) +
           "x" + std::to_string(r.bottom - r.top);
}

// Opens the settings window, and in it the window `w` (the settings window itself: nothing more).
HWND openThrough(const MovableWindow& w) {
    HWND setting = openSettings();
    if (!setting) return nullptr;
    if (w.caption == kSetting) return setting;
    w.open();
    return drive::waitWindow(w.caption, kTimeoutMs);
}

void closeThrough(const MovableWindow& w) {
    ASSERT_TRUE(drive::click(drive::findControl(drive::findWindow(w.caption), w.closeButton)));
    ASSERT_TRUE(drive::waitGone(w.caption, kTimeoutMs));
    if (w.caption != kSetting) {
        ASSERT_TRUE(drive::click(drive::findControl(drive::findWindow(kSetting), "ｷｬﾝｾﾙ")));
        ASSERT_TRUE(drive::waitGone(kSetting, kTimeoutMs));
    }
}

TEST(SettingsWindowWine, MovedWindowsComeBackWhereTheyWerePutInTheSameRunAndAfterARestart) {
    fs::path folder = programFolder("SettingsPlaces");
    const std::vector<MovableWindow> windows{
        {kSetting.c_str(), [] {}, "ｷｬﾝｾﾙ", {23, 31, 0, 0}},
        {kPageSizeCaption,
         [] { drive::click(settingControl(IDC_PaperSizeBitBtn)); },
         "キャンセル",
         {301, 207, 0, 0}},
        {kAddSettingCaption,
         [] {
             drive::click(settingControl(IDC_CommandEditBitBtn));
             drive::click(settingControl(IDC_AddSettingBitBtn));
         },
         "ｷｬﾝｾﾙ",
         {117, 263, 0, 0}},
    };
    std::vector<RECT> put(windows.size());

    Process p;
    start(p, folder / "Dravex.exe", {}, folder);
    ASSERT_TRUE(drive::waitWindow(kMain, kTimeoutMs));
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const MovableWindow& w = windows[i];
        HWND window = openThrough(w);
        ASSERT_TRUE(window) << w.caption;
        // The user drags it by its caption; the size stays.
        SetWindowPos(window, nullptr, w.put.left, w.put.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        put[i] = rectOf(window);
        ASSERT_EQ(put[i].left, w.put.left) << w.caption;
        closeThrough(w);
        // The settings window comes back from the first case on where it was put, so the later
        // cases open it where the first left it.
        window = openThrough(w);
        ASSERT_TRUE(window) << w.caption;
        EXPECT_EQ(describe(rectOf(window)), describe(put[i]))
            << w.caption << ", opened again in the same run";
        closeThrough(w);
    }
    closeDravex(p);

    Process again;
    start(again, folder / "Dravex.exe", {}, folder);
    ASSERT_TRUE(drive::waitWindow(kMain, kTimeoutMs));
    for (std::size_t i = 0; i < windows.size(); ++i) {
        HWND window = openThrough(windows[i]);
        ASSERT_TRUE(window) << windows[i].caption;
        EXPECT_EQ(describe(rectOf(window)), describe(put[i])) << windows[i].caption << ", after a restart";
        closeThrough(windows[i]);
    }
    closeDravex(again);
}

// The shipped set's devices, styles and paper names are not this PC's: nothing the user did not
// change is written differently.
TEST(SettingsWindowWine, TheShippedSetComesBackAsItWasAndANameChangeKeepsTheRest) {
    fs::path folder = mainwin::wine::programFolder("SettingsShipped");
    const fs::path set = folder / "BottonSets" / "base.ini";
    const std::string shipped = base::readFileBytes(set).value();
    Process p;
    start(p, folder / "Dravex.exe", {}, folder);
    ASSERT_TRUE(drive::waitWindow(kMain, kTimeoutMs));

    ASSERT_TRUE(openSettings());
    EXPECT_EQ(drive::textOf(settingControl(IDC_P1PrtDvCmbBx)), "LBP-A3 Printer");
    EXPECT_EQ(drive::textOf(settingControl(IDC_P1PaperNameCmbBx)), "A3");
    finishSettings();
    EXPECT_EQ(base::readFileBytes(set), shipped) << "byte for byte as shipped";

    ASSERT_TRUE(openSettings());
    setText(settingControl(IDC_P2NameEdit), "PDF 新");
    finishSettings();
    EXPECT_EQ(waitText(mainControl(IDC_Ploter2Btn), "PDF 新"), "PDF 新");
    closeDravex(p);
    std::string expected = base::fromCp932(shipped);
    const std::string was = "[Ploter2Fleld]\r\nUSERNAME=A3 PDF\r\n";
    ASSERT_NE(expected.find(was), std::string::npos);
    expected.replace(expected.find(was), was.size(), "[Ploter2Fleld]\r\nUSERNAME=PDF 新\r\n");
    EXPECT_EQ(base::fromCp932(base::readFileBytes(set).value_or("")), expected);
}

// The message of a failed write, answered with OK.
void answerCannotWrite() {
    drive::MessageBoxInfo box = drive::waitMessage(kTimeoutMs);
    ASSERT_TRUE(box.window) << "no message";
    EXPECT_NE(box.text.find("に書き込めません"), std::string::npos) << box.text;
    drive::answer(box.window, "OK");
    for (int i = 0; i < kTimeoutMs / 50 && IsWindow(box.window); ++i) Sleep(50);
}

TEST(SettingsWindowWine, AReadOnlySetLeavesEverythingAsItWasAfterCancel) {
    fs::path folder = mainwin::wine::programFolder("SettingsReadOnly");
    const fs::path set = folder / "BottonSets" / "base.ini";
    fs::copy_file(set, folder / "BottonSets" / "Other.ini");
    const std::string shipped = base::readFileBytes(set).value();
    ASSERT_TRUE(SetFileAttributesW(set.wstring().c_str(), FILE_ATTRIBUTE_READONLY));
    Process p;
    start(p, folder / "Dravex.exe", {}, folder);
    ASSERT_TRUE(drive::waitWindow(kMain, kTimeoutMs));

    HWND setting = openSettings();
    ASSERT_TRUE(setting);
    HWND name2 = settingControl(IDC_P2NameEdit);
    setText(name2, "PDF 新");
    // The name box tells its window that it lost the focus, as it does when the user moves on.
    PostMessageW(setting, WM_COMMAND, MAKEWPARAM(IDC_P2NameEdit, EN_KILLFOCUS),
                 reinterpret_cast<LPARAM>(name2));
    // Another set chosen with the list closed: column 2 cannot be saved, so the window stays on its set.
    HWND sets = settingControl(IDC_BottonSetComboBox);
    ASSERT_TRUE(drive::selectComboText(sets, "Other"));
    answerCannotWrite();
    EXPECT_EQ(waitText(sets, ""), "") << "the set in use (the template) is not listed";
    EXPECT_EQ(drive::textOf(name2), "PDF 新");

    drive::click(settingControl(IDC_CommandEditBitBtn));
    EXPECT_EQ(waitText(settingControl(IDC_CommandEditBitBtn), "閉じる"), "閉じる");
    setText(settingControl(IDC_CommandWaitEdit), "250");
    ASSERT_TRUE(drive::click(drive::findControl(setting, "終了")));
    answerCannotWrite();
    EXPECT_TRUE(IsWindowVisible(setting)) << "the window stays open";
    ASSERT_TRUE(drive::click(drive::findControl(setting, "ｷｬﾝｾﾙ")));
    ASSERT_TRUE(drive::waitGone(kSetting, kTimeoutMs));
    EXPECT_EQ(drive::textOf(mainControl(IDC_Ploter2Btn)), "A3 PDF");

    closeDravex(p);
    EXPECT_EQ(base::readFileBytes(set), shipped);
    base::ProfileFile ini(folder / store::kMainSettingsFileName);
    EXPECT_NE(ini.readInteger("MainWindow", "AcadCommandWait", -1), 250);
    EXPECT_NE(ini.readString("MainWindow", "CurrentBtnSet", ""), "Other");
    SetFileAttributesW(set.wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(SettingsWindowWine, TheMainWindowsSetIsNotDeletedWhileTheWindowShowsAnother) {
    fs::path folder = programFolder("SettingsDelete");
    for (const char* set : {"Work", "Other", "Spare"})
        fs::copy_file(folder / "BottonSets" / "base.ini",
                      folder / "BottonSets" / (std::string(set) + ".ini"));
    base::ProfileFile(folder / store::kMainSettingsFileName)
        .writeString("MainWindow", "CurrentBtnSet", "Work");
    Process p;
    start(p, folder / "Dravex.exe", {}, folder);
    ASSERT_TRUE(drive::waitWindow(kMain, kTimeoutMs));

    ASSERT_TRUE(openSettings());
    ASSERT_TRUE(drive::selectComboText(settingControl(IDC_BottonSetComboBox), "Other"));
    drive::click(settingControl(IDC_SaveLoadBitBtn));
    HWND dialog = drive::waitWindow(kSaveLoad, kTimeoutMs);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(waitText(drive::findControl(dialog, "#" + std::to_string(IDC_CurrentSetLabel)), "Other"),
              "Other");
    HWND list = drive::findControl(dialog, "#" + std::to_string(IDC_IniListBox));
    // The user clicks a set in the list, then "削除".
    auto deleteSet = [&](const std::string& name) {
        const std::wstring w = desk::toWide(name);
        const LRESULT index = SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(w.c_str()));
        ASSERT_NE(index, LB_ERR) << name;
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_IniListBox, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
        drive::click(drive::findControl(dialog, "削除"));
    };
    deleteSet("Work");
    drive::MessageBoxInfo box = drive::waitMessage(kTimeoutMs, kMessageCaption);
    ASSERT_TRUE(box.window);
    EXPECT_EQ(box.text, kMainSetUndeletableText);
    EXPECT_TRUE(drive::answer(box.window, "OK"));

    // A set that neither window uses goes; where the drive has no recycle bin the user is asked first.
    deleteSet("Spare");
    for (int i = 0; i < kTimeoutMs / 50 && SendMessageW(list, LB_GETCOUNT, 0, 0) != 2; ++i) {
        for (const drive::MessageBoxInfo& m : drive::messageBoxes())
            if (m.text.find("ごみ箱に移せない") != std::string::npos) drive::answer(m.window, "はい");
        Sleep(50);
    }
    EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 2);
    EXPECT_FALSE(fs::exists(folder / "BottonSets" / "Spare.ini"));
    drive::click(drive::findControl(dialog, "閉じる"));
    ASSERT_TRUE(drive::waitGone(kSaveLoad, kTimeoutMs));
    ASSERT_TRUE(drive::click(drive::findControl(drive::findWindow(kSetting), "ｷｬﾝｾﾙ")));
    ASSERT_TRUE(drive::waitGone(kSetting, kTimeoutMs));

    closeDravex(p);
    for (const char* set : {"Work", "Other"})
        EXPECT_TRUE(fs::exists(folder / "BottonSets" / (std::string(set) + ".ini"))) << set;
    EXPECT_EQ(base::ProfileFile(folder / store::kMainSettingsFileName)
                  .readString("MainWindow", "CurrentBtnSet", ""),
              "Work");
}

}  // namespace
}  // namespace settings::test
