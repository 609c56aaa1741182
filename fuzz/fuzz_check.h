// The fuzz targets' property check: a property that does not hold ends the run as a finding.
#pragma once

#include <cstdlib>

inline void check(bool ok) {
    if (!ok) std::abort();
}
