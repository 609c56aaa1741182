// UTF-8 inside, UTF-16 at the W calls of the Windows API: the window code's names for base's helpers.
#pragma once

#include "base/wide.h"

namespace desk {

using base::fromWide;
using base::toWide;

}  // namespace desk
