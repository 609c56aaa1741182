// AutoCAD's answers: only what the history gained after the question counts.
#include <gtest/gtest.h>

#include "acad/reply.h"

namespace acad::test {
namespace {

TEST(HistoryAfter, OnlyTheLinesAddedSinceTheQuestionAreTheAnswer) {
    struct Case {
        const char* name;
        std::string before, now, added;
    };
    const Case cases[] = {
        {"grown",
         "コマンド: LINE\r\nコマンド: ", "コマンド: LINE\r\nコマンド: \r\nコマンド: LIMMIN\r\nLIMMIN = 0,0",
         "コマンド: LIMMIN\r\nLIMMIN = 0,0"},
        {"nothing added", "a\r\nb", "a\r\nb", ""},
        {"empty before", "", "a\r\nb", "a\r\nb"},
        // Beyond its limit the history drops its oldest lines while the answer is added.
        {"oldest lines dropped", "a\r\nb\r\nc", "b\r\nc\r\nd", "d"},
        // A history of repeated lines: what was there stays old, however it repeats.
        {"repeated lines, dropped", "x\r\nx\r\nx", "x\r\nx\r\nx\r\nx", "x"},
        // A line that only ends like an old line is new.
        {"partial line is no overlap", "a\r\nbc", "c\r\nd", "c\r\nd"},
        {"history cleared", "old\r\nlines", "new", "new"},
        {"LF only", "a\nb", "a\nb\nc", "c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(historyAfter(c.before, c.now), c.added);
    }
    EXPECT_EQ(historyLinesAfter("a\r\nb", "a\r\nb\r\nc\r\nd"), (std::vector<std::string>{"c", "d"}));
}

}  // namespace
}  // namespace acad::test
