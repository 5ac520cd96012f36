#pragma once
// The exact quantiles of the gamma distribution: the x at which the regularized incomplete
// gamma function takes a given value, to the last bits of the extended format.
//
// x is refined by Halley steps from a rough start until the step stops changing it; each
// step compares P(a, x) or Q(a, x), whichever is below 1/2, with its target. The factor
// x^a e^-x / Gamma(a) is formed from ln x, ln Gamma(a) and e^y carried as pairs of extended
// numbers (the exponent's rounding would otherwise cost up to |a ln x| units), the series of
// P and the continued fraction of Q summed in extended precision. Only + - * /, square
// roots and the project's own e^x and ln x are used, so the bits are the same on every
// processor.
//
// Accuracy (measured against MPFR at 256 bits over shapes 0.05 to 10^4 and probabilities
// 10^-10 to 1 - 10^-10, tests/stats/GammaQuantileTest.cpp): within kGammaQuantileUlps units in
// the last place of the exact quantile. Outside that range of shapes the same method
// applies; quantiles below the smallest extended number are 0.

#include "model/ModelTypes.h"

inline constexpr Real kGammaQuantileUlps = 2;

// x with Q(a, x) = q: the value a gamma variate of shape a and scale 1 exceeds with
// probability q. a > 0, 0 < q <= 1 (Q = 1 at x = 0).
Real GammaUpperQuantileExact(Real q, Real a);

// z with upper-tail standard normal probability u, 0 < u < 1: from the gamma quantile of
// shape 1/2 (Z^2/2 has that distribution), so it is as exact.
Real NormalUpperQuantileExact(Real u);
