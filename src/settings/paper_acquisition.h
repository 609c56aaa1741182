// PageSizeClass: the paper acquisition.  AutoCAD is made to list the papers of every output device,
// one device after the other, through the user's paper acquisition macro (section "PageSize" of the
// main settings file); the list is read out of AutoCAD's text window and stored in plot.ini, one
// section per device.  Devices whose papers could not be read are shown in TPlotterErrForm.
//
//   PageSizeClass pages(desk, boxes, settingsFile, errForm, progressFactory);   // loads the macro
//   pages.SetAcadWindows(...) or acquireAcad(pages, ...);
//   pages.GetPageSizes(devices, commandWait, quit, fileDia, cmdDia, proxyNotice);
//   // destroyed: the macro is written back
//
// Waits.  After every macro line the run waits until the command line shows a colon (the next
// prompt), at the end until the command prompt shows.  Neither wait is left without an end: both
// end when AutoCAD's windows are gone, and each ends after a bound that a slow plotter never
// reaches (kMacroLineWaitMs, kEndPromptWaitMs).  A macro line that AutoCAD does not answer with a
// prompt within the bound counts its device as failed and ends the run; the dialog variables are
// still given back and the user is told.  The stop button of the progress window is read only
// between devices, where no device is half done.
#pragma once

#include "acad/acad_macro.h"
#include "acad/long_run.h"
#include "acad/run_progress.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace settings {

inline constexpr char kPageSizeSection[] = "PageSize";

// Keywords of the paper acquisition macro (besides "#ENTER" and "#ESC").
inline constexpr char kKeywordPrintDevice[] = "#PRINTDEVICE";
inline constexpr char kKeywordGetPageSize[] = "#GETPAGESIZE";

// The longest wait for a prompt after one macro line.  A plotter that answers at all lists its
// papers in seconds; a minute without a prompt means the macro and AutoCAD no longer agree.
inline constexpr int kMacroLineWaitMs = 60000;
// The longest wait for the command prompt after the temporary drawing was saved.
inline constexpr int kEndPromptWaitMs = 60000;
// Pauses around the clipboard.
inline constexpr int kClipboardPauseMs = 100;
// How long a paper listing is looked for after "?" was sent: AutoCAD lists a plotter's papers at
// once, but a busy one may print them a moment later.
inline constexpr int kListingWaitMs = 3000;

// The window TPlotterErrForm ("Dravexメッセージ"), shown modally with the failed devices.
class PlotterErrUi {
public:
    virtual ~PlotterErrUi() = default;
    virtual void ShowFailedDevices(desk::Hwnd owner, const std::vector<std::string>& devices) = 0;
};

// The paper lines of a device from the text AutoCAD printed after "?": the lines below the last one
// that holds "可能な用紙", each without blanks and control characters at both ends.  Nothing when
// no line holds it (what was printed is not a paper listing).
std::optional<std::vector<std::string>> papersFromListing(const std::vector<std::string>& listing);

// The lines of the paper acquisition macro that look like keywords ("#...") and are none; they
// would be typed into AutoCAD as they stand.
std::vector<std::string> unknownKeywordLines(const acad::Macro& macro);

class PageSizeClass : public acad::AcadMacro {
public:
    // `progress` may be null: no progress window.
    PageSizeClass(desk::Desktop& desk, desk::MessageBoxUi& messageBoxes, std::filesystem::path settingsFile,
                  PlotterErrUi& errForm, acad::RunProgressFactory* progress);
    ~PageSizeClass() override;

    // Before AutoCAD is started for `devices`: a macro that would read no papers (no "#GETPAGESIZE")
    // or type a misspelled keyword into AutoCAD is shown to the user, who may go on or not.  True:
    // go on (also when no device is asked).
    // The question is owned by `owner`.
    bool ConfirmMacro(const std::vector<std::string>& devices, desk::Hwnd owner);
    // The whole acquisition for `devices` (entries "None" are skipped), started by the window `owner`
    // (its progress window's owner, and of the messages once that is closed); it tells the user
    // itself.
    void GetPageSizes(const std::vector<std::string>& devices, const acad::DialogValues& dialogs, bool quit,
                      desk::Hwnd owner);
    // Reads one device's papers at AutoCAD's paper prompt: "OK" when they were stored, otherwise the
    // device's name (AutoCAD did not take it, or its answer held no paper listing; the device's
    // stored list then stays as it was).
    std::string GetDevicePages(const std::string& device);

    // Folder of the main settings file + "plot.ini".
    std::filesystem::path plotIniPath() const;
    // The text AutoCAD printed after the last "?".
    const std::vector<std::string>& copiedLines() const { return copied_; }
    const std::vector<std::string>& paperLines() const { return papers_; }

private:
    enum class Ending { Finished, Stopped, LineTimedOut, Error, AcadGone };
    struct Run;
    void runDevices(Run& run, const std::vector<std::string>& devices);
    void waitForColon();
    // Sends "?" and answers what AutoCAD printed after it; nothing when its history could not be
    // read (then nothing was sent).
    std::optional<std::vector<std::string>> listingAfterQuestion();
    void finish(Run& run, acad::LongRunFrame& frame);
    void tell(Run& run, desk::Hwnd owner);

    PlotterErrUi& errForm_;
    acad::RunProgressFactory* progress_;
    std::vector<std::string> copied_;
    std::vector<std::string> papers_;
};

}  // namespace settings
