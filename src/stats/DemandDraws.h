#pragma once
// The demand of one period after another, drawn as a DemandSource says: each period with
// noise takes exactly one uniform, from the run's stream 1 or from the generator's own
// state (which then starts at the default seed and leaves stream 1 alone), and turns it
// into demand by the source's model. With the defaults each draw is GammaVariate's.

#include "model/DemandSource.h"
#include "model/ModelTypes.h"
#include "stats/Mrg32k3a.h"

class DemandDraws {
public:
    explicit DemandDraws(const DemandSource& source) : source_(source) {}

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
