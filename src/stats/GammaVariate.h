#pragma once
// Gamma-distributed demand with a given mean and standard deviation, by inversion at
// one uniform number from the stream.

#include "model/ModelTypes.h"

// sd == 0: returns mean and draws nothing. Otherwise draws u and returns
// ChainDemandAt(u, mean, sd).
Real GammaVariate(Real& stream, Real mean, Real sd);

// The largest sigma / mean at which the chain's draws keep their mean within 1 %: its
// approximate inversion draws means too low as the shape (mean / sigma)^2 falls (by 0.35 %
// at sigma / mean = 1, 0.98 % at 1.22, 1.02 % at 1.23, 2.6 % at 1.5, 8.4 % at 2; measured by
// tests/stats/GammaVariateTest.cpp, ChainMeanError).
inline constexpr Real kChainMeanWithinOnePercentUpTo = 1.22L;

// The demand at an upper-tail probability u (small u, large demand): 0 for mean == 0,
// otherwise GammaUpperQuantile(u, (mean/sd)^2)*sd*sd/mean. sd != 0.
Real ChainDemandAt(Real u, Real mean, Real sd);
