// How the two sources of uniforms behave in the tails, as runs draw them: the stream's
// multiplier 8192 follows a uniform u below 1/8192 by exactly 8192 u (and one just below 1
// by one near 1), so extreme uniforms come in pairs; the generator's do not.
#include <gtest/gtest.h>

#include <cmath>

#include "model/ModelState.h"
#include "stats/DemandDraws.h"
#include "stats/RandomStreams.h"

namespace {

struct TailPairs {
    int tails = 0;  // uniforms within kFar of 0 or 1
    int pairs = 0;  // of those, followed by one within kNear of the same end
};

constexpr Real kFar = 1e-5L;
constexpr Real kNear = 8192 * kFar;  // where the stream puts the follower

TailPairs CountTailPairs(UniformSource uniforms, int draws)
{
    StreamArray streams{};
    InitStreams(streams, 2);
    DemandDraws source(DemandSource{uniforms});
    TailPairs counted;
    Real previous = 0.5L;
    for (int i = 0; i < draws; ++i) {
        const Real u = source.NextUniform(streams[1]);
        if (previous < kFar || previous > 1 - kFar) {
            ++counted.tails;
            if ((previous < kFar && u < kNear) || (previous > 1 - kFar && u > 1 - kNear))
                ++counted.pairs;
        }
        previous = u;
    }
    return counted;
}

// Independent uniforms give pairs ~ Binomial(tails, kNear); the test allows 5 standard
// deviations above its mean (a false alarm about once in 3.5 million).
TEST(UniformTails, TheStreamPairsExtremesTheGeneratorDoesNot)
{
    const int draws = 10'000'000;
    const TailPairs stream = CountTailPairs(UniformSource::Stream, draws);
    const TailPairs generator = CountTailPairs(UniformSource::Mrg32k3a, draws);
    for (const TailPairs& c : {stream, generator}) {
        // 2 kFar draws lie in the tails: about 200, Poisson.
        EXPECT_GT(c.tails, 2 * kFar * draws - 5 * std::sqrt(2 * kFar * draws));
        EXPECT_LT(c.tails, 2 * kFar * draws + 5 * std::sqrt(2 * kFar * draws));
    }
    auto independentLimit = [](int tails) {
        const Real mean = tails * kNear;
        return mean + 5 * std::sqrt(mean * (1 - kNear));
    };
    EXPECT_EQ(stream.pairs, stream.tails);  // every one
    EXPECT_GT(stream.pairs, independentLimit(stream.tails));
    EXPECT_LE(generator.pairs, independentLimit(generator.tails));
    std::printf("tails %d and %d, pairs %d (stream) and %d (mrg32k3a), independence allows %.1Lf\n",
                stream.tails, generator.tails, stream.pairs, generator.pairs,
                independentLimit(generator.tails));
}

// The stream comes back to its seed after 67 099 546 draws; a run that long repeats its demand.
TEST(UniformTails, TheStreamsPeriod)
{
    StreamArray streams{};
    InitStreams(streams, 2);
    Real stream = streams[1];
    AdvanceStream(stream, kStreamModulus - 1);
    EXPECT_EQ(stream, streams[1]);
    for (const long long divisor : {2LL, 33549773LL}) {  // the prime factors of M - 1
        Real early = streams[1];
        AdvanceStream(early, (kStreamModulus - 1) / divisor);
        EXPECT_NE(early, streams[1]) << divisor;
    }
}

}  // namespace
