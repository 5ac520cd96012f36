#include "stats/GammaVariate.h"

#include "stats/RandomStreams.h"
#include "stats/SpecialFunctions.h"

Real GammaVariate(Real& stream, Real mean, Real sd)
{
    if (sd == 0)
        return mean;
    Real u;
    DrawUniform(stream, u);
    return ChainDemandAt(u, mean, sd);
}

Real ChainDemandAt(Real u, Real mean, Real sd)
{
    // Shape 0 has no quantile; the draw still happens so the uniforms stay in step
    // with the periods whatever the pattern holds.
    if (mean == 0)
        return 0;
    const Real ratio = mean / sd;
    const Real a = ratio * ratio;
    return GammaUpperQuantile(u, a) * sd * sd / mean;
}
