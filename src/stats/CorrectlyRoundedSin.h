#pragma once
// sin x in extended precision, correctly rounded: the exact sine of the extended
// argument rounded to the nearest extended number, ties to even (there are none: the
// sine of a nonzero rational is irrational). The generated demand patterns rest on it,
// so, like e^x and ln x (CorrectlyRounded.h), it uses only + - * / of the
// floating-point unit and integer operations, never the x87 fsin or libm's sinl.
//
// A fast path reduces x by pi/2 and carries the sine or cosine of the rest as a
// high + low pair with a proven relative error bound; where the bound cannot show the
// rounding (about once in 10^10 calls), and for |x| > 2^23, MPFR decides exactly.
//
// Faults are those of the mathematical function: sin of +-inf is an invalid operation
// (NaN); a NaN argument gives NaN without a fault. sin x rounds to x itself for
// |x| < 2^-32, subnormals and -0 included.

#include <optional>

#include "stats/CorrectlyRounded.h"

Real CorrectlyRoundedSin(Real x);

// The two halves, for tests and benchmarks. The fast pair takes finite x with
// 2^-32 <= |x| <= 2^23 and gives sin x ~ hi + lo (exponent 0), hi = fl(hi + lo), with
// relative error below kSinFastPathBound; the fast path also returns nothing when the
// rest of the reduction is below 2^-80 (never seen). The slow path takes any finite x.
inline constexpr Real kSinFastPathBound = 0x1p-100L;
inline constexpr Real kSinFastPathMax = 0x1p23L;
inline constexpr Real kSinFastPathMin = 0x1p-32L;
FastPathPair SinFastPair(Real x);
std::optional<Real> SinFastPath(Real x);
Real SinSlowPath(Real x);
