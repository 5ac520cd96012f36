#pragma once
// Gamma-distributed demand with a given mean and standard deviation, by inversion at
// one uniform number from the stream.

#include "model/ModelTypes.h"

// sd == 0: returns mean and draws nothing. Otherwise draws u and returns
// ChainDemandAt(u, mean, sd).
Real GammaVariate(Real& stream, Real mean, Real sd);

// The demand at an upper-tail probability u (small u, large demand): 0 for mean == 0,
// otherwise GammaUpperQuantile(u, (mean/sd)^2)*sd*sd/mean. sd != 0.
Real ChainDemandAt(Real u, Real mean, Real sd);
