#pragma once
// The demand chain (special functions and gamma variate) compiled from the very same
// sources a second time, with e^x and ln x taken from glibc's expl and logl: the
// reference the benchmark compares our correctly rounded functions against.

#include "model/ModelState.h"

namespace glibc_chain {

Real GammaVariate(Real& stream, Real mean, Real sd);

}  // namespace glibc_chain
