#pragma once
// The demand of one period after another, drawn as a DemandSource says: each period with
// noise takes exactly one uniform, from the run's stream 1 or from the generator's own
// state (which then starts at the default seed and leaves stream 1 alone), and turns it
// into demand by the source's model. Every model takes the same uniforms in the same
// order, small u giving large demand, so runs of different models still share their
// random numbers. With the defaults each draw is GammaVariate's.
//
// The models at an upper-tail probability u, mean m (the pattern value) and deviation s:
// - chain: ChainDemandAt (stats/GammaVariate.h);
// - gamma: the gamma quantile of shape (m/s)^2 and scale s^2/m, exact to within
//   kGammaQuantileUlps (stats/GammaQuantile.h); 0 for m = 0, a mirror image for m < 0;
// - normal: max(0, m + |s| z) with z the standard normal quantile. Cutting at 0 raises the
//   mean to m Phi(m/s) + s phi(m/s): by 0.0085 s at m = 2s, 0.083 s at m = s and 0.40 s at
//   m = 0 (Phi, phi the standard normal distribution and density).

#include "model/DemandSource.h"
#include "model/ModelTypes.h"
#include "stats/Mrg32k3a.h"

class DemandDraws {
public:
    // The generator starts at the replication's substream, r - 1 substreams after the
    // default seed (stats/Mrg32k3a.h).
    explicit DemandDraws(const DemandSource& source);

    // The demand around `mean` with forecast-error deviation `sd`; sd == 0: mean, and no
    // uniform is drawn.
    Real Next(Real& stream, Real mean, Real sd);

    // The next uniform, from stream 1 or the generator.
    Real NextUniform(Real& stream);

    // Leaves stream 1 and the generator where `draws` uniforms would. draws >= 0.
    void Skip(Real& stream, long long draws);

private:
    DemandSource source_;
    Mrg32k3aState generator_ = kMrgDefaultSeed;
};

// Whether the draws of `source` advance stream 1.
constexpr bool DrawsFromStream(const DemandSource& source)
{
    return source.uniforms == UniformSource::Stream;
}

// The uniforms of stream 1 that the replications before `source`'s take, each at most one a
// period of a run of `runLength` periods: where its run starts the stream after seeding it.
// 0 for the generator, whose replications take substreams instead.
long long StreamDrawsBefore(const DemandSource& source, int runLength);
