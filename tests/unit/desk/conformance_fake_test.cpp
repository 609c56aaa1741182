#include "conformance.h"
#include "fake_peer.h"

namespace desktest {
INSTANTIATE_TYPED_TEST_SUITE_P(Fake, DesktopConformance, FakePeer);
}  // namespace desktest
