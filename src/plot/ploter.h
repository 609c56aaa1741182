// Ploter: one plot button.  It holds the button's profile (device, style, paper, orientation,
// offsets, file output, pause per sheet, model and layout macros), attaches to AutoCAD like every
// worker, and runs the batch plot over the drawing list.
//
//   plot::Ploter p(desk, boxes, {&dialogs, &windows, &companion}, mainSettingsFile, "Ploter1Fleld");
//   p.LoadProfile("Base");               // BottonSets\Base.ini of the program folder
//   ... FindOrStartAcad / AttachAcad ...
//   p.RunBatch(options);                 // messages tell the user the outcome
//
// A run (plot_run.h) shows the progress window, plots every drawing, and ends with AutoCAD's dialog
// settings restored, whether it finished, was stopped with the progress window's stop button, or lost
// AutoCAD.  Errors in its inputs (a paper size that is not a number, layout adjust 0, DIMSCALE
// magnification 0) throw base::Error before anything is sent to AutoCAD, as does a second run
// started while one runs.
#pragma once

#include "acad/acad_macro.h"
#include "companions/companion_port.h"
#include "plot/ports.h"
#include "plot/profile.h"
#include "plot/run_options.h"
#include "plot/run_result.h"
#include "plot/scale_decisions.h"

#include <filesystem>
#include <string>
#include <vector>

namespace plot {

// The windows and the companion a run talks to.  All must outlive the Ploter.
struct PlotPorts {
    ScaleDialogsUi* scaleDialogs = nullptr;
    PlottingWindowFactory* plottingWindows = nullptr;
    // PDF/DWF output; null: the run hands nothing over.
    companions::CompanionPort* companion = nullptr;
    // The main window: KvSaveOK4 gets its handle and sends its replies there.
    desk::Hwnd mainWindow = desk::kNullWindow;
};

// What a run leaves behind, for callers that want to know (tests).
struct RunState {
    ScaleState scales;
    std::string temporaryDrawing;         // where each drawing is left before the next opens
    std::vector<std::string> layoutList;  // the layouts of the last drawing plotted with all layouts
    RunResult result;                     // what came out and what did not
};

class Ploter : public acad::AcadMacroTwo {
public:
    // settingsFile: the main settings file (the progress window keeps its position there);
    // section: "Ploter1Fleld" .. "Ploter4Fleld", the button's section in every button set (both
    // read back with settingsFile() and section()).
    Ploter(desk::Desktop& desk, desk::MessageBoxUi& messageBoxes, PlotPorts ports,
           std::filesystem::path settingsFile, std::string section);
    ~Ploter() override;

    // --- profile ---------------------------------------------------------------------------------
    // Replaces every profile field and both macros from the button set (program folder +
    // "BottonSets\" + name + ".ini").
    void LoadProfile(const std::string& buttonSet);
    // Writes every field and both macros to the button set in one write; throws base::Error
    // "<file> に書き込めません".
    void SaveProfile(const std::string& buttonSet);

    const PlotProfile& Profile() const { return profile_; }
    void SetProfile(const PlotProfile& profile) { profile_ = profile; }

    const std::string& UserName() const { return profile_.userName; }
    void SetUserName(const std::string& v) { profile_.userName = v; }
    bool Available() const { return profile_.available; }
    void SetAvailable(bool v) { profile_.available = v; }
    const std::string& PrintDevice() const { return profile_.printDevice; }
    void SetPrintDevice(const std::string& v) { profile_.printDevice = v; }
    const std::string& PaperName() const { return profile_.paperName; }
    void SetPaperName(const std::string& v) { profile_.paperName = v; }
    const std::string& PrintStyle() const { return profile_.printStyle; }
    void SetPrintStyle(const std::string& v) { profile_.printStyle = v; }
    const std::string& PaperSize() const { return profile_.paperSize; }
    void SetPaperSize(const std::string& v) { profile_.paperSize = v; }
    bool PageStop() const { return profile_.pageStop; }
    void SetPageStop(bool v) { profile_.pageStop = v; }
    bool FilePlot() const { return profile_.filePlot; }
    void SetFilePlot(bool v) { profile_.filePlot = v; }
    int PaperDirection() const { return profile_.paperDirection; }
    void SetPaperDirection(int v) { profile_.paperDirection = v; }
    const std::string& OffsetX() const { return profile_.offsetX; }
    void SetOffsetX(const std::string& v) { profile_.offsetX = v; }
    const std::string& OffsetY() const { return profile_.offsetY; }
    void SetOffsetY(const std::string& v) { profile_.offsetY = v; }
    bool CenterPrint() const { return profile_.centerPrint; }
    void SetCenterPrint(bool v) { profile_.centerPrint = v; }
    bool PdfPrint() const { return profile_.pdfPrint; }
    void SetPdfPrint(bool v) { profile_.pdfPrint = v; }

    const PlotPorts& Ports() const { return ports_; }

    // --- the run ---------------------------------------------------------------------------------
    // The run's final state.
    RunState RunBatch(const PlotRunOptions& options);
    // True while a run of any Ploter lasts.
    static bool RunInProgress();

    // The run works through these besides the public operations of the worker.
    using KvControl::desk;
    using KvControl::messageBoxes;
    using KvControl::pause;

private:
    PlotPorts ports_;
    PlotProfile profile_;
};

}  // namespace plot
