// Ploter: the button profile.
#include "plot/ploter.h"

#include "store/buttonsets.h"

namespace plot {

Ploter::Ploter(desk::Desktop& desk, desk::MessageBoxUi& messageBoxes, PlotPorts ports,
               std::filesystem::path settingsFile, std::string section)
    : AcadMacroTwo(desk, messageBoxes, std::move(settingsFile), std::move(section)), ports_(ports) {}

Ploter::~Ploter() = default;

void Ploter::LoadProfile(const std::string& buttonSet) {
    base::ProfileDocument doc =
        base::ProfileFile(store::buttonSetPath(desk().programFolder(), buttonSet)).load();
    profile_ = loadPlotProfile(doc, section());
    ModelMacro() = acad::loadMacro(doc, section(), acad::kModelMacroCountKey, acad::kModelMacroLinePrefix);
    LayoutMacro() = acad::loadMacro(doc, section(), acad::kLayoutMacroCountKey, acad::kLayoutMacroLinePrefix);
}

void Ploter::SaveProfile(const std::string& buttonSet) {
    base::ProfileFile(store::buttonSetPath(desk().programFolder(), buttonSet))
        .update([&](base::ProfileDocument& doc) {
            storePlotProfile(doc, section(), profile_);
            acad::storeMacro(doc, section(), acad::kModelMacroCountKey, acad::kModelMacroLinePrefix,
                             ModelMacro());
            acad::storeMacro(doc, section(), acad::kLayoutMacroCountKey, acad::kLayoutMacroLinePrefix,
                             LayoutMacro());
        });
}

}  // namespace plot
