// What a plot run did not plot.  One entry per drawing or sheet that did not come out, with the
// reason in the words of the run's messages, and the counts of drawings and sheets; the main window
// shows them in the result window after a run that did not plot everything.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace plot {

struct MissedSheet {
    std::string drawing;  // full path
    std::string layout;   // the layout of an all-layouts plot; empty for a model or current-layout plot,
                          // and for a drawing whose sheets were never known (not opened, not reached)
    std::string reason;

    bool operator==(const MissedSheet&) const = default;
};

// A sheet that came out with an answer the run decided itself, left alone (a missing font, a scale
// question): what was decided.
struct NotedSheet {
    std::string drawing;  // full path
    std::string layout;   // as MissedSheet
    std::string note;

    bool operator==(const NotedSheet&) const = default;
};

struct RunResult {
    int drawings = 0;         // in the drawing list
    int drawingsPlotted = 0;  // every sheet of the drawing came out
    int sheetsPlotted = 0;
    // In the order the run met them.
    std::vector<MissedSheet> missed;
    // Plotted, and counted above, with a note.
    std::vector<NotedSheet> noted;
    // The run's closing message ("   印刷が終わりました      " ...).
    std::string closing;
    // The closing message was not shown as a message box: the result window shows it instead.
    bool closingLeftToResults = false;
    // The run's record (every sheet as it ended), and why it could not be written, if it could not.
    std::filesystem::path record;
    std::string recordError;

    bool complete() const { return missed.empty(); }
    // Everything came out without a note: nothing for the result window to show.
    bool clean() const { return missed.empty() && noted.empty(); }
    // The sheets the run came to know, and one for each drawing whose sheets it never knew.
    int sheets() const { return sheetsPlotted + static_cast<int>(missed.size()); }
};

}  // namespace plot
