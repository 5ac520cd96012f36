#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "model/NumberText.h"

TEST(FormatFixed, PadsRoundsAndNeverCuts)
{
    struct Case { long double x; int w, d; const char* text; };
    const Case cases[] = {
        {1.5L, 8, 2, "    1.50"},
        {141.4213562373095L, 8, 2, "  141.42"},
        {0.968L, 5, 3, "0.968"},
        {334.8751L, 5, 3, "334.875"},
        {123456789.0L, 8, 2, "123456789.00"},
        {0.125L, 0, 2, "0.13"},     // exact tie: away from zero
        {0.375L, 0, 2, "0.38"},
        {0.625L, 0, 2, "0.63"},     // half-even would give 0.62
        {-0.625L, 0, 2, "-0.63"},
        {2.5L, 0, 0, "3"},
        {9.995L, 0, 2, "9.99"},     // 9.995 is not exactly representable: below the tie
        {99.9951L, 6, 2, "100.00"},
        {0.0005L, 5, 3, "0.000"},   // nearest binary value lies just below the tie
        {-0.001L, 5, 2, " 0.00"},   // rounds to zero: no minus sign
        {-0.0L, 0, 2, "0.00"},
        {-12.5L, 8, 2, "  -12.50"},
        {0.999999L, 0, 2, "1.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(c.x, c.w, c.d), c.text) << static_cast<double>(c.x);
}

TEST(FormatFixed, TieCarriesThroughNines)
{
    EXPECT_EQ(FormatFixed(9.875L, 0, 2), "9.88");
    EXPECT_EQ(FormatFixed(99.5L, 0, 0), "100");
    EXPECT_EQ(FormatFixed(-99.5L, 0, 0), "-100");
}

TEST(FormatInteger, RightAligned)
{
    EXPECT_EQ(FormatInteger(7, 2), " 7");
    EXPECT_EQ(FormatInteger(150, 2), "150");
    EXPECT_EQ(FormatInteger(-3, 4), "  -3");
}

TEST(ParseReal, WholeTextMustBeOneNumber)
{
    struct Case { const char* text; bool ok; long double value; };
    const Case cases[] = {
        {"12", true, 12},
        {"   12", true, 12},
        {"12  ", true, 12},
        {"\t12\t", true, 12},
        {"-3.25", true, -3.25L},
        {"+4", true, 4},
        {"007", true, 7},
        {"1e3", true, 1000},
        {"2.5E-1", true, 0.25L},
        {".5E2", true, 50},
        {".5", true, 0.5L},
        {"5.", true, 5},
        {"0", true, 0},
        {"1e-5000", true, 0},   // rounds to zero
        {"", false, 0},         // an empty text is not a number
        {"   ", false, 0},
        {"12abc", false, 0},
        {"1,5", false, 0},
        {"abc", false, 0},
        {"W_W", false, 0},
        {"-", false, 0},
        {"+", false, 0},
        {"--1", false, 0},
        {".", false, 0},
        {"1e", false, 0},
        {"e5", false, 0},
        {"1.5.2", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"0x10", false, 0},
        {"1 2", false, 0},
        {"1e5000", false, 0},   // beyond the largest extended value
        {"-1e99999", false, 0},
    };
    for (const auto& c : cases) {
        long double v = -1;
        EXPECT_EQ(ParseReal(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(ParseReal, SubnormalTextKeepsTheNearestExtendedValue)
{
    const long double least = std::numeric_limits<long double>::denorm_min();  // 2^-16445
    struct Case { const char* text; long double value; };
    const Case cases[] = {
        // 1e-4900 and 1e-40 are normal; their product is rounded once, into the
        // subnormal range, where the 64-bit errors of the factors do not show.
        {"1e-4940", 1e-4900L * 1e-40L},
        {"-1e-4940", -(1e-4900L * 1e-40L)},
        {"  0.00001e-4935 ", 1e-4900L * 1e-40L},
        {"3.6451995318824746025e-4951", least},
        {"4e-4951", least},           // 1.10 of the least: rounds down to it
        {"5.5e-4951", 2 * least},     // 1.51 of it: rounds up to two
        {"1.8e-4951", 0},             // 0.49 of it: rounds to zero
        {"3.3621031431120935063e-4932", std::numeric_limits<long double>::min()},
    };
    for (const auto& c : cases) {
        long double v = -1;
        EXPECT_TRUE(ParseReal(c.text, v)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    EXPECT_NE(1e-4900L * 1e-40L, 0);
}

TEST(ParseInteger, DecimalDigitsWithin32Bits)
{
    struct Case { const char* text; bool ok; int value; };
    const Case cases[] = {
        {"10", true, 10}, {"  -3 ", true, -3}, {"+7", true, 7}, {"007", true, 7},
        {"", false, 0}, {"  ", false, 0}, {"3.0", false, 0}, {"1e2", false, 0},
        {"12abc", false, 0}, {"-", false, 0}, {"1,5", false, 0}, {"x", false, 0},
        {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0}, {"99999999999999999999", false, 0},
    };
    for (const auto& c : cases) {
        int v = -1;
        EXPECT_EQ(ParseInteger(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(NumberText, IgnoresTheProcessLocale)
{
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    EXPECT_EQ(FormatFixed(1.5L, 8, 2), "    1.50");
    long double v = 0;
    EXPECT_TRUE(ParseReal("2.5", v));
    EXPECT_EQ(v, 2.5L);
    EXPECT_FALSE(ParseReal("2,5", v));
    EXPECT_TRUE(ParseReal("1.5e-4940", v));  // the subnormal range too
    EXPECT_EQ(v, 1.5e-4900L * 1e-40L);
    std::setlocale(LC_ALL, "C");
}
