// Every bit of an extended number in text: the exact decimal and the hexadecimal form read back
// to the same number, and the decimal is the number's own expansion, not a rounding of it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/ExactText.h"
#include "model/ExtendedBits.h"
#include "model/NumberText.h"

namespace {

bool SameBits(long double a, long double b)
{
    const ExtendedBits x = BitsOf(a), y = BitsOf(b);
    return x.significand == y.significand && x.signAndExponent == y.signAndExponent;
}

TEST(ExactText, KnownExpansions)
{
    struct Case {
        long double x;
        const char* decimal;
        const char* hex;
    };
    // The decimals are M * 2^E written out by hand (Python's Decimal at 300 digits).
    const Case cases[] = {
        {1, "1", "0x1p+0"},
        {-0.5L, "-0.5", "-0x1p-1"},
        {0, "0", "0x0p+0"},
        {-0.0L, "-0", "-0x0p+0"},
        {100, "100", "0x1.9p+6"},
        {0.1L, "0.1000000000000000000013552527156068805425093160010874271392822265625", "0x1.999999999999999ap-4"},
        {123456789.125L, "123456789.125", "0x1.d6f34548p+26"},
        {0x1p+70L, "1180591620717411303424", "0x1p+70"},
        {std::numeric_limits<long double>::quiet_NaN(), "nan", "nan"},
        {-std::numeric_limits<long double>::infinity(), "-inf", "-inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExactDecimal(c.x), c.decimal);
        EXPECT_EQ(ExactHex(c.x), c.hex);
    }
}

// Far from 1 the decimal takes the form d.ddd...e-N; the digits are still all of them.
TEST(ExactText, FarFromOneInScientificForm)
{
    const std::string tiny = ExactDecimal(1e-4000L);
    EXPECT_EQ(tiny.rfind("9.99999999999999999987257660377714033668591649811134866050226350337", 0), 0u) << tiny;
    EXPECT_EQ(tiny.substr(tiny.size() - 6), "e-4001");
    // 1e-4000L is an odd multiple of 2^-13345: 13345 digits after the point, the first 4000 zeros.
    EXPECT_EQ(tiny.size(), std::string("9.").size() + 9344 + std::string("e-4001").size());
}

// Both forms read back to the very bits, over numbers of every size (subnormals and the
// extremes included): by torix-cli's own reading for the decimal, by strtold for both.
TEST(ExactText, ReadsBackToTheSameBits)
{
    const long double values[] = {
        1 / 3.0L, -2 / 3.0L, 334.883L, 1e-300L, 7e300L, 1e4000L,
        std::numeric_limits<long double>::max(), std::numeric_limits<long double>::min(),
        std::numeric_limits<long double>::denorm_min(), std::numeric_limits<long double>::min() / 3,
        std::nextafter(1.0L, 2.0L), std::nextafter(1.0L, 0.0L),
    };
    for (const long double x : values) {
        const std::string decimal = ExactDecimal(x), hex = ExactHex(x);
        SCOPED_TRACE(decimal.substr(0, 40) + " " + hex);
        EXPECT_TRUE(SameBits(std::strtold(decimal.c_str(), nullptr), x));
        EXPECT_TRUE(SameBits(std::strtold(hex.c_str(), nullptr), x));
        long double read = 0;
        EXPECT_TRUE(ParseReal(decimal, read));
        EXPECT_TRUE(SameBits(read, x));
        // Exact, so no shorter: no trailing zeros after a point.
        if (decimal.find('.') != std::string::npos && decimal.find('e') == std::string::npos)
            EXPECT_NE(decimal.back(), '0');
    }
}

}  // namespace
