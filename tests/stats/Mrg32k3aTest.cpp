#include "stats/Mrg32k3a.h"

#include <gtest/gtest.h>

namespace {

constexpr unsigned __int128 kOne = 1;

// The first outputs of the default seed as published with the generator: the combined
// integers z, and the uniforms as z times a double 1/(m1 + 1) (within a double's rounding
// of the exact quotient).
TEST(Mrg32k3a, FirstOutputsOfTheDefaultSeed)
{
    const std::int64_t z[] = {545508589, 1368065410, 1327943761, 3546985096, 951893194};
    const double u[] = {0.12701112204657714, 0.3185275653967945, 0.3091860155832701, 0.8258468629271136,
                        0.2216299157820229};
    Mrg32k3aState state = kMrgDefaultSeed;
    for (int i = 0; i < 5; ++i) {
        const Real drawn = NextMrgUniform(state);
        EXPECT_EQ(drawn * (static_cast<Real>(kMrgModulus1) + 1), static_cast<Real>(z[i])) << i;
        EXPECT_NEAR(drawn, u[i], 2e-16) << i;
    }
}

// The jump matrices published with the streams package (substreams 2^76, streams 2^127).
TEST(Mrg32k3a, JumpMatricesAreThePublishedOnes)
{
    const MrgMatrix first76{{{82758667, 1871391091, 4127413238},
                             {3672831523, 69195019, 1871391091},
                             {3672091415, 3528743235, 69195019}}};
    const MrgMatrix second76{{{1511326704, 3759209742, 1610795712},
                              {4292754251, 1511326704, 3889917532},
                              {3859662829, 4292754251, 3708466080}}};
    const MrgMatrix first127{{{2427906178, 3580155704, 949770784},
                              {226153695, 1230515664, 3580155704},
                              {1988835001, 986791581, 1230515664}}};
    const MrgMatrix second127{{{1464411153, 277697599, 1610723613},
                               {32183930, 1464411153, 1022607788},
                               {2824425944, 32183930, 2093834863}}};
    const MrgMatrices substream = MrgStepMatrices(kOne << 76);
    const MrgMatrices stream = MrgStepMatrices(kOne << 127);
    EXPECT_EQ(substream.first, first76);
    EXPECT_EQ(substream.second, second76);
    EXPECT_EQ(stream.first, first127);
    EXPECT_EQ(stream.second, second127);
}

TEST(Mrg32k3a, AdvanceLandsWhereStepsLand)
{
    Mrg32k3aState stepped = kMrgDefaultSeed;
    int done = 0;
    for (int steps : {0, 1, 2, 3, 4, 17, 1000, 65537}) {
        for (; done < steps; ++done)
            NextMrgUniform(stepped);
        EXPECT_EQ(AdvanceMrg(kMrgDefaultSeed, static_cast<unsigned>(steps)), stepped) << steps;
    }
}

TEST(Mrg32k3a, StreamsAreWholeNumbersOfSubstreams)
{
    Mrg32k3aState bySubstreams = kMrgDefaultSeed;
    for (int i = 0; i < 3; ++i)
        bySubstreams = NextMrgSubstream(bySubstreams);
    EXPECT_EQ(bySubstreams, AdvanceMrg(kMrgDefaultSeed, 3 * (kOne << 76)));
    EXPECT_EQ(NextMrgStream(kMrgDefaultSeed), AdvanceMrg(AdvanceMrg(kMrgDefaultSeed, kOne << 126), kOne << 126));
    EXPECT_NE(NextMrgStream(kMrgDefaultSeed), kMrgDefaultSeed);
}

// A state whose two recurrences give the same value maps to m1 / (m1 + 1), never 1 or 0;
// the extremes of z stay strictly inside (0, 1).
TEST(Mrg32k3a, UniformsStayInsideTheUnitInterval)
{
    Mrg32k3aState equal{{0, 0, 1, 0, 1, 0}};  // both recurrences give 0
    const Real top = NextMrgUniform(equal);
    EXPECT_EQ(top, static_cast<Real>(kMrgModulus1) / static_cast<Real>(kMrgModulus1 + 1));
    EXPECT_LT(top, 1);
    Mrg32k3aState state = kMrgDefaultSeed;
    for (int i = 0; i < 100000; ++i) {
        const Real u = NextMrgUniform(state);
        ASSERT_GT(u, 0);
        ASSERT_LT(u, 1);
    }
}

}  // namespace
