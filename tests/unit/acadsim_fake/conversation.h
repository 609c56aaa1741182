// One conversation with acadsim through window messages only, written against desk::Desktop so
// that it runs natively against the FakeDesktop adapter and under Wine against acadsim.exe.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "desk/desktop.h"

namespace acadsim::test {

struct AcadHandles {
    desk::Hwnd main = desk::kNullWindow;
    desk::Hwnd pane = desk::kNullWindow;
    desk::Hwnd commandLine = desk::kNullWindow;
    desk::Hwnd historyBox = desk::kNullWindow;
    desk::Hwnd textWindow = desk::kNullWindow;
};

// Repeats a 10 ms pause (with the messages processed) until `done` holds; false after timeoutMs on
// the desk's clock.
bool waitUntil(desk::Desktop& d, const std::function<bool()>& done, int timeoutMs = 15000);

// Waits for acadsim's windows with Drawing1.dwg open, finds them by title and class and checks
// how they hang together.  Null handles (and a test failure) when they do not come.  `ours`, when
// given, tells the top-level windows of the acadsim under test from those of other programs.
AcadHandles findAcad(desk::Desktop& d, int timeoutMs = 15000, const std::function<bool(desk::Hwnd)>& ours = {});

// Types one line (UTF-8) as Dravex does: CP932, zero-terminated, WM_COPYDATA with dwData 1.
void typeLine(desk::Desktop& d, desk::Hwnd main, const std::string& line);

struct ConversationPaths {
    std::string drawing;  // the sample drawing "三つのレイアウト.dwg", typed into fileopen
    std::string pdfBase;  // typed into the Save dialog; acadsim adds ".pdf"
};

// FILEDIA 0; fileopen of the drawing; -layout ? and the history copied to the clipboard (which
// keeps it).
void openAndListLayouts(desk::Desktop& d, const AcadHandles& w, const ConversationPaths& paths);
// A detailed -plot to "DWG To PDF.pc3" with the Save dialog filled and saved; a second plot to the
// same name whose overwrite question is answered Yes (page setup saved, so the drawing changes);
// quit answered Cancel, then quit answered No.  acadsim runs with SaveDialogCombo=2: the first
// Save dialog has a plain field, the second one a field inside a combo box.
void plotTwiceAndQuit(desk::Desktop& d, const AcadHandles& w, const ConversationPaths& paths);
// Both of them.
void runConversation(desk::Desktop& d, const AcadHandles& w, const ConversationPaths& paths);

// What the conversation leaves: both plot records in the journal, and a complete PDF.
void checkPlotResults(const std::filesystem::path& plotJournal, const ConversationPaths& paths);

}  // namespace acadsim::test
