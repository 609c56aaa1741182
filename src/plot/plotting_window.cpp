#include "plot/plotting_window.h"

#include "plot/texts.h"

namespace plot {

base::WindowPosition* PlottingFormState::position() {
    if (settingsFile_.empty()) return nullptr;
    if (!positions_) positions_ = &own_.emplace();
    return &positions_->at(settingsFile_, kPlottingWindowSection);
}

WindowBounds PlottingFormState::FormShow(const WindowBounds& designed) {
    shown_ = true;
    base::WindowPosition* p = position();
    return p ? p->onShow(designed) : designed;
}

void PlottingFormState::FormClose(const WindowBounds& current) {
    if (base::WindowPosition* p = position()) p->onClose(current);
}

}  // namespace plot
