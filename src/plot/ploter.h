// Ploter: one plot button.  It holds the button's profile (device, style, paper, orientation,
// offsets, file output, pause per sheet, model and layout macros), attaches to AutoCAD like every
// worker, and runs the batch plot over the drawing list.
//
//   plot::Ploter p(desk, boxes, {&dialogs, &windows, &companion}, mainSettingsFile, "Ploter1Fleld");
//   p.LoadProfile("Base");               // BottonSets\Base.ini of the program folder
//   ... FindOrStartAcad / AttachAcad ...
//   p.RunBatch(options);                 // messages tell the user the outcome
//
// A run shows the progress window, plots every drawing, and ends with AutoCAD's dialog settings
// restored, whether it finished, was stopped with the progress window's stop button, or lost
// AutoCAD.  Errors in its inputs (a paper size that is not a number, layout adjust 0, DIMSCALE
// magnification 0) throw base::Error before anything is sent to AutoCAD, as does a second run
// started while one runs.
#pragma once

#include "acad/acad_macro.h"
#include "companions/companion_port.h"
#include "plot/ports.h"
#include "plot/profile.h"
#include "plot/run_options.h"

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

// A drawing that the run passes over: its remaining lines and sheets are skipped.
struct DrawingAbandoned {};

// A reply of AutoCAD that should have been a number ("LIMMIN", "LIMMAX", "DIMSCALE", the layout scale).
class UnreadableValue : public base::Error {
public:
    UnreadableValue(std::string valueName, std::string value);
    const std::string& valueName() const { return valueName_; }
    const std::string& value() const { return value_; }
    // The message naming the drawing.
    std::string messageFor(const std::string& fileName) const;

private:
    std::string valueName_;
    std::string value_;
};

class Ploter : public acad::AcadMacroTwo {
public:
    // settingsFile: the main settings file (the progress window keeps its position there);
    // section: "Ploter1Fleld" .. "Ploter4Fleld", the button's section in every button set.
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

    const std::filesystem::path& SettingsFile() const { return settingsFile_; }
    const std::string& Section() const { return section_; }

    // --- the run ---------------------------------------------------------------------------------
    void RunBatch(const PlotRunOptions& options);
    // True while a run of any Ploter lasts.
    static bool RunInProgress();

    // --- scale decisions (used by the run; public for tests) -------------------------------------
    // The plot mode answer for the current drawing: "AllLayout", "CurrentLayout", empty, "Cancel",
    // "F" or "1=" and a number text.  May ask AutoCAD and show a warning dialog owned by `owner`.
    // Throws UnreadableValue when LIMMIN, LIMMAX or DIMSCALE is not a number.
    std::string DecideModelScale(const std::string& fileName, bool modelScalePrint, int printMode,
                                 double dimMagnification, int scaleCalc, desk::Hwnd owner = desk::kNullWindow);
    // Answers the layout plot-scale prompt showing now.  Without layout paper fit (or with device
    // "None") it sends "\n" itself and answers empty; otherwise "\n" for a fitted layout or "1:" and
    // the rescaled number and "\n".  Sets or clears the layout-fitted flag.  Throws UnreadableValue
    // when the default is not a number.
    std::string LayoutScaleAnswer(bool layoutPaperFit);

    // --- run-time fields -------------------------------------------------------------------------
    const std::string& TemporaryDrawing() const { return temporaryDrawing_; }
    const std::vector<std::string>& LayoutList() const { return layoutList_; }
    double PaperDiagonalValue() const { return paperDiagonal_; }
    double LayoutFactor() const { return layoutFactor_; }
    bool ScaleWarning() const { return scaleWarning_; }
    bool SameForOtherDrawings() const { return sameForOthers_; }
    bool FitOffsetZero() const { return fitOffsetZero_; }
    bool LayoutFitted() const { return layoutFitted_; }
    int RememberedChoice() const { return rememberedChoice_; }
    // For tests of the decisions without a run: the values a run sets at its start.
    void SetRunState(double paperDiagonal, double layoutFactor, bool scaleWarning, bool fitOffsetZero);

private:
    friend class PlotRun;

    PlotPorts ports_;
    PlotProfile profile_;
    std::string temporaryDrawing_;
    std::vector<std::string> layoutList_;
    double paperDiagonal_ = 0;
    double layoutFactor_ = 0;
    bool scaleWarning_ = false;
    bool sameForOthers_ = false;
    bool fitOffsetZero_ = false;
    bool layoutFitted_ = false;
    int rememberedChoice_ = 0;
};

}  // namespace plot
