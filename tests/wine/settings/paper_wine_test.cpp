// The paper acquisition, the paper definitions and the additional macros as a user meets them, under
// Wine: Dravex.exe in a program folder of its own with acadsim.exe as AutoCAD, the settings window's
// buttons worked through tools/drive, and the outcome judged in the windows and the files.
#include <gtest/gtest.h>
#include <windows.h>

#include "acadsim/engine/settings.h"
#include "base/files.h"
#include "base/profile.h"
#include "desk/win32/wide.h"
#include "dravex_run.h"
#include "drive.h"
#include "mainwin/texts.h"
#include "mainwin/win32/main_window_ids.h"
#include "settings/texts.h"
#include "settings/win32/extra_macros_ids.h"
#include "settings/win32/paper_acquisition_ids.h"
#include "settings/win32/paper_definitions_ids.h"
#include "settings/win32/setting_window_ids.h"
#include "store/paperfile.h"
#include "store/texts.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace settings::test {
namespace {

namespace fs = std::filesystem;

const std::string kMain = mainwin::kMainCaption;
const std::string kSetting = kSettingCaption;
using mainwin::wine::kTimeoutMs;
using mainwin::wine::Process;
using mainwin::wine::start;

const std::vector<std::string> kKnownDevices{"DWG To PDF.pc3", "DWF6 ePlot.pc3", "LBP-A3 Printer"};

// The shipped program folder with acadsim.exe as AutoCAD (quit at the end) and a printer folder
// holding acadsim's devices and one it does not know; Windows printers are left out.
fs::path paperFolder(const std::string& name) {
    fs::path folder = mainwin::wine::programFolder(name);
    fs::copy_file(winetest::windowsPath(DV_ACADSIM_EXE), folder / "acadsim.exe");
    fs::create_directories(folder / "Plotters");
    for (const std::string& f : kKnownDevices)
        base::writeFileAtomically(folder / "Plotters" / base::pathFromUtf8(f), "");
    base::writeFileAtomically(folder / "Plotters" / "Unknown Plotter.pc3", "");
    // No paper lists yet: what the acquisition writes is all there is.
    fs::remove(store::paperFilePath(folder));
    store::writePaperDefinitions(base::ProfileFile(store::paperFilePath(folder)), {"A3=420x297"});
    base::ProfileFile ini(folder / store::kMainSettingsFileName);
    ini.writeString("MainWindow", "AcadExePath", base::pathToUtf8(folder / "acadsim.exe"));
    ini.writeString("MainWindow", "AcadPrtDvDir", base::pathToUtf8(folder / "Plotters"));
    ini.writeString("MainWindow", "ONLYPC3", "1");
    ini.writeString("MainWindow", "AcadClose", "1");
    return folder;
}

HWND control(const std::string& window, int id) {
    return drive::findControl(drive::findWindow(window), "#" + std::to_string(id));
}

void setText(HWND control, const std::string& text) {
    std::wstring w = desk::toWide(text);
    SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(w.c_str()));
}

HWND openSettings() {
    PostMessageW(drive::findWindow(kMain), WM_COMMAND, MAKEWPARAM(IDM_ESetting, 0), 0);
    return drive::waitWindow(kSetting, kTimeoutMs);
}

void closeDravex(Process& p) {
    PostMessageW(drive::findWindow(kMain), WM_CLOSE, 0, 0);
    ASSERT_TRUE(p.exited(kTimeoutMs)) << "Dravex did not end";
}

