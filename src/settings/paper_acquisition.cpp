// PageSizeClass: the paper acquisition run, device by device, and the reading of one device's papers.
#include "settings/paper_acquisition.h"

#include "acad/reply.h"
#include "acad/texts.h"
#include "base/cp932.h"
#include "base/lines.h"
#include "base/utf8.h"
#include "desk/guarded.h"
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
    int commandWait = 0;
    bool quit = false;
    int fileDia = 1, cmdDia = 1, proxyNotice = 1;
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

desk::Hwnd PageSizeClass::messageOwner(const Run& run) const {
    return run.window ? run.window->Handle() : messageOwner_;
}

void PageSizeClass::GetPageSizes(const std::vector<std::string>& devices, int commandWait, bool quit,
                                 int fileDia, int cmdDia, int proxyNotice) {
    Run run;
    run.readsPapers =
        std::find(MacroLines().begin(), MacroLines().end(), kKeywordGetPageSize) != MacroLines().end();
    run.commandWait = commandWait;
    run.quit = quit;
    run.fileDia = fileDia;
    run.cmdDia = cmdDia;
    run.proxyNotice = proxyNotice;
    if (progress_) {
        run.window = progress_->Create(acad::LongRun::PaperAcquisition);
        run.window->Show(settingsFile(),
                         static_cast<int>(std::count_if(devices.begin(), devices.end(),
                                                        [](const std::string& d) { return d != kNone; })));
    }
    // Inside the device loop only AutoCAD's end and the bound of each wait end a wait; the stop
    // button is read between devices.  The window is served while AutoCAD is waited on, and names a
    // dialog of AutoCAD's own that holds a device up.
    SetKeepGoing({});
    if (run.window) SetWaitWindow(run.window->waitWindow());
    try {
        RunStCel();
        DialogsOff(commandWait);
        runDevices(run, devices);
    } catch (const MacroLineTimedOut&) {
        run.ending = Ending::LineTimedOut;
        if (std::find(run.failed.begin(), run.failed.end(), run.device) == run.failed.end())
            run.failed.push_back(run.device);
    } catch (const acad::WaitEnded& e) {
        run.ending = Ending::AcadGone;
        switch (e.reason()) {
            case acad::WaitEnded::Reason::AcadGone: run.endText = kPaperAcadGoneText; break;
            default: run.endText = e.text(); break;
        }
    } catch (...) {
        run.ending = Ending::Error;
        desk::reportCurrentError(messageBoxes(), messageOwner(run), kMessageCaption);
    }
    finish(run);
    tell(run);
}

void PageSizeClass::runDevices(Run& run, const std::vector<std::string>& devices) {
    // The macro as it stands now: the additional macros window may change it meanwhile.
    const acad::Macro macro = MacroLines();
    int n = 0;
    for (const std::string& device : devices) {
        if (device == kNone) continue;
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
            pause(run.commandWait);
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

bool PageSizeClass::ConfirmMacro(const std::vector<std::string>& devices) {
    if (std::none_of(devices.begin(), devices.end(), [](const std::string& d) { return d != kNone; }))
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
    return messageBoxes().show(messageOwner_, kMessageCaption, text + kMacroGoOnQuestion,
                               desk::Buttons::YesNo) == desk::Answer::Yes;
}

std::vector<std::string> PageSizeClass::listingAfterQuestion() {
    // Only what appears after the question answers it: older lines are another device's listing.
    const std::string before = ReadHistory();
    SendCommand(kListAnswer);
    const std::int64_t until = desk().nowMs() + kListingWaitMs;
    // The listing has its time to be printed whole before the history is first looked at: a
    // listing is taken as soon as its heading shows.
    desk().sleep(kClipboardPauseMs);
    for (;;) {
        std::vector<std::string> added = acad::historyLinesAfter(before, ReadHistory());
        if (papersFromListing(added) || desk().nowMs() >= until) return added;
        desk().sleep(kClipboardPauseMs);
        CheckWait();
    }
}

std::string PageSizeClass::GetDevicePages(const std::string& device) {
    const std::string line = ReadCommandLine();
    for (const char* word : kDeviceRefusedWords)
        if (base::containsText(line, word)) return device;
    copied_.clear();
    papers_.clear();
    copied_ = listingAfterQuestion();
    // No listing, or one without a paper: the device's stored list is kept.
    std::optional<std::vector<std::string>> papers = papersFromListing(copied_);
    if (!papers || papers->empty()) return device;
    papers_ = std::move(*papers);
    store::writeDevicePapers(base::ProfileFile(plotIniPath()), device, papers_);
    return kOk;
}

void PageSizeClass::finish(Run& run) {
    if (run.ending != Ending::AcadGone) {
        // AutoCAD gets its settings back whatever ended the run; a command prompt that does not come
        // back within the bound leaves them to AutoCAD as type-ahead.
        SetKeepGoing(acad::keepGoingFor(desk(), kEndPromptWaitMs));
        try {
            if (run.ending == Ending::LineTimedOut || run.ending == Ending::Error) SendCommand(acad::kEsc);
            SaveAsTemporary(run.commandWait, TemporaryDrawingPath());
        } catch (const acad::WaitEnded& e) {
            switch (e.reason()) {
                case acad::WaitEnded::Reason::Stopped: run.endPromptTimedOut = true; break;
                case acad::WaitEnded::Reason::AcadGone:
                    run.ending = Ending::AcadGone;
                    run.endText = kPaperAcadGoneText;
                    break;
                default:
                    run.ending = Ending::AcadGone;
                    run.endText = e.text();
                    break;
            }
        } catch (...) {
            desk::reportCurrentError(messageBoxes(), messageOwner(run), kMessageCaption);
        }
        SetKeepGoing({});
    }
    if (run.ending != Ending::AcadGone) {
        try {
            RestoreDialogs(run.commandWait, run.fileDia, run.cmdDia, run.proxyNotice);
            // The command alone: AutoCAD has just saved, and the held windows stay.
            if (run.quit) SendCommand(kQuitCommand);
        } catch (...) {
            desk::reportCurrentError(messageBoxes(), messageOwner(run), kMessageCaption);
        }
    }
    SetWaitWindow({});
    if (run.window) {
        run.window->Close();
        run.window.reset();
    }
}

void PageSizeClass::tell(Run& run) {
    const desk::Hwnd owner = messageOwner(run);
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
