#include "base/utf8.h"

#include <gtest/gtest.h>

namespace {

constexpr auto npos = std::string_view::npos;

TEST(Utf8, CountsAndCutsCodePoints) {
    EXPECT_EQ(base::charCount(""), 0u);
    EXPECT_EQ(base::charCount("abc"), 3u);
    EXPECT_EQ(base::charCount("図面ｱ😀x"), 5u);
    EXPECT_EQ(base::charCount("a\xFF" "b"), 3u);  // an invalid byte counts as one character

    EXPECT_EQ(base::leftChars("ABCDEFGHIJ", 7), "ABCDEFG");
    EXPECT_EQ(base::leftChars("印刷デバイスの設定", 7), "印刷デバイスの");
    EXPECT_EQ(base::leftChars("表ソ", 7), "表ソ");
    EXPECT_EQ(base::substrChars("図面ｱ😀x", 2, 2), "ｱ😀");
    EXPECT_EQ(base::substrChars("図面ｱ😀x", 3), "😀x");
    EXPECT_EQ(base::substrChars("図面", 5, 1), "");
}

TEST(Utf8, FindsOnlyWholeCharacters) {
    // "ア" is E3 82 A2 and "あ" is E3 81 82: the byte 82 alone, or a tail of a character, must not match.
    const std::string s = "あア";
    EXPECT_EQ(base::findText(s, "\x82"), npos);
    EXPECT_EQ(base::findText(s, "\x82\xA2"), npos);
    EXPECT_FALSE(base::containsText(s, "\x81\x82"));
    EXPECT_TRUE(base::containsText(s, "ア"));
    EXPECT_EQ(base::findText("ｺﾏﾝﾄﾞ: コマンド", "コマンド"), 17u);
    EXPECT_EQ(base::findText("abcabc", "bc", 2), 4u);
    EXPECT_EQ(base::findText("abc", "", 1), 1u);
    EXPECT_TRUE(base::startsWith("図面.dwg", "図面"));
    EXPECT_FALSE(base::startsWith("図面", "\xE5"));  // first byte of 図 only
    EXPECT_TRUE(base::endsWith("図面.dwg", ".dwg"));
    EXPECT_FALSE(base::endsWith("ア", "\xA2"));
}

TEST(Utf8, FoldsAsciiFullWidthGreekAndCyrillicOnly) {
    EXPECT_EQ(base::foldCase("AbC ＡＢＺａ ΑΩ АЯЁ ｱア"), "abc ａｂｚａ αω аяё ｱア");
    const struct {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"base", "BASE", true},
        {"ＤＷＧ", "ｄｗｇ", true},
        {"DWG", "ＤＷＧ", false},  // half-width and full-width stay different letters
        {"ア", "ｱ", false},
        {"あ", "ア", false},
        {"HP DesignJet.pc3", "hp designjet.PC3", true},
        {"A4", "A4 ", false},
        {"", "", true},
    };
    for (const auto& c : cases) EXPECT_EQ(base::equalsNoCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_FALSE(base::equalsNoCase("\xFF", "\xFE"));  // undecodable bytes are not all alike
    EXPECT_LT(base::compareNoCase("a", "B"), 0);
    EXPECT_GT(base::compareNoCase("b", "A"), 0);
    EXPECT_LT(base::compareNoCase("ab", "AB1"), 0);
}

TEST(Utf8, LowersAsciiLettersOnly) {
    // Full-width, Greek and undecodable bytes pass unchanged, unlike foldCase.
    EXPECT_EQ(base::asciiLower("AbZ@[ ＦＩＴ Ω \xC0\xFF"), "abz@[ ＦＩＴ Ω \xC0\xFF");
}

TEST(Utf8, FindsWithoutRegardToCase) {
    EXPECT_EQ(base::findNoCase("Plot ＬＩＭＭＩＮ", "ｌｉｍｍｉｎ"), 5u);
    EXPECT_EQ(base::findNoCase("xABCabc", "abc", 2), 4u);
    EXPECT_EQ(base::findNoCase("あア", "\x82\xA2"), npos);
    EXPECT_TRUE(base::containsNoCase("Old.INI.bak", ".ini"));
    EXPECT_TRUE(base::startsWithNoCase("MACRO1-3", "macro1-"));
    EXPECT_FALSE(base::startsWithNoCase("MAC", "macro"));
}

TEST(Utf8, TrimsBlanksAndControlCharacters) {
    EXPECT_EQ(base::trim(" \t\r\n A4 用紙\x01\x7F "), "A4 用紙");
    EXPECT_EQ(base::trim("　全角　"), "　全角　");  // the full-width blank is text
    EXPECT_EQ(base::trimLeft("  a "), "a ");
    EXPECT_EQ(base::trimRight("  a "), "  a");
    EXPECT_EQ(base::trim(" \x1B "), "");
}

TEST(Utf8, DecodesAndRejectsMalformedSequences) {
    EXPECT_TRUE(base::isValidUtf8("図面😀"));
    EXPECT_FALSE(base::isValidUtf8("\xC0\xAF"));          // overlong "/"
    EXPECT_FALSE(base::isValidUtf8("\xED\xA0\x80"));      // surrogate
    EXPECT_FALSE(base::isValidUtf8("\xF4\x90\x80\x80"));  // above U+10FFFF
    EXPECT_FALSE(base::isValidUtf8("\x94\x5C\x97\xCD"));  // CP932
    EXPECT_FALSE(base::isValidUtf8("\xE3\x81"));          // cut short
    std::size_t pos = 0;
    EXPECT_EQ(base::decodeUtf8("\xE5\x9B\xB3", pos), U'図');
    EXPECT_EQ(pos, 3u);
}

}  // namespace