std::vector<std::string> listItems(HWND box, UINT countMsg, UINT textMsg) {
    std::vector<std::string> out;
    LRESULT n = SendMessageW(box, countMsg, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        wchar_t buf[512] = {};
        SendMessageW(box, textMsg, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        out.push_back(desk::fromWide(buf));
    }
    return out;
}

std::vector<std::string> acadsimPapers(const std::string& device) {
    for (const acadsim::Device& d : acadsim::Settings{}.devices)
        if (d.name == device) {
            std::vector<std::string> names;
            for (const acadsim::Paper& p : d.papers) names.push_back(p.name);
            return names;
        }
    return {};
}

// A visible window with this title that holds a control with this id.
HWND waitWindowWith(const std::string& title, int id, int timeoutMs) {
    for (int i = 0; i < timeoutMs / 50; ++i) {
        for (HWND w : drive::findWindows(title))
            if (GetDlgItem(w, id)) return w;
        Sleep(50);
    }
    return nullptr;
}

TEST(PaperWine, AcquisitionWritesEveryDevicesPapersAndListsTheUnknownOne) {
    fs::path folder = paperFolder("PaperAcquire");
    Process p;
    start(p, folder / "Dravex.exe", {}, folder);
    ASSERT_TRUE(drive::waitWindow(kMain, kTimeoutMs));
    ASSERT_TRUE(openSettings());
    drive::click(control(kSetting, IDC_CommandEditBitBtn));
    ASSERT_TRUE(drive::click(drive::findControl(drive::findWindow(kSetting), "ﾌﾟﾛｯﾀ用紙取得")));

    // The device acadsim does not know ends in TPlotterErrForm, by its name.
    HWND err = waitWindowWith(kPlotterErrCaption, IDC_PlotterErrListBox1, 120000);
    ASSERT_TRUE(err) << "no list of failed devices";
    EXPECT_EQ(listItems(GetDlgItem(err, IDC_PlotterErrListBox1), LB_GETCOUNT, LB_GETTEXT),
              std::vector<std::string>{"Unknown Plotter.pc3"});
    EXPECT_EQ(drive::textOf(GetDlgItem(err, IDC_PlotterErrLabel1)), kPlotterErrLines[0]);
    EXPECT_TRUE(drive::messageBoxes().empty()) << "no success message beside the failures";
    drive::click(GetDlgItem(err, IDC_PlotterErrButton1));
    for (int i = 0; i < 100 && IsWindow(err); ++i) Sleep(50);
    EXPECT_FALSE(IsWindow(err));

    base::ProfileFile plotIni(store::paperFilePath(folder));
    for (const std::string& device : kKnownDevices)
        EXPECT_EQ(store::readDevicePapers(plotIni, device), acadsimPapers(device)) << device;
    EXPECT_FALSE(plotIni.load().hasSection("Unknown Plotter.pc3"));
    EXPECT_TRUE(fs::exists(folder / "tmp.dwg"));

    // Each column keeps its device and paper name, and its paper list now offers what was read.
    std::vector<std::string> papers1;
    for (int i = 0; i < 100 && papers1 != acadsimPapers("LBP-A3 Printer"); ++i) {
        Sleep(50);
        papers1 = listItems(control(kSetting, IDC_P1PaperNameCmbBx), CB_GETCOUNT, CB_GETLBTEXT);
    }
    EXPECT_EQ(papers1, acadsimPapers("LBP-A3 Printer"));
    EXPECT_EQ(drive::textOf(control(kSetting, IDC_P1PrtDvCmbBx)), "LBP-A3 Printer");
    EXPECT_EQ(drive::textOf(control(kSetting, IDC_P1PaperNameCmbBx)), "A3");

    // The columns' paper-name lists offer what was read.
    HWND device2 = control(kSetting, IDC_P2PrtDvCmbBx);
    ASSERT_TRUE(IsWindowEnabled(drive::findWindow(kSetting)));
    ASSERT_TRUE(drive::selectComboText(device2, "DWF6 ePlot.pc3"));
    std::vector<std::string> offered;
    for (int i = 0; i < 100; ++i) {
        offered = listItems(control(kSetting, IDC_P2PaperNameCmbBx), CB_GETCOUNT, CB_GETLBTEXT);
        if (offered == acadsimPapers("DWF6 ePlot.pc3")) break;
        Sleep(50);
    }
    EXPECT_EQ(offered, acadsimPapers("DWF6 ePlot.pc3"));
    drive::click(drive::findControl(drive::findWindow(kSetting), "ｷｬﾝｾﾙ"));
    ASSERT_TRUE(drive::waitGone(kSetting, kTimeoutMs));
    closeDravex(p);
}

// A plotter whose "?" answer is no paper listing (its heading missing) keeps the papers it had and is
// named with the devices that failed; the others are read from their own listings.
TEST(PaperWine, AListingWithoutItsHeadingKeepsTheDevicesOldListAndNamesItAsFailed) {
    fs::path folder = paperFolder("PaperHeadingless");
    base::writeFileAtomically(folder / "acadsim.ini",
                              "[Device1]\r\nName=DWG To PDF.pc3\r\nPaper1=ISO A4 (297.00 x 210.00 mm)\r\n"
                              "[Device2]\r\nName=DWF6 ePlot.pc3\r\nListHeading=0\r\n"
                              "Paper1=ISO A4 (297.00 x 210.00 mm)\r\nPaper2=ISO A3 (420.00 x 297.00 mm)\r\n"
                              "[Device3]\r\nName=LBP-A3 Printer\r\nPaper1=A4\r\nPaper2=B4\r\n");
    base::ProfileFile plotIni(store::paperFilePath(folder));
    store::writeDevicePapers(plotIni, "DWF6 ePlot.pc3", {"Old A4", "Old A3"});
    Process p;
    start(p, folder / "Dravex.exe", {}, folder);
    ASSERT_TRUE(drive::waitWindow(kMain, kTimeoutMs));
    ASSERT_TRUE(openSettings());
    drive::click(control(kSetting, IDC_CommandEditBitBtn));
    ASSERT_TRUE(drive::click(drive::findControl(drive::findWindow(kSetting), "ﾌﾟﾛｯﾀ用紙取得")));

    HWND err = waitWindowWith(kPlotterErrCaption, IDC_PlotterErrListBox1, 120000);
    ASSERT_TRUE(err) << "no list of failed devices";
    std::vector<std::string> failed =
        listItems(GetDlgItem(err, IDC_PlotterErrListBox1), LB_GETCOUNT, LB_GETTEXT);
    std::sort(failed.begin(), failed.end());
    EXPECT_EQ(failed, (std::vector<std::string>{"DWF6 ePlot.pc3", "Unknown Plotter.pc3"}));
    EXPECT_TRUE(drive::messageBoxes().empty()) << "no success message beside the failures";
    drive::click(GetDlgItem(err, IDC_PlotterErrButton1));
    for (int i = 0; i < 100 && IsWindow(err); ++i) Sleep(50);

    EXPECT_EQ(store::readDevicePapers(plotIni, "DWF6 ePlot.pc3"),
              (std::vector<std::string>{"Old A4", "Old A3"}));
    EXPECT_EQ(store::readDevicePapers(plotIni, "DWG To PDF.pc3"),
              std::vector<std::string>{"ISO A4 (297.00 x 210.00 mm)"});
    EXPECT_EQ(store::readDevicePapers(plotIni, "LBP-A3 Printer"), (std::vector<std::string>{"A4", "B4"}));
    drive::click(drive::findControl(drive::findWindow(kSetting), "ｷｬﾝｾﾙ"));
    ASSERT_TRUE(drive::waitGone(kSetting, kTimeoutMs));
    closeDravex(p);
}

TEST(PaperWine, DefinitionsSavedWithAnEmptyMiddleLineCountThree) {
    fs::path folder = mainwin::wine::programFolder("PaperDefinitions");
    Process p;
    start(p, folder / "Dravex.exe", {}, folder);
    ASSERT_TRUE(drive::waitWindow(kMain, kTimeoutMs));
    ASSERT_TRUE(openSettings());
    drive::click(drive::findControl(drive::findWindow(kSetting), "用紙定義"));
    HWND form = drive::waitWindow(kPageSizeCaption, kTimeoutMs);
    ASSERT_TRUE(form);
    EXPECT_NE(drive::textOf(GetDlgItem(form, IDC_PageSizeMemo1)).find("A3="), std::string::npos)
        << "the shipped definitions are shown";
    setText(GetDlgItem(form, IDC_PageSizeMemo1), "B4=364x257\r\n\r\nA5=210x148");
    drive::click(drive::findControl(form, "OK"));
    ASSERT_TRUE(drive::waitGone(kPageSizeCaption, kTimeoutMs));

    base::ProfileFile plotIni(store::paperFilePath(folder));
    EXPECT_EQ(plotIni.readInteger("PaperSize", "PAGE", -1), 3);
    EXPECT_EQ(listItems(control(kSetting, IDC_P1PaperComBox), CB_GETCOUNT, CB_GETLBTEXT),
              (std::vector<std::string>{"B4", "A5"}));
    drive::click(drive::findControl(drive::findWindow(kSetting), "ｷｬﾝｾﾙ"));
    ASSERT_TRUE(drive::waitGone(kSetting, kTimeoutMs));
    closeDravex(p);
    EXPECT_GT(
        base::ProfileFile(folder / store::kMainSettingsFileName).readInteger("PageSizeWindow", "Width", -1),
        0);
}

TEST(PaperWine, AdditionalMacrosOkThenSettingsCancelStillStoresThePaperMacro) {
    fs::path folder = mainwin::wine::programFolder("AddSetting");
    Process p;
    start(p, folder / "Dravex.exe", {}, folder);
    ASSERT_TRUE(drive::waitWindow(kMain, kTimeoutMs));
    ASSERT_TRUE(openSettings());
    drive::click(control(kSetting, IDC_CommandEditBitBtn));
    drive::click(drive::findControl(drive::findWindow(kSetting), "さらに詳細"));
    HWND form = drive::waitWindow(kAddSettingCaption, kTimeoutMs);
    ASSERT_TRUE(form);
    EXPECT_EQ(drive::textOf(GetDlgItem(form, IDC_PloterMemo)),
              "-plot\r\ny\r\n#ENTER\r\n#PRINTDEVICE\r\n#GETPAGESIZE\r\n#ESC")
        << "the shipped paper acquisition macro";
    setText(GetDlgItem(form, IDC_PloterMemo), "-plot\r\ny\r\nModel\r\n#PRINTDEVICE\r\n#GETPAGESIZE\r\n#ESC");
    drive::click(drive::findControl(form, "OK"));
    ASSERT_TRUE(drive::waitGone(kAddSettingCaption, kTimeoutMs));
    drive::click(drive::findControl(drive::findWindow(kSetting), "ｷｬﾝｾﾙ"));
    ASSERT_TRUE(drive::waitGone(kSetting, kTimeoutMs));

    base::ProfileFile ini(folder / store::kMainSettingsFileName);
    EXPECT_EQ(ini.readInteger("PageSize", "MACRO_LINES", -1), 6);
    EXPECT_EQ(ini.readString("PageSize", "MACRO2", ""), "Model");
    closeDravex(p);
}

}  // namespace
}  // namespace settings::test
