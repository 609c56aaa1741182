// One batch plot run of a Ploter: start, the drawing loop with its sheets and macro keywords, and
// the end.  Internal to the plot engine; Ploter::RunBatch is the way in.
#pragma once

#include "plot/ploter.h"

#include <memory>
#include <string>

namespace plot {

class PlotRun {
public:
    PlotRun(Ploter& ploter, const PlotRunOptions& options);
    ~PlotRun();
    void execute();

private:
    enum class Kind { Model, CurrentLayout, AllLayouts };
    // The stop flag was found cleared after a macro line or in a wait: the run heads for its end.
    struct StopNow {};

    // A: start
    bool startAcad();
    // B: the drawings; true when the loop ended by itself
    bool drawings();
    void leaveCurrentDrawing(bool first);
    void waitSaved();
    void plotDrawing();
    void readLayoutList();
    void sheet(const std::string& layoutName);
    void sendMacro();
    void waitForCompanion();
    // C: end
    void finish(bool endedByItself);

    // the keywords
    void expand(const std::string& line);
    void filePlot();
    void layoutScope();
    void layoutScale();
    std::string offsets() const;
    [[noreturn]] void abandon(const std::string& message);

    void send(const std::string& text);
    void pause();
    void message(const std::string& text);
    // Call inside a catch block.
    void reportError();
    bool stopFlag() const;
    bool acadGone();
    [[noreturn]] void stopped();
    const PlotProfile& profile() const { return p_.profile_; }
    bool noDevice() const { return profile().printDevice == kNone; }
    bool pdf() const;

    Ploter& p_;
    const PlotRunOptions& o_;
    std::unique_ptr<PlottingWindow> window_;
    bool companionMissing_ = false;
    bool companionGoneShown_ = false;
    bool acadGone_ = false;
    // an unexpected error ended the drawing loop (it has been shown)
    bool aborted_ = false;

    // the drawing and sheet at hand
    std::string drawing_;
    std::string fileName_;
    Kind kind_ = Kind::Model;
    acad::Macro macro_;
    std::string scaleAnswer_;
    std::string layoutName_;
    std::string outputBase_;
    bool posted_ = false;
    bool layoutArea_ = false;
    std::string dynMode_;
};

}  // namespace plot
