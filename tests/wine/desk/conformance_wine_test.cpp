#include "conformance.h"
#include "wine_peer.h"

namespace desktest {
INSTANTIATE_TYPED_TEST_SUITE_P(Wine, DesktopConformance, WinePeer);
}  // namespace desktest
