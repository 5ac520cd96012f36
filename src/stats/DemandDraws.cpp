/*
 * Turns uniforms into period demands. Next takes at most one uniform through NextUniform, which
 * advances either the caller's stream or generator_, and maps it by the source's model. Skip
 * branches on the same DrawsFromStream test, so it moves the state that drawing uses.
 */
#include "stats/DemandDraws.h"

#include <cmath>

#include "stats/GammaQuantile.h"
#include "stats/GammaVariate.h"
#include "stats/RandomStreams.h"

DemandDraws::DemandDraws(const DemandSource& source)
    : source_(source),
      generator_(AdvanceMrg(kMrgDefaultSeed, kMrgSubstreamLength * static_cast<unsigned>(source.replication - 1)))
{
}

long long StreamDrawsBefore(const DemandSource& source, int runLength)
{
    // The cast comes first so that the product is formed in long long; replication 3 with
    // runLength 1000 gives 2000.
    return DrawsFromStream(source) ? static_cast<long long>(source.replication - 1) * runLength : 0;
}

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
    const Real u = NextUniform(stream);
    switch (source_.model) {
    case DemandModel::Chain:
        return ChainDemandAt(u, mean, sd);
    case DemandModel::Gamma: {
        // Tested after the draw, so a zero mean still uses up its uniform; it also keeps the
        // division by mean below from being by zero.
        if (mean == 0)
            return 0;
        const Real ratio = mean / sd;
        // Mean 100 and sd 50 give shape 4 and scale 25, whose product is the mean again.
        return GammaUpperQuantileExact(u, ratio * ratio) * sd * sd / mean;
    }
    case DemandModel::Normal: {
        const Real demand = mean + std::fabs(sd) * NormalUpperQuantileExact(u);
        return demand > 0 ? demand : 0;
    }
    }
    return mean;
}
