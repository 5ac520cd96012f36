// The demand models as runs draw them: the default is GammaVariate to the bit, every model
// takes the same uniforms in the same order (small u, large demand), and the normal is cut
// at 0.
#include "stats/DemandDraws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "lotsizing/SameBits.h"
#include "model/ModelState.h"
#include "stats/GammaVariate.h"
#include "stats/RandomStreams.h"

namespace {

constexpr DemandModel kModels[] = {DemandModel::Chain, DemandModel::Gamma, DemandModel::Normal};

std::vector<Real> Draws(DemandSource source, const std::vector<Real>& pattern, Real sd, int periods)
{
    StreamArray streams{};
    InitStreams(streams, 2);
    DemandDraws draws(source);
    std::vector<Real> demand;
    for (int t = 0; t < periods; ++t)
        demand.push_back(draws.Next(streams[1], pattern[t % pattern.size()], sd));
    return demand;
}

TEST(DemandDraws, TheDefaultsDrawAsGammaVariate)
{
    const std::vector<Real> pattern{50, 0, 150, 100};
    StreamArray streams{};
    InitStreams(streams, 2);
    const std::vector<Real> drawn = Draws({}, pattern, 50, 2000);
    for (int t = 0; t < 2000; ++t)
        ASSERT_TRUE(SameBits(drawn[t], GammaVariate(streams[1], pattern[t % 4], 50))) << t;
}

// Within one period value, the demands of every model rank as the uniforms do: the same
// draw is large (or small) in every model, which is what common random numbers between
// models rest on.
TEST(DemandDraws, EveryModelRanksThePeriodsAlike)
{
    for (const UniformSource uniforms : {UniformSource::Stream, UniformSource::Mrg32k3a}) {
        std::vector<std::vector<Real>> byModel;
        for (const DemandModel model : kModels)
            byModel.push_back(Draws({uniforms, model}, {100}, 60, 3000));
        std::vector<int> order(3000);
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int i, int j) { return byModel[1][i] < byModel[1][j]; });
        for (const auto& demand : byModel)
            for (std::size_t k = 1; k < order.size(); ++k)
                // The normal is cut at 0: ties there.
                ASSERT_LE(demand[order[k - 1]], demand[order[k]]) << k;
    }
}

// Without noise no model draws; with a zero mean the gamma models give 0 and still draw.
TEST(DemandDraws, NoNoiseAndZeroMean)
{
    for (const DemandModel model : kModels) {
        const DemandSource source{UniformSource::Stream, model};
        EXPECT_EQ(Draws(source, {100}, 0, 3), (std::vector<Real>{100, 100, 100}));
        const std::vector<Real> withZero = Draws(source, {0, 100}, 50, 4);
        const std::vector<Real> shifted = Draws(source, {100}, 50, 4);
        EXPECT_EQ(withZero[1], shifted[1]);  // the period of mean 0 took its uniform
        if (model != DemandModel::Normal)
            EXPECT_EQ(withZero[0], 0);
        else
            EXPECT_GE(withZero[0], 0);
    }
}

TEST(DemandDraws, TheNormalIsCutAtZero)
{
    const std::vector<Real> demand = Draws({UniformSource::Mrg32k3a, DemandModel::Normal}, {100}, 200, 5000);
    const auto zeros = std::count(demand.begin(), demand.end(), Real{0});
    EXPECT_GT(zeros, 5000 * 0.25);  // P{N(100, 200) < 0} = 0.309
    EXPECT_LT(zeros, 5000 * 0.37);
    EXPECT_EQ(*std::min_element(demand.begin(), demand.end()), 0);
}

}  // namespace

namespace {

// Replication r draws its uniforms from its own stretch: with the stream, those after
// (r - 1) run lengths of it, drawn one after another; with the generator, the start of
// substream r - 1, reached substream by substream.
TEST(DemandDraws, ReplicationsStartTheirOwnStretch)
{
    const int runLength = 1000;
    for (const int replication : {1, 2, 5}) {
        DemandSource source;
        source.replication = replication;
        StreamArray streams{};
        InitStreams(streams, 2);
        Real stepped = streams[1], u = 0;
        for (int i = 0; i < (replication - 1) * runLength; ++i)
            DrawUniform(stepped, u);
        AdvanceStream(streams[1], StreamDrawsBefore(source, runLength));
        EXPECT_EQ(streams[1], stepped) << "replication " << replication;

        source.uniforms = UniformSource::Mrg32k3a;
        EXPECT_EQ(StreamDrawsBefore(source, runLength), 0);
        Mrg32k3aState substream = kMrgDefaultSeed;
        for (int r = 1; r < replication; ++r)
            substream = NextMrgSubstream(substream);
        DemandDraws draws(source);
        Real unused = 0;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(draws.NextUniform(unused), NextMrgUniform(substream)) << "replication " << replication;
    }
}

}  // namespace
