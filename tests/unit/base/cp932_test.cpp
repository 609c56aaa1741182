#include "base/cp932.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string bytes(std::initializer_list<int> b) {
    std::string s;
    for (int c : b) s += static_cast<char>(c);
    return s;
}

const std::string kReplacement = "\xEF\xBF\xBD";

TEST(Cp932, RoundTripsSecondByte5C) {
    const std::string utf8 = "表ソ能ｺﾏﾝﾄﾞ";
    const std::string sjis = base::toCp932(utf8);
    EXPECT_EQ(sjis.substr(0, 2), std::string("\x95\x5C", 2));
    EXPECT_EQ(base::fromCp932(sjis), utf8);
}

struct CodecCase {
    const char* utf8;
    std::string cp932;
};

// Both directions for characters whose bytes are easy to get wrong.
TEST(Cp932, KnownCharactersBothWays) {
    const CodecCase cases[] = {
        {"A\\~", bytes({0x41, 0x5C, 0x7E})},             // ASCII stays ASCII, 0x5C is a backslash
        {"ｱｲｳｰﾞﾟ｡", bytes({0xB1, 0xB2, 0xB3, 0xB0, 0xDE, 0xDF, 0xA1})},  // half-width katakana
        {"表", bytes({0x95, 0x5C})},
        {"ソ", bytes({0x83, 0x5C})},
        {"能", bytes({0x94, 0x5C})},
        {"ー", bytes({0x81, 0x5B})},
        {"｜", bytes({0x81, 0x62})},
        {"～", bytes({0x81, 0x60})},
        {"①Ⅰ", bytes({0x87, 0x40, 0x87, 0x54})},       // NEC special characters
        {"髙﨑", bytes({0xFB, 0xFC, 0xFA, 0xB1})},        // IBM extensions
        {"印刷デバイス", bytes({0x88, 0xF3, 0x8D, 0xFC, 0x83, 0x66, 0x83, 0x6F, 0x83, 0x43, 0x83, 0x58})},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base::toCp932(c.utf8), c.cp932) << c.utf8;
        EXPECT_EQ(base::fromCp932(c.cp932), c.utf8) << c.utf8;
    }
}

TEST(Cp932, InvalidBytesCostOneReplacementEach) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {bytes({0x80}), kReplacement},
        {bytes({0xA0, 0xFD, 0xFE, 0xFF}), kReplacement + kReplacement + kReplacement + kReplacement},
        {bytes({0x41, 0x81}), "A" + kReplacement},                  // lead byte at the end
        {bytes({0x81, 0x20, 0x42}), kReplacement + " B"},           // lead byte without a second byte
        {bytes({0x81, 0x7F}), kReplacement + "\x7F"},               // 0x7F is never a second byte
        {bytes({0x85, 0x40, 0x41}), kReplacement + "A"},            // unassigned code: one replacement
        {bytes({0x95, 0x5C, 0xFF, 0x83, 0x5C}), "表" + kReplacement + "ソ"},
        {bytes({0xF0, 0x40}), "\xEE\x80\x80"},                      // user-defined area: U+E000
    };
    for (const auto& c : cases) EXPECT_EQ(base::fromCp932(c.in), c.out);
}

TEST(Cp932, UnmappableCharactersBecomeQuestionMarks) {
    const CodecCase cases[] = {
        {"é€😀", "???"},
        {"a\xFF" "b", "a?b"},          // invalid UTF-8 byte
        {"\xE8\xA1", "??"},            // truncated sequence
        {"¥‾", "??"},                  // never a backslash or tilde from a non-ASCII character
        {"〜−‖", bytes({0x81, 0x60, 0x81, 0x7C, 0x81, 0x61})},  // JIS forms take the CP932 places
        {"\xEF\xBF\xBD", "?"},
    };
    for (const auto& c : cases) EXPECT_EQ(base::toCp932(c.utf8), c.cp932) << c.utf8;
}

TEST(Cp932, EmbeddedZeroAndLongTextSurvive) {
    std::string text("a\0b", 3);
    for (int i = 0; i < 2000; ++i) text += "表ｱ";
    EXPECT_EQ(base::fromCp932(base::toCp932(text)), text);
    EXPECT_EQ(base::toCp932(text).size(), 3u + 2000u * 3u);
}

}  // namespace
