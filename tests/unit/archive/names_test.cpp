#include <gtest/gtest.h>

#include "archive/names.h"

namespace {

using archive::safeComponents;
using archive::splitCp932;
using Parts = std::vector<std::string>;

// "能力\表ソ.txt" in CP932: 能, 表 and ソ end in 0x5C, the byte of "\".
const std::string kSjisPath = "\x94\x5C\x97\xCD\x5C\x95\x5C\x83\x5C.txt";

TEST(ArchiveNames, Cp932SplitsOnlyAtRealSeparators) {
    struct Case {
        std::string raw;
        Parts parts;
        bool absolute;
    };
    const Case cases[] = {
        {kSjisPath, {"\x94\x5C\x97\xCD", "\x95\x5C\x83\x5C.txt"}, false},
        {"\x94\x5C\x97\xCD\xFF", {"\x94\x5C\x97\xCD"}, false},           // folder ext header
        {"\xFFsubdir\xFFsubdir2\xFF", {"subdir", "subdir2"}, true},    // leading 0xFF: absolute
        {"SUBDIR/SUBDIR2/HELLO.TXT", {"SUBDIR", "SUBDIR2", "HELLO.TXT"}, false},
        {"\\a\\\\b", {"a", "b"}, true},
        {"a\x83", {"a\x83"}, false},                                   // lone lead byte at the end
        {"\x83/x", {"\x83", "x"}, false},                              // "/" is never a trail byte
    };
    for (const auto& c : cases) {
        bool absolute = false;
        EXPECT_EQ(splitCp932(c.raw, absolute), c.parts) << c.raw;
        EXPECT_EQ(absolute, c.absolute) << c.raw;
    }
}

TEST(ArchiveNames, FolderNamesEndInARealSeparator) {
    EXPECT_TRUE(archive::endsWithSeparatorCp932("a\\b\\"));
    EXPECT_TRUE(archive::endsWithSeparatorCp932("a/b/"));
    EXPECT_FALSE(archive::endsWithSeparatorCp932("a\\\x95\x5C"));  // ends in 表
    EXPECT_FALSE(archive::endsWithSeparatorCp932("a/b"));
    EXPECT_FALSE(archive::endsWithSeparatorCp932(""));
}

TEST(ArchiveNames, UnsafeComponentsAreMadeSafe) {
    struct Case {
        Parts in;
        Parts out;
    };
    const Case cases[] = {
        {{"..", "evil.txt"}, {"evil.txt"}},
        {{"foo", "..", "..", "evil.txt"}, {"evil.txt"}},
        {{"a", "b", "..", "c.txt"}, {"a", "c.txt"}},
        {{"C:", "drive", "x.txt"}, {"drive", "x.txt"}},
        {{"x:stream.txt"}, {"x_stream.txt"}},
        {{"CON"}, {"_CON"}},
        {{"nul.txt"}, {"_nul.txt"}},
        {{"Com1.tar.gz"}, {"_Com1.tar.gz"}},
        {{"LPT9"}, {"_LPT9"}},
        {{"COM\xC2\xB9"}, {"_COM\xC2\xB9"}},
        {{"CONSOLE.txt"}, {"CONSOLE.txt"}},
        {{"dots...", "blank "}, {"dots", "blank"}},
        {{"\x1B]2;title\x07.txt"}, {"_]2;title_.txt"}},
        {{"a<b>c|d?e*f\"g"}, {"a_b_c_d_e_f_g"}},
        {{"表ソ.txt"}, {"表ソ.txt"}},
        {{".", "a", ".", "b"}, {"a", "b"}},
    };
    for (const auto& c : cases) {
        auto got = safeComponents(c.in);
        ASSERT_TRUE(got.has_value()) << c.in.back();
        EXPECT_EQ(*got, c.out) << c.in.back();
    }
    for (const Parts& nothing : {Parts{".."}, Parts{"..."}, Parts{" "}, Parts{"C:"}, Parts{}})
        EXPECT_FALSE(safeComponents(nothing).has_value());
}

TEST(ArchiveNames, DisplayNameHidesControlCharacters) {
    EXPECT_EQ(archive::displayName({"tmp", "\x1B]2;x\x07"}), "tmp\\?]2;x?");
}

}  // namespace
