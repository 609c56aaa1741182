#include "plot/plotting_form.h"

#include "plot/texts.h"

namespace plot {

WindowBounds PlottingFormState::FormShow(const WindowBounds& current) {
    if (firstShown_) return current;
    firstShown_ = true;
    if (settingsFile_.empty()) return current;
    return base::loadWindowBounds(settingsFile_, kPlottingWindowSection, current);
}

void PlottingFormState::FormClose(const WindowBounds& current) const {
    if (!settingsFile_.empty()) base::storeWindowBounds(settingsFile_, kPlottingWindowSection, current);
}

}  // namespace plot
