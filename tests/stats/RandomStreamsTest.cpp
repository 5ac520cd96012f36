// Expected values are the project's reference values for the stream generator.

#include <gtest/gtest.h>

#include "PrintedValue.h"
#include "stats/RandomStreams.h"

TEST(RandomStreams, InitialSeeds)
{
    StreamArray streams{};
    InitStreams(streams, 4);
    EXPECT_EQ(streams[1], 41357879.0L);
    EXPECT_EQ(streams[2], 11320893.0L);
    EXPECT_EQ(streams[3], 6528269.0L);
    EXPECT_EQ(streams[4], 47478000.0L);
    EXPECT_EQ(streams[5], 0.0L);
}

TEST(RandomStreams, CountBelowTwoSetsStreamOneOnly)
{
    for (int count : {0, 1}) {
        StreamArray streams{};
        InitStreams(streams, count);
        EXPECT_EQ(streams[1], 41357879.0L) << count;
        EXPECT_EQ(streams[2], 0.0L) << count;
    }
}

TEST(RandomStreams, CountTwoLeavesOthersAlone)
{
    StreamArray streams{};
    streams[3] = 5;
    InitStreams(streams, 2);
    EXPECT_EQ(streams[2], 11320893.0L);
    EXPECT_EQ(streams[3], 5.0L);
}

TEST(RandomStreams, FirstDrawsFromStreamOne)
{
    struct Case {
        Real state;
        const char* u;
    };
    const Case cases[] = {
        {18131965, "0.2702248497"},
        {45759769, "0.6819683745"},
        {45958106, "0.6849242365"},
        {60345682, "0.8993455947"},
        {29464195, "0.4391116828"},
    };
    StreamArray streams{};
    InitStreams(streams, 2);
    for (const Case& c : cases) {
        Real u = -1;
        DrawUniform(streams[1], u);
        EXPECT_EQ(streams[1], c.state);
        EXPECT_TRUE(MatchesPrinted(u, c.u));
        EXPECT_EQ(u, c.state / 67099547.0L);
    }
    EXPECT_EQ(streams[2], 11320893.0L);
}

TEST(RandomStreams, FirstDrawsFromStreamTwo)
{
    const Real states[] = {9181502, 63371744, 59231256};
    StreamArray streams{};
    InitStreams(streams, 2);
    for (Real state : states) {
        Real u;
        DrawUniform(streams[2], u);
        EXPECT_EQ(streams[2], state);
    }
    EXPECT_EQ(streams[1], 41357879.0L);
}

TEST(RandomStreams, ExtremeStatesStayInsideUnitInterval)
{
    // The largest state times 32 is the biggest product the reduction meets.
    Real stream = kStreamModulus - 1;
    Real u;
    DrawUniform(stream, u);
    EXPECT_GE(stream, 1.0L);
    EXPECT_LT(stream, static_cast<Real>(kStreamModulus));
    EXPECT_GT(u, 0.0L);
    EXPECT_LT(u, 1.0L);
    // (M-1) * 8192 = -8192 mod M.
    EXPECT_EQ(stream, static_cast<Real>(kStreamModulus - 8192));
}

// Jumping ahead lands where drawing one number after another does, from any state.
TEST(RandomStreams, AdvanceLandsWhereTheDrawsLand)
{
    StreamArray seeded{};
    InitStreams(seeded, 2);
    const Real starts[] = {seeded[1], seeded[2], 1, kStreamModulus - 1};
    const long long counts[] = {0, 1, 2, 3, 1000, 65536, 300001};
    for (const Real start : starts) {
        Real drawn = start, u;
        long long done = 0;
        for (const long long count : counts) {
            for (; done < count; ++done)
                DrawUniform(drawn, u);
            Real jumped = start;
            AdvanceStream(jumped, count);
            EXPECT_EQ(jumped, drawn) << "from " << static_cast<long long>(start) << ", " << count << " draws";
        }
    }
}

// The period: after kStreamPeriod draws a stream is back where it started, and not before
// (8192 generates the multiplicative group: no power 8192^(period / q) is 1 for the prime
// factors q = 2 and 33549773 of the period).
TEST(RandomStreams, ThePeriodIsTheWholeGroup)
{
    ASSERT_EQ(kStreamPeriod, 2LL * 33549773);
    StreamArray seeded{};
    InitStreams(seeded, 2);
    for (const long long draws : {kStreamPeriod, kStreamPeriod / 2, 2LL, 2 * kStreamPeriod}) {
        Real jumped = seeded[1];
        AdvanceStream(jumped, draws);
        EXPECT_EQ(jumped == seeded[1], draws % kStreamPeriod == 0) << draws << " draws";
    }
}
