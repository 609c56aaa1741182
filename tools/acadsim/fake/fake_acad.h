// acadsim inside FakeDesktop: the engine shown as simulated windows (see shell_layout.h), so that
// native tests of AutoCAD control and plot runs talk to the very same AutoCAD behaviour that
// acadsim.exe shows under Wine, on the desk's virtual clock.
//
//   desk::FakeDesktop desk;
//   acadsim::FakeAcad acad(desk, folder);                 // acadsim is already running
//   ... or ...
//   acadsim::FakeAcadLauncher launcher(desk, folder);     // Dravex may start it:
//   desk.startProcess(launcher.programPath(), false);     //   CreateProcess of the program, or
//   desk.shellOpen(owner, folder + "/Drawing1.dwg", "open");  // the shell opening a drawing
//   launcher.last()->engine().plots() ...
//
// What reaches the windows:
//  - WM_COPYDATA with dwData 1 to the main window is engine input (CP932 bytes); the answer is 1.
//  - WM_COMMAND 32781 to the text window puts Engine::historyText() on the desk's clipboard.
//  - Dialog buttons react to BM_CLICK and to WM_LBUTTONDOWN + WM_LBUTTONUP.  A press of a Save
//    dialog button first hands the file-name field's text (pasted or set) to the engine.  A modal
//    dialog (the DialogOnOpen fault) disables the main window while it is shown.
// Time: the engine's delays (start-up, open, save, plot) run on the desk's clock; the adapter
// schedules Engine::tick() for Engine::nextEventMs().  Windows change at once when the engine does.
// Faults: no windows (the process runs windowless), no history box (the pane holds the command
// line only), hung main window (the main window, pane and edits are hung: windowTextTimeout()
// fails, posted messages wait, and WM_COPYDATA is dropped since a real send would never return;
// their texts stay as they were), exit in the Nth command (the windows vanish and the process ends),
// hang at the Nth command (the command is carried out, then all of acadsim's windows are hung as
// for the hung main window, for the fault's time or for good), exit on opening a drawing (as exit
// in the Nth command, when the open would finish), hang on opening a drawing (all windows hung for
// good when the open would finish, the command line left empty as AutoCAD shows it while busy).
// type() carries out the hangs as WM_COPYDATA does.
//
// The FakeDesktop must outlive the FakeAcad and FakeAcadLauncher objects.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "acadsim/engine/engine.h"
#include "desk/fake/fake_desktop.h"

namespace acadsim {

// Process id of an acadsim set up as already running, unless the test picks another.
inline constexpr std::uint32_t kFakeAcadProcess = 0xACAD;

class FakeAcad {
public:
    // acadsim running from `folder` (its program folder: Drawing1.dwg, acadsim.ini, journals):
    // the engine starts now, and its windows appear at once or after the start-up delay of the
    // settings.  settings: nullopt reads folder/acadsim.ini as acadsim.exe does.  drawing: the
    // drawing it was started with (none: folder/Drawing1.dwg, an empty drawing when missing).
    FakeAcad(desk::FakeDesktop& desk, std::filesystem::path folder,
             std::optional<Settings> settings = std::nullopt,
             std::optional<std::filesystem::path> drawing = std::nullopt,
             std::uint32_t processId = kFakeAcadProcess);
    // Removes the windows that are left.
    ~FakeAcad();
    FakeAcad(const FakeAcad&) = delete;
    FakeAcad& operator=(const FakeAcad&) = delete;

    Engine& engine() { return *engine_; }
    const Engine& engine() const { return *engine_; }
    std::uint32_t processId() const { return processId_; }
    const std::filesystem::path& folder() const { return folder_; }
    // Until the program ends (quit, a fault) or is killed.
    bool running() const { return !gone_ && !engine_->ended(); }

    // Windows; null while they do not exist.
    desk::Hwnd mainWindow() const { return main_; }
    desk::Hwnd commandPane() const { return pane_; }
    desk::Hwnd commandLine() const { return commandLine_; }
    desk::Hwnd historyBox() const { return historyBox_; }
    desk::Hwnd textWindow() const { return textWindow_; }
    // The window of the open engine dialog of this kind (the newest), null when none is open.
    desk::Hwnd dialogWindow(DialogKind kind) const;
    // The file-name "Edit" of the open Save dialog, null when none is open.
    desk::Hwnd saveDialogField() const;

