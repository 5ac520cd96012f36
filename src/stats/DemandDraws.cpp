#include "stats/DemandDraws.h"

#include "stats/GammaVariate.h"
#include "stats/RandomStreams.h"

Real DemandDraws::NextUniform(Real& stream)
{
    if (!DrawsFromStream(source_))
        return NextMrgUniform(generator_);
    Real u;
    DrawUniform(stream, u);
    return u;
}

void DemandDraws::Skip(Real& stream, long long draws)
{
    if (DrawsFromStream(source_))
        AdvanceStream(stream, draws);
    else
        generator_ = AdvanceMrg(generator_, static_cast<unsigned long long>(draws));
}

Real DemandDraws::Next(Real& stream, Real mean, Real sd)
{
    if (sd == 0)
        return mean;
    return ChainDemandAt(NextUniform(stream), mean, sd);
}
