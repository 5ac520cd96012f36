#pragma once
// The x87 80-bit extended layout: a 64-bit significand with an explicit leading bit,
// then 15 exponent bits (bias 16383) and the sign. Code that copies bytes of a long
// double or reads its exponent relies on this layout and includes this header.

#include <cstdint>
#include <cstring>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit extended format (64-bit significand)");
static_assert(std::numeric_limits<long double>::max_exponent == 16384);

struct ExtendedBits {
    std::uint64_t significand;  // leading bit explicit: set for every normal number
    std::uint16_t signAndExponent;
};

inline constexpr int kExtendedBias = 16383;
inline constexpr int kExtendedValueBytes = 10;  // the value; the rest of a long double is padding

inline ExtendedBits BitsOf(long double x)
{
    ExtendedBits b{};
    std::memcpy(&b.significand, &x, sizeof b.significand);
    std::memcpy(&b.signAndExponent, reinterpret_cast<const char*>(&x) + 8, sizeof b.signAndExponent);
    return b;
}

inline long double FromBits(std::uint64_t significand, std::uint16_t signAndExponent)
{
    long double x = 0;
    std::memcpy(&x, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<char*>(&x) + 8, &signAndExponent, sizeof signAndExponent);
    return x;
}

inline int ExponentField(long double x) { return BitsOf(x).signAndExponent & 0x7fff; }

// 2^e for -16382 <= e <= 16383 (normal range), built from its bits.
inline long double PowerOfTwo(int e)
{
    return FromBits(std::uint64_t{1} << 63, static_cast<std::uint16_t>(e + kExtendedBias));
}
