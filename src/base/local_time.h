// The wall-clock time of this computer, in its own time zone, as people read it.
#pragma once

#include <compare>

namespace base {

struct LocalTime {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    auto operator<=>(const LocalTime&) const = default;
};

LocalTime localNow();

}  // namespace base
