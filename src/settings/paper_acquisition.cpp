// PageSizeClass: the paper acquisition run, device by device, and the reading of one device's papers.
#include "settings/paper_acquisition.h"

#include "acad/reply.h"
#include "acad/texts.h"
#include "base/cp932.h"
#include "base/lines.h"
#include "base/utf8.h"
#include "plot/profile.h"
#include "settings/texts.h"
#include "store/paperfile.h"

#include <algorithm>
#include <memory>

namespace settings {

namespace {

constexpr char kOk[] = "OK";

// A macro line after which AutoCAD showed no prompt within kMacroLineWaitMs.
struct MacroLineTimedOut {};

// A device that cannot be typed into AutoCAD's command line, or whose section in plot.ini would be
// the paper definitions' own (section names are compared as the INI layer compares them).
bool unusableDevice(const std::string& device) {
    return base::toCp932(device + acad::kEnter).size() > acad::kMaxCommandBytes ||
           base::equalsNoCase(base::trim(device), store::kPaperSizeSection);
}

}  // namespace

std::optional<std::vector<std::string>> papersFromListing(const std::vector<std::string>& listing) {
    for (std::size_t i = listing.size(); i-- > 0;) {
        if (!base::containsText(listing[i], kPaperListWord)) continue;
        std::vector<std::string> papers;
        for (std::size_t k = i + 1; k < listing.size(); ++k) papers.push_back(base::trim(listing[k]));
        return papers;
    }
    return std::nullopt;
}

std::vector<std::string> unknownKeywordLines(const acad::Macro& macro) {
    std::vector<std::string> unknown;
    for (const std::string& line : macro) {
        if (line.empty() || line[0] != '#') continue;
        if (line == kKeywordPrintDevice || line == kKeywordGetPageSize || line == acad::kKeywordEnter ||
            line == acad::kKeywordEsc)
            continue;
        unknown.push_back(line);
    }
    return unknown;
}

// What one acquisition carries from its start to its messages.
struct PageSizeClass::Run {
    acad::DialogValues dialogs;
    bool quit = false;
    std::unique_ptr<acad::RunProgress> window;
    std::vector<std::string> failed;
    Ending ending = Ending::Finished;
    std::string device;   // the device in hand
    std::string endText;  // why AutoCAD is no longer there
    bool endPromptTimedOut = false;
    bool readsPapers = true;  // the macro has "#GETPAGESIZE"
};

PageSizeClass::PageSizeClass(desk::Desktop& desk, desk::MessageBoxUi& messageBoxes,
                             std::filesystem::path settingsFile, PlotterErrUi& errForm,
                             acad::RunProgressFactory* progress)
    : AcadMacro(desk, messageBoxes, std::move(settingsFile), kPageSizeSection),
      errForm_(errForm),
      progress_(progress) {}

PageSizeClass::~PageSizeClass() = default;

std::filesystem::path PageSizeClass::plotIniPath() const {
    return store::paperFilePath(settingsFile().parent_path());
}

void PageSizeClass::GetPageSizes(const std::vector<std::string>& devices, const acad::DialogValues& dialogs,
                                 bool quit, desk::Hwnd owner) {
    Run run;
    run.readsPapers =
        std::find(MacroLines().begin(), MacroLines().end(), kKeywordGetPageSize) != MacroLines().end();
    run.dialogs = dialogs;
    run.quit = quit;
    run.window = acad::showRunProgress(
        progress_, acad::LongRun::PaperAcquisition, owner, settingsFile(),
        static_cast<int>(std::count_if(devices.begin(), devices.end(),
                                       [](const std::string& d) { return !plot::isNone(d); })));
    // Inside the device loop only AutoCAD's end and the bound of each wait end a wait; the stop
    // button is read between devices.  The window is served while AutoCAD is waited on, and names a
    // dialog of AutoCAD's own that holds a device up.
    acad::LongRunFrame frame(*this, run.window.get(),
                             {owner,
                              dialogs,
                              acad::StopReading::BetweenSteps,
                              {kPaperAcadGoneText, kPaperAcadGoneText, kMessageCaption}});
    try {
        RunStCel();
        DialogsOff(dialogs.commandWait);
        runDevices(run, devices);
    } catch (const MacroLineTimedOut&) {
        run.ending = Ending::LineTimedOut;
        if (std::find(run.failed.begin(), run.failed.end(), run.device) == run.failed.end())
            run.failed.push_back(run.device);
    } catch (const acad::WaitEnded& e) {
        run.ending = Ending::AcadGone;
        frame.waitEnded(e);
        run.endText = frame.endText();
    } catch (...) {
        run.ending = Ending::Error;
        frame.reportError();
    }
    finish(run, frame);
    tell(run, frame.owner());
}

void PageSizeClass::runDevices(Run& run, const std::vector<std::string>& devices) {
    // The macro as it stands now: the additional macros window may change it meanwhile.
    const acad::Macro macro = MacroLines();
    int n = 0;
    for (const std::string& device : devices) {
        if (plot::isNone(device)) continue;
        if (run.window && run.window->StopRequested()) {
            run.ending = Ending::Stopped;
            return;
        }
        run.device = device;
        if (run.window) run.window->Step(++n, device);
        if (unusableDevice(device)) {
            run.failed.push_back(device);
            continue;
        }
        for (const std::string& line : macro) {
            if (line == kKeywordPrintDevice) {
                SendCommand(device + acad::kEnter);
            } else if (line == kKeywordGetPageSize) {
                std::string result = GetDevicePages(device);
                if (result != kOk) run.failed.push_back(result);
            } else if (line == acad::kKeywordEnter) {
                SendCommand(acad::kEnter);
            } else if (line == acad::kKeywordEsc) {
                SendCommand(acad::kEsc);
            } else {
                acad::sendMacroLine(*this, line);
            }
            pause(run.dialogs.commandWait);
            waitForColon();
        }
    }
}

void PageSizeClass::waitForColon() {
    const std::int64_t until = desk().nowMs() + kMacroLineWaitMs;
    while (!HasColonPrompt()) {
        CheckWait();
        if (desk().nowMs() >= until) throw MacroLineTimedOut{};
    }
}

bool PageSizeClass::ConfirmMacro(const std::vector<std::string>& devices, desk::Hwnd owner) {
    if (std::all_of(devices.begin(), devices.end(), [](const std::string& d) { return plot::isNone(d); }))
        return true;
    const acad::Macro& macro = MacroLines();
    std::string text;
    if (std::find(macro.begin(), macro.end(), kKeywordGetPageSize) == macro.end())
        text += kMacroNoGetPageSizeText;
    const std::vector<std::string> unknown = unknownKeywordLines(macro);
    if (!unknown.empty()) {
        text += kMacroUnknownKeywordsText;
        for (const std::string& line : unknown) text += "\r\n    " + line;
        text += "\r\n";
    }
    if (text.empty()) return true;
    return messageBoxes().show(owner, kMessageCaption, text + kMacroGoOnQuestion, desk::Buttons::YesNo) ==
           desk::Answer::Yes;
}

std::optional<std::vector<std::string>> PageSizeClass::listingAfterQuestion() {
    // Only what appears after the question answers it: older lines are another device's listing.
    // Without a copy of the history before the question nothing tells them apart: nothing is asked.
    const std::optional<std::string> before = ReadHistory();
    if (!before) return std::nullopt;
    SendCommand(kListAnswer);
    const std::int64_t until = desk().nowMs() + kListingWaitMs;
    // The listing has its time to be printed whole before the history is first looked at: a
    // listing is taken as soon as its heading shows.
    desk().sleep(kClipboardPauseMs);
    for (;;) {
        const std::optional<std::string> now = ReadHistory();
        if (!now) return std::nullopt;
        std::vector<std::string> added = acad::historyLinesAfter(*before, *now);
        if (papersFromListing(added) || desk().nowMs() >= until) return added;
        desk().sleep(acad::kHistoryRecopyMs);
        CheckWait();
    }
}

std::string PageSizeClass::GetDevicePages(const std::string& device) {
    const std::string line = ReadCommandLine();
    for (const char* word : kDeviceRefusedWords)
        if (base::containsText(line, word)) return device;
    copied_.clear();
    papers_.clear();
    // No reading of AutoCAD's answer, no listing, or one without a paper: the device's stored list
    // is kept.
    std::optional<std::vector<std::string>> listing = listingAfterQuestion();
    if (!listing) return device;
    copied_ = std::move(*listing);
    std::optional<std::vector<std::string>> papers = papersFromListing(copied_);
    if (!papers || papers->empty()) return device;
    papers_ = std::move(*papers);
    store::writeDevicePapers(base::ProfileFile(plotIniPath()), device, papers_);
    return kOk;
}

void PageSizeClass::finish(Run& run, acad::LongRunFrame& frame) {
    if (run.ending != Ending::AcadGone) {
        // AutoCAD gets its settings back whatever ended the run; a command prompt that does not come
        // back within the bound leaves them to AutoCAD as type-ahead.
        SetKeepGoing(acad::keepGoingFor(desk(), kEndPromptWaitMs));
        try {
            if (run.ending == Ending::LineTimedOut || run.ending == Ending::Error) SendCommand(acad::kEsc);
            SaveAsTemporary(run.dialogs.commandWait, TemporaryDrawingPath());
        } catch (const acad::WaitEnded& e) {
            if (e.reason() == acad::WaitEnded::Reason::Stopped) {
                run.endPromptTimedOut = true;
            } else {
                run.ending = Ending::AcadGone;
                frame.waitEnded(e);
                run.endText = frame.endText();
            }
        } catch (...) {
            frame.reportError();
        }
        SetKeepGoing({});
    }
    if (run.ending != Ending::AcadGone) {
        try {
            frame.giveBack();
            // The command alone: AutoCAD has just saved, and the held windows stay.
            if (run.quit) SendCommand(kQuitCommand);
        } catch (...) {
            frame.reportError();
        }
    }
    frame.close();
    run.window.reset();
}

void PageSizeClass::tell(Run& run, desk::Hwnd owner) {
    auto message = [&](const std::string& text) {
        messageBoxes().show(owner, kMessageCaption, text, desk::Buttons::Ok);
    };
    if (run.ending == Ending::AcadGone) {
        message(run.endText);
        return;
    }
    if (run.endPromptTimedOut) message(kPaperEndTimeoutText);
    switch (run.ending) {
        case Ending::Stopped: message(kPaperStoppedText); break;
        case Ending::LineTimedOut: message(kPaperLineTimeoutText + run.device); break;
        case Ending::Finished:
            if (run.failed.empty() && !run.endPromptTimedOut)
                message(run.readsPapers ? kPaperFinishedText : kPaperNothingReadText);
            break;
        default: break;  // an error was shown where it happened
    }
    if (!run.failed.empty()) errForm_.ShowFailedDevices(owner, run.failed);
}

}  // namespace settings
