#include "base/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "base/error.h"

namespace {

TEST(Numbers, ShortestGeneralForm) {
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {100, "100"},
        {50.5, "50.5"},
        {0.35, "0.35"},
        {200.16, "200.16"},
        {33.33, "33.33"},
        {0.1 + 0.2, "0.3"},                  // 15 significant digits hide the binary tail
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {-12.5, "-12.5"},
        {-0.0, "0"},
        {0, "0"},
        {1456.366025, "1456.366025"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.5e20, "1.5E20"},
        {0.00001, "0.00001"},
        {0.000002, "2E-6"},
        {-0.0000025, "-2.5E-6"},
        {99999.99999999999, "100000"},       // rounding carries into a new digit
    };
    for (const auto& c : cases) EXPECT_EQ(base::formatNumber(c.v), c.text) << c.text;
    EXPECT_EQ(base::formatNumber(std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(base::formatNumber(-std::numeric_limits<double>::infinity()), "-INF");
}

TEST(Numbers, IgnoresTheCLocale) {
    // A locale with a decimal comma must change neither formatting nor parsing.
    bool comma = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "German_Germany.1252", "German"}) {
        if (std::setlocale(LC_ALL, name) != nullptr && std::localeconv()->decimal_point[0] == ',') {
            comma = true;
            break;
        }
    }
    if (!comma) {
        std::setlocale(LC_ALL, "C");
        GTEST_SKIP() << "no locale with a decimal comma here";
    }
    EXPECT_EQ(base::formatNumber(50.5), "50.5");
    EXPECT_EQ(base::parseFloat("50.5"), 50.5);
    EXPECT_FALSE(base::tryParseFloat("50,5"));
    std::setlocale(LC_ALL, "C");
}

// R(v) judges the tie on the exact binary value times 100 (see numbers.h).
TEST(Numbers, RoundTo2TiesToEvenOnTheStoredValue) {
    const struct {
        double v;
        double r;
    } cases[] = {
        {0.125, 0.12},    // exact binary: a true tie, down to even 12
        {0.375, 0.38},    // true tie, up to even 38
        {0.625, 0.62},
        {-0.125, -0.12},
        {12.345, 12.35},  // stored above 12.345: no tie
        {2.675, 2.67},    // stored as 2.67499999999999982...: no tie, down
        {1.005, 1.0},     // stored below 1.005
        {0.135, 0.14},    // stored as 0.13500000000000000888: up
        {0.145, 0.14},    // stored below 0.145 even though 0.145 * 100 rounds to 14.5 in double
        {100, 100},
        {33.333333, 33.33},
        {49.995, 49.99},  // stored as 49.99499999...: down
        {0.004, 0},
        {1e15, 1e15},     // too large for hundredths
    };
    for (const auto& c : cases) EXPECT_EQ(base::roundTo2(c.v), c.r) << c.v;
    EXPECT_EQ(base::formatNumber(base::roundTo2(1029.619833 / 514.4015941)), "2");
}

TEST(Numbers, ParsesDecimalsStrictly) {
    const struct {
        const char* text;
        double v;
    } good[] = {
        {"420", 420}, {"297.5", 297.5}, {"-1.5", -1.5}, {"+2", 2}, {".5", 0.5}, {"5.", 5},
        {" 12 ", 12}, {"1e3", 1000}, {"2.5E-1", 0.25}, {"000", 0}, {"1e-400", 0},
    };
    for (const auto& c : good) EXPECT_EQ(base::parseFloat(c.text), c.v) << c.text;
    for (const char* bad : {"", " ", "abc", "1,5", "1.2.3", "12mm", "0x10", "e5", "1e", ".", "-", "inf", "nan",
                            "1e400", "４２０", "1 2"}) {
        EXPECT_FALSE(base::tryParseFloat(bad)) << bad;
    }
    try {
        base::parseFloat("42O");
        FAIL();
    } catch (const base::Error& e) {
        EXPECT_STREQ(e.what(), "'42O' は浮動小数点数ではありません");
    }
}

TEST(Numbers, ParsesIntegersStrictly) {
    const struct {
        const char* text;
        int v;
    } good[] = {
        {"0", 0}, {"100", 100}, {"-5", -5}, {"+7", 7}, {" 42", 42}, {"$1F", 31}, {"0x10", 16}, {"0XfF", 255},
        {"-$10", -16}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"$FFFFFFFF", -1},
        {"007", 7},
    };
    for (const auto& c : good) EXPECT_EQ(base::parseInt(c.text), c.v) << c.text;
    for (const char* bad : {"", "abc", "1.0", "12 ", "1e3", "2147483648", "-2147483649", "$", "0x", "$100000000",
                            "0x1G", "１"}) {
        EXPECT_FALSE(base::tryParseInt(bad)) << bad;
    }
    try {
        base::parseInt("1,000");
        FAIL();
    } catch (const base::Error& e) {
        EXPECT_STREQ(e.what(), "'1,000' は整数ではありません");
    }
}

TEST(Numbers, IniIntegerRuleFallsBackToTheDefault) {
    const struct {
        const char* text;
        int v;
    } cases[] = {
        {"1", 1}, {"0", 0}, {"2", 2}, {"-1", -1}, {"0x1A", 26}, {"0X1a", 26}, {"$1a", 26},
        {"abc", 99}, {"", 99}, {"12abc", 99}, {"1.5", 99}, {" 5", 99}, {"0x", 99}, {"99999999999", 99},
    };
    for (const auto& c : cases) EXPECT_EQ(base::iniInteger(c.text, 99), c.v) << c.text;
}

}  // namespace
