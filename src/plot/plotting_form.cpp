#include "plot/plotting_form.h"

#include "base/profile.h"
#include "plot/texts.h"

namespace plot {

WindowBounds readWindowBounds(const std::filesystem::path& settingsFile, std::string_view section,
                              const WindowBounds& current) {
    base::ProfileDocument doc = base::ProfileFile(settingsFile).load();
    return {doc.readInteger(section, "Top", current.top), doc.readInteger(section, "Left", current.left),
            doc.readInteger(section, "Width", current.width), doc.readInteger(section, "Height", current.height)};
}

void writeWindowBounds(const std::filesystem::path& settingsFile, std::string_view section,
                       const WindowBounds& bounds) {
    base::ProfileFile(settingsFile).update([&](base::ProfileDocument& doc) {
        doc.writeInteger(section, "Top", bounds.top);
        doc.writeInteger(section, "Left", bounds.left);
        doc.writeInteger(section, "Width", bounds.width);
        doc.writeInteger(section, "Height", bounds.height);
    });
}

WindowBounds PlottingFormState::FormShow(const WindowBounds& current) {
    if (firstShown_) return current;
    firstShown_ = true;
    if (settingsFile_.empty()) return current;
    return readWindowBounds(settingsFile_, kPlottingWindowSection, current);
}

void PlottingFormState::FormClose(const WindowBounds& current) const {
    if (!settingsFile_.empty()) writeWindowBounds(settingsFile_, kPlottingWindowSection, current);
}

}  // namespace plot
