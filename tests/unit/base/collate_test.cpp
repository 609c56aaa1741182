#include "base/collate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// The order Windows gives in a Japanese locale, which a sorted combo box shows.
const std::vector<std::string> kOrdered{"_old",  "2024",   "a b", "a_b",    "ab",  "a-b",
                                        "check", "Check2", "ﾃｽﾄ", "テスト", "標準"};

TEST(Collate, SortsNamesAsTheUsersLocaleDoes) {
    std::vector<std::string> names = kOrdered;
    std::mt19937 random(7);
    for (int round = 0; round < 5; ++round) {
        std::shuffle(names.begin(), names.end(), random);
        base::sortCollated(names);
        EXPECT_EQ(names, kOrdered);
    }
}

TEST(Collate, IgnoresLetterCase) {
    EXPECT_LT(base::collate("abc", "ABD"), 0);
    EXPECT_LT(base::collate("ABC", "abd"), 0);
    EXPECT_LT(base::collate("Work", "work2"), 0);
    EXPECT_EQ(base::collate("same", "same"), 0);
    EXPECT_EQ(base::collate("Same", "same"), 0);
    EXPECT_EQ(base::collate("ＳＡＭＥ", "ｓａｍｅ"), 0);
    EXPECT_NE(base::collate("same", "ｓａｍｅ"), 0) << "width counts";
}

}  // namespace
