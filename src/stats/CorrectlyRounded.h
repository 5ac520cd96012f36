#pragma once
// e^x and ln x in extended precision, correctly rounded: the exact result rounded to
// the nearest extended number (64-bit significand), ties to even. The figures of
// every run rest on them, so they must not depend on the processor: they use only
// + - * / of the floating-point unit and integer operations, never the x87
// transcendental instructions or libm's expl/logl.
//
// A fast path carries the result as a high + low pair with a proven relative error
// bound and rounds it when the bound shows the rounding cannot change; otherwise
// (about once in 10^4 calls or rarer) MPFR decides exactly.
//
// Faults are those of the mathematical functions: e^x overflows above ln(max); ln 0
// is a division by zero (-inf); ln of a negative number or -inf is an invalid
// operation (NaN). Results in the subnormal range are rounded there exactly; below
// it e^x is 0 (underflow passes silently).

#include <optional>

#include "model/ModelTypes.h"

Real CorrectlyRoundedExp(Real x);
Real CorrectlyRoundedLog(Real x);

// The two halves, for tests and benchmarks, and for the gamma quantile, which carries the
// fast paths' unrounded pairs on. A fast path answers only for arguments of
// its domain (finite x with 2^-65 < |x| and -11355 <= x <= 11357 for e^x; finite
// x > 0 for ln x) and returns nothing when the pair lies too close to a rounding
// boundary. The slow paths take any finite argument of the same domains.
// The fast path's unrounded result: e^x ~ (hi + lo) 2^exponent, ln x ~ hi + lo
// (exponent 0), hi = fl(hi + lo), with relative error below the bound.
struct FastPathPair {
    Real hi;
    Real lo;
    int exponent;
};
inline constexpr Real kExpFastPathBound = 0x1p-86L;
inline constexpr Real kLogFastPathBound = 0x1p-79L;
FastPathPair ExpFastPair(Real x);
FastPathPair LogFastPair(Real x);
// A shorter first try with a looser bound; the pair above decides where it cannot.
inline constexpr Real kExpQuickPathBound = 0x1p-70L;
inline constexpr Real kLogQuickPathBound = 0x1p-72L;
FastPathPair ExpQuickPair(Real x);
FastPathPair LogQuickPair(Real x);

std::optional<Real> ExpFastPath(Real x);
std::optional<Real> LogFastPath(Real x);
Real ExpSlowPath(Real x);
Real LogSlowPath(Real x);