    // Types UTF-8 text into the command line as Dravex does (CP932, as one WM_COPYDATA), straight
    // into the engine: nothing appears in the desk's message log.
    void type(const std::string& utf8);
    // The process ends at once, as if killed: its windows vanish.
    void kill();

private:
    struct ShownDialog {
        int id = 0;
        DialogKind kind = DialogKind::QuitQuestion;
        desk::Hwnd window = desk::kNullWindow;
        desk::Hwnd field = desk::kNullWindow;
    };

    void sync();
    void createWindows();
    void updateWindows();
    void syncDialogs();
    void showDialog(const Dialog& d);
    void press(int dialogId, const std::string& caption);
    std::intptr_t copyData(const desk::CopyData& data);
    void scheduleTick();
    void cancelTick();
    void forgetWindows();
    void windowDestroyed();
    // A hang fault that has fallen due: `ms` milliseconds (0: for good).
    void hangAfterCommand(int ms);
    void setWindowsHung(bool hung);
    bool hung() const { return hung_; }

    desk::FakeDesktop& desk_;
    std::filesystem::path folder_;
    std::uint32_t processId_;
    std::unique_ptr<Engine> engine_;
    bool gone_ = false;     // the process has ended and its windows are gone
    bool closing_ = false;  // we are removing the windows ourselves
    bool hung_ = false;     // the main window does not answer (from the start, or by the hang fault)
    std::uint64_t shownChanges_ = 0;

    desk::Hwnd main_ = desk::kNullWindow;
    desk::Hwnd pane_ = desk::kNullWindow;
    desk::Hwnd commandLine_ = desk::kNullWindow;
    desk::Hwnd historyBox_ = desk::kNullWindow;
    desk::Hwnd textWindow_ = desk::kNullWindow;
    desk::Hwnd textHistory_ = desk::kNullWindow;
    std::vector<ShownDialog> dialogs_;

    std::optional<desk::FakeDesktop::TaskId> tick_;
    std::optional<desk::FakeDesktop::TaskId> unhang_;
    std::int64_t tickAt_ = 0;
};

// Lets Dravex start acadsim in a FakeDesktop: installs itself as the desk's start-process and
// shell-open handler (replacing any other) until it is destroyed.
//  - CreateProcess of programPath() (compared without regard to letter case, quoted or not, with
//    or without arguments) starts acadsim; an argument ending in ".dwg" or ".dxf" is the drawing
//    it opens.  Other command lines fail to start.
//  - With the .dwg association on (the default), the shell's "open" of an existing .dwg file
//    starts acadsim with that drawing; a missing file or another verb is refused.
// Each start runs with settings() as they are at that moment (nullopt: folder/acadsim.ini).
class FakeAcadLauncher {
public:
    FakeAcadLauncher(desk::FakeDesktop& desk, std::filesystem::path folder,
                     std::optional<Settings> settings = std::nullopt);
    // Removes the handlers and the windows of the acadsims it started.
    ~FakeAcadLauncher();
    FakeAcadLauncher(const FakeAcadLauncher&) = delete;
    FakeAcadLauncher& operator=(const FakeAcadLauncher&) = delete;

    // Default: folder/acadsim.exe as UTF-8 text.
    const std::string& programPath() const { return programPath_; }
    void setProgramPath(std::string path) { programPath_ = std::move(path); }
    void setDwgAssociation(bool on) { dwgAssociation_ = on; }
    std::optional<Settings>& settings() { return settings_; }

    // Every acadsim started so far, oldest first (ended ones too); last() is null before the first.
    const std::vector<std::unique_ptr<FakeAcad>>& started() const { return started_; }
    FakeAcad* last() const { return started_.empty() ? nullptr : started_.back().get(); }

private:
    bool startProcess(const std::string& commandLine, std::uint32_t processId);
    bool shellOpen(const std::string& file, const std::string& verb);

    desk::FakeDesktop& desk_;
    std::filesystem::path folder_;
    std::optional<Settings> settings_;
    std::string programPath_;
    bool dwgAssociation_ = true;
    std::uint32_t nextShellProcess_ = 0x5000;
    std::vector<std::unique_ptr<FakeAcad>> started_;
};

// The drawing named in the arguments of an acadsim command line: the first argument ending in
// ".dwg" or ".dxf" (quotes removed, blanks inside quotes kept); empty when there is none.
std::string drawingArgument(const std::string& arguments);

}  // namespace acadsim
