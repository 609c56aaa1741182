// The printer list under its bound: a listing that stalls (an unreachable print server) does not
// hold the settings window up beyond the bound, and is not started a second time.
#include <gtest/gtest.h>
#include <windows.h>

#include "settings/win32/ports.h"

#include <atomic>
#include <string>
#include <vector>

namespace settings::test {
namespace {

TEST(Win32Printers, AListingPastTheBoundGivesNothingAndTheNextCallWaitsForTheSameOne) {
    std::atomic<int> listings{0};
    win32::Win32Printers printers(300, [&] {
        ++listings;
        Sleep(1500);
        return std::vector<std::string>{"Printer A"};
    });
    ULONGLONG t0 = GetTickCount64();
    EXPECT_EQ(printers.printerNames(), std::nullopt);
    EXPECT_LT(GetTickCount64() - t0, 1000u) << "the bound, not the listing's time";
    Sleep(1500);
    EXPECT_EQ(printers.printerNames(), (std::vector<std::string>{"Printer A"}));
    EXPECT_EQ(listings, 1);
    // Windows' own list answers within the bound here.
    EXPECT_TRUE(win32::Win32Printers().printerNames().has_value());
}

}  // namespace
}  // namespace settings::test
