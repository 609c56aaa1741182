// A stored window position checked against the screen: a window restored from the settings file must
// open where the user can see and move it, whatever screen it was stored on.
#pragma once

#include <algorithm>

namespace base {

// The work area of a screen in pixels (right and bottom exclusive).
struct ScreenArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Bounds (any record with top, left, width and height) at least minWidth x minHeight and at most the
// area, moved in from every edge of the area they cross.
template <class Bounds>
Bounds keptOnScreen(Bounds b, const ScreenArea& area, int minWidth, int minHeight) {
    const int areaWidth = std::max(0, area.right - area.left);
    const int areaHeight = std::max(0, area.bottom - area.top);
    b.width = std::min(std::max(b.width, minWidth), areaWidth);
    b.height = std::min(std::max(b.height, minHeight), areaHeight);
    b.left = std::clamp(b.left, area.left, area.right - b.width);
    b.top = std::clamp(b.top, area.top, area.bottom - b.height);
    return b;
}

}  // namespace base
