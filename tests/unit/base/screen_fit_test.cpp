// Stored window positions brought back onto the screen.
#include <gtest/gtest.h>

#include "base/screen_fit.h"
#include "base/window_position.h"

namespace base {
namespace {

TEST(KeptOnScreen, AStoredPositionOffTheScreenOrTooSmallOrTooLargeComesBackWhole) {
    const ScreenArea area{0, 0, 1280, 984};  // a taskbar below
    struct Case {
        const char* name;
        WindowBounds stored, shown;  // top, left, width, height
    };
    const Case cases[] = {
        {"inside: as stored", {100, 200, 700, 500}, {100, 200, 700, 500}},
        {"on a screen no longer there (right)", {100, 2500, 700, 500}, {100, 580, 700, 500}},
        {"above and left of the screen", {-3000, -400, 700, 500}, {0, 0, 700, 500}},
        {"crossing the bottom", {900, 10, 700, 500}, {484, 10, 700, 500}},
        {"smaller than the window can be", {10, 10, 20, 0}, {10, 10, 592, 403}},
        {"larger than the screen", {-10, -10, 3000, 2000}, {0, 0, 1280, 984}},
    };
    for (const Case& c : cases) EXPECT_EQ(keptOnScreen(c.stored, area, 592, 403), c.shown) << c.name;
    // A second screen to the left of the first: its negative coordinates are on a screen.
    EXPECT_EQ(keptOnScreen(WindowBounds{50, -1000, 700, 500}, ScreenArea{-1920, 0, 0, 1080}, 592, 403),
              (WindowBounds{50, -1000, 700, 500}));
}

}  // namespace
}  // namespace base
