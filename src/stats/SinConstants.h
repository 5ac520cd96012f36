#pragma once
// The constants of the correctly rounded sine, each the exact value rounded to nearest
// once (SinConstantsTest checks them against MPFR).

// One coefficient of a series as a high + low pair: hi = the value rounded to 64 bits,
// lo = the rest rounded to 53 bits (the pair is good to 2^-117 relative).
struct SeriesCoefficient {
    long double hi;
    double lo;
};

// 2 / pi rounded to 53 bits (k need only be within one of the nearest integer).
inline constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;

// pi / 2 = piece1 + ... + piece5 to 2^-229: the first four have 40 bits each (piece
// j+1 is the rest after piece j rounded to 40 bits), so k * piece is exact for
// |k| < 2^24; piece5 is the rest rounded to 64 bits.
inline constexpr double kHalfPiPiece1 = 0x1.921fb54442p+0;
inline constexpr double kHalfPiPiece2 = 0x1.a308d3131ap-41;
inline constexpr double kHalfPiPiece3 = -0x1.d747f23e32p-83;
inline constexpr double kHalfPiPiece4 = -0x1.dadfb63eeep-124;
inline constexpr long double kHalfPiPiece5 = -0xb.306717fbe882b39p-168L;

// sin r = r + r y (c3 + c5 y + c7 y^2 + ...), y = r^2, cn = (-1)^((n-1)/2) / n!: the
// first coefficients as pairs (c3, c5, ..., c13), the rest rounded to 64 bits (c15,
// c17, ..., c27).
inline constexpr SeriesCoefficient kSinPairCoefficients[] = {
    {-0xa.aaaaaaaaaaaaaabp-6L, 0x1.5555555555555p-68},  {0x8.888888888888889p-10L, -0x1.ddddddddddddep-72},
    {-0xd.00d00d00d00d00dp-16L, -0x1.a01a01a01a01ap-85}, {0xb.8ef1d2ab6399c7dp-22L, 0x1.583911ca002e4p-84},
    {-0xd.7322b3faa271c7fp-29L, -0x1.d1f92e0df71c8p-92}, {0xb.092309d43684be5p-36L, 0x1.c198e91d7b427p-100},
};
inline constexpr long double kSinTailCoefficients[] = {
    -0xd.73f9f399dc0f88fp-44L, 0xc.a963b81856a5359p-52L, -0x9.7a4da340a0ab926p-60L,
    0xb.8dc77b6e7ab8c5fp-69L,  -0xb.b0da098b1c0ceccp-78L, 0x9.f9e66e8b2fd46a7p-87L,
    -0xe.8d58e16e6751905p-97L,
};

// cos r = 1 + y (c2 + c4 y + c6 y^2 + ...), cn = (-1)^(n/2) / n!: pairs c2, c4, ...,
// c12, then c14, c16, ..., c26 rounded to 64 bits.
inline constexpr SeriesCoefficient kCosPairCoefficients[] = {
    {-0x8p-4L, 0x0p+0},                                  {0xa.aaaaaaaaaaaaaabp-8L, -0x1.5555555555555p-70},
    {-0xb.60b60b60b60b60bp-13L, -0x1.82d82d82d82d8p-75}, {0xd.00d00d00d00d00dp-19L, 0x1.a01a01a01a01ap-88},
    {-0x9.3f27dbbc4fae397p-25L, -0x1.e02da7d4ccf1dp-87}, {0x8.f76c77fc6c4bdaap-32L, 0x1.36a61eb3fa13p-95},
};
inline constexpr long double kCosTailCoefficients[] = {
    -0xc.9cba54603e4e906p-40L, 0xd.73f9f399dc0f88fp-48L, -0xb.413c31dcbecbbdep-56L, 0xf.2a15d201011283dp-65L,
    -0x8.671cb6dbfc294a3p-73L, 0xf.96780cb97abbe65p-83L, -0xc.4742fe35272cd1cp-92L,
};
