// Dravex.exe: the program entry.  The application title is "Dravex"; the windows are created in their
// order, the main window first (closing it ends the program), and the message loop runs until the
// main window is gone.  The window objects below live for the run; a dialog is a new window at
// every showing, and the progress windows are made anew for each run.
//
// Paths given on the command line (Windows "Send To", shortcuts) are taken as one drop once the main
// window is on screen; without arguments nothing changes.
#include "acad/win32/reacquire.h"
#include "acad/win32/run_progress_window.h"
#include "desk/win32/dispatch.h"
#include "desk/win32/wide.h"
#include "desk/win32/win32_desktop.h"
#include "desk/win32/win32_message_box.h"
#include "mainwin/texts.h"
#include "mainwin/win32/about_box.h"
#include "mainwin/win32/folder_dialogs.h"
#include "mainwin/win32/list_file_dialogs.h"
#include "mainwin/win32/main_window.h"
#include "mainwin/win32/result_window.h"
#include "plot/win32/plotting_window.h"
#include "plot/win32/scale_dialogs.h"
#include "scale/win32/scale_form.h"
#include "settings/setting_window.h"
#include "settings/win32/button_set_list.h"
#include "settings/win32/extra_macros.h"
#include "settings/win32/paper_acquisition.h"
#include "settings/win32/paper_definitions.h"
#include "settings/win32/ports.h"
#include "settings/win32/setting_window.h"
#include "ui/get_dir_dlg.h"

#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The arguments as the C runtime split them at start (by the rules of CommandLineToArgvW, which
// would load the shell before the first window).
std::vector<std::string> commandLinePaths() {
    std::vector<std::string> paths;
    for (int i = 1; __wargv && i < __argc; ++i)
        if (__wargv[i] && __wargv[i][0]) paths.push_back(desk::fromWide(__wargv[i]));
    return paths;
}

// The objects of the run beside the main window: the desktop, the dialogs and windows the main
// window opens, and the settings window's logic.  They are made before the main window and go after
// it.
struct Program {
    Program() = default;
    // The main window's services point into it.
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    desk::Win32Desktop desk;
    desk::Win32MessageBoxUi messageBoxes;
    ui::TGetDirDlg getDirDlg;
    mainwin::win32::Win32FolderDialogs folderDialogs{getDirDlg};
    mainwin::win32::Win32ListFileDialogs listFileDialogs;
    mainwin::win32::TAboutBox aboutBox;
    plot::win32::TPlotteingFormFactory plottingWindows;
    plot::win32::Win32ScaleDialogs scaleDialogs;
    acad::win32::TGetAutoCADHandleForm getAutoCADHandleForm;
    scale::win32::ScaleTableWindow scaleTable{desk, messageBoxes};

    settings::win32::TSetting settingWindow;
    settings::win32::TSettingSaveLoadDlg saveLoadDlg;
    settings::win32::Win32Printers printers;
    settings::win32::ShellRecycler recycler;
    settings::win32::Win32SettingDialogs settingDialogs{getDirDlg, saveLoadDlg, settingWindow};
    settings::win32::TPageSizeForm pageSizeForm;
    settings::win32::TAddSettingForm addSettingForm;
    settings::win32::TPlotterErrForm plotterErrForm;
    settings::win32::Win32PaperWindows paperWindows{pageSizeForm, addSettingForm, settingWindow};
    // The progress window of the scale check and the paper acquisition, made anew for each run.
    acad::win32::RunProgressWindowFactory runProgressWindows;
    mainwin::win32::TResultForm resultWindow{desk};
    std::unique_ptr<settings::SettingLogic> settingLogic;

    mainwin::win32::TMain* mainForm = nullptr;

    mainwin::win32::MainServices services();
    void showSettings();
    void makeSettingLogic();
};

// The main window's own parts of its ports (its view, tree and shell) are the TMain's.
mainwin::win32::MainServices Program::services() {
    return {.ports = {.desk = &desk,
                      .messageBoxes = &messageBoxes,
                      .folderDialogs = &folderDialogs,
                      .reacquire = &getAutoCADHandleForm,
                      .scaleDialogs = &scaleDialogs,
                      .plottingWindows = &plottingWindows,
                      .scaleTable = &scaleTable,
                      .runProgress = &runProgressWindows,
                      .runResults = &resultWindow,
                      .listFileDialogs = &listFileDialogs},
            .showAbout = [this] { aboutBox.ShowModal(mainForm->window()); },
            .showSettings = [this] { showSettings(); }};
}

// The settings window's logic lives for the run; it is made at its first showing, when the main
// window's workers exist.
void Program::showSettings() {
    if (!settingLogic) makeSettingLogic();
    settingWindow.ShowModal(mainForm->window(), *settingLogic);
}

void Program::makeSettingLogic() {
    mainwin::MainLogic& m = mainForm->logic();
    settings::SettingTargets targets;
    targets.settings = &m.settings();
    for (int k = 0; k < settings::kColumns; ++k) targets.ploters[static_cast<std::size_t>(k)] = &m.ploter(k);
    targets.workers = {&m.scaleCheck(), &m.scaleSet()};
    targets.scaleCheck = &m.scaleCheck();
    targets.scaleSet = &m.scaleSet();
    targets.setPlotButton = [main = mainForm](int k, const std::string& caption, bool visible) {
        main->setPlotButton(k, caption, visible);
    };
    targets.programFolder = m.programFolder();
    targets.settingsFile = m.settingsFile();
    settings::SettingPorts ports{&settingWindow, &messageBoxes, &settingDialogs,
                                 &printers,      &recycler,     &saveLoadDlg};
    ports.desk = &desk;
    ports.reacquire = &getAutoCADHandleForm;
    ports.plotterErr = &plotterErrForm;
    ports.progress = &runProgressWindows;
    ports.paperWindows = &paperWindows;
    ports.pageSizeView = &pageSizeForm;
    ports.addSettingView = &addSettingForm;
    settingLogic = std::make_unique<settings::SettingLogic>(ports, targets);
}

// The message loop, with the keyboard navigation of the main window.
int messageLoop(HWND mainWindow) {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (IsWindow(mainWindow) && IsDialogMessageW(mainWindow, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

int run(int showCommand) {
    desk::setApplicationTitle(mainwin::kApplicationTitle);
    Program program;

    // TMain first: it is the main window.  The windows it opens are owned by it, each given its
    // owner when it is shown.
    mainwin::win32::TMain main(program.services());
    program.mainForm = &main;
    HWND mainWindow = main.window();
    if (!mainWindow) return 1;

    // Keyboard navigation of the main window also while a run processes messages.
    program.desk.setMessageFilter(
        [mainWindow](MSG& msg) { return IsWindow(mainWindow) && IsDialogMessageW(mainWindow, &msg); });

    main.Show(showCommand);
    main.CommandLineDrop(commandLinePaths());
    return messageLoop(mainWindow);
}

}  // namespace

// No COM here: ole32 is loaded on first use.  The shell's link object, the folder browser and the
// shell's open enter the UI thread's apartment themselves; the Excel transfer has its own thread.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) { return run(showCommand); }
