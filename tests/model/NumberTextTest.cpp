/*
 * Formats numbers to fixed decimals or right-aligned integers and parses text back, comparing both
 * directions with tables of expected results. The parser cases come from shared tables, while the
 * formatter cases sit here, chosen around ties, carries and signs. The last test repeats a few
 * under a locale with a decimal comma.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "model/NumberText.h"
#include "tests/support/NumberTexts.h"

TEST(FormatFixed, PadsRoundsAndNeverCuts)
{
    // w is a minimum width: 334.8751 with w 5 and d 3 still yields the seven characters 334.875.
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
    // The tie rounds the last 9 up, and the carry runs through both nines and adds a digit.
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
    for (const RealText& c : kRealTexts) {
        // The -1 start value reveals whether v was written. The value is compared for refused
        // texts too, so the table also fixes what v holds after a refusal.
        long double v = -1;
        EXPECT_EQ(ParseReal(c.text, v), c.isNumber) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    EXPECT_NE(1e-4900L * 1e-40L, 0);  // the subnormal cases are not zero
}

TEST(ParseInteger, DecimalDigitsWithin32Bits)
{
    for (const WholeText& c : kWholeTexts) {
        int v = -1;
        EXPECT_EQ(ParseInteger(c.text, v), c.isNumber) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(NumberText, IgnoresTheProcessLocale)
{
    // setlocale returns null when the locale is missing, and the test is then skipped.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    EXPECT_EQ(FormatFixed(1.5L, 8, 2), "    1.50");
    long double v = 0;
    EXPECT_TRUE(ParseReal("2.5", v));
    EXPECT_EQ(v, 2.5L);
    EXPECT_FALSE(ParseReal("2,5", v));
    EXPECT_TRUE(ParseReal("1.5e-4940", v));  // the subnormal range too
    EXPECT_EQ(v, 1.5e-4900L * 1e-40L);
    // The locale belongs to the whole process, so it is put back for later tests; the EXPECT
    // checks above do not return early, so a failed one still reaches this line.
    std::setlocale(LC_ALL, "C");
}
