#include "base/cp932.h"

#include <gtest/gtest.h>

TEST(Cp932, RoundTripsSecondByte5C) {
    const std::string utf8 = "表ソ能ｺﾏﾝﾄﾞ";
    const std::string sjis = base::toCp932(utf8);
    EXPECT_EQ(sjis.substr(0, 2), std::string("\x95\x5C", 2));
    EXPECT_EQ(base::fromCp932(sjis), utf8);
}
