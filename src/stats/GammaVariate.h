#pragma once
// Gamma-distributed demand with a given mean and standard deviation, by inversion at
// one uniform number from the stream.

#include "model/ModelTypes.h"

// sd == 0: returns mean and draws nothing. mean == 0 (sd != 0): draws one number and
// returns 0. Otherwise draws u and returns GammaUpperQuantile(u, (mean/sd)^2)*sd*sd/mean.
Real GammaVariate(Real& stream, Real mean, Real sd);
