#include "base/lines.h"

#include <gtest/gtest.h>

namespace {

TEST(Lines, SplitAtEveryKindOfLineBreakWithNoLineAfterTheLastBreak) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(base::splitLines(""), Lines{});
    EXPECT_EQ(base::splitLines("a\r\n\r\nb\r\n"), (Lines{"a", "", "b"}));
    EXPECT_EQ(base::splitLines("a\nb\rc"), (Lines{"a", "b", "c"}));
    EXPECT_EQ(base::splitLines("a\r\nb\nc\r\n"), (Lines{"a", "b", "c"}));
    EXPECT_EQ(base::splitLines("a\n\r"), (Lines{"a", ""}));
}

}  // namespace
