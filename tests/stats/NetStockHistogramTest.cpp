/*
 * RecordNetStock must add one to the bin of the lowest level at or above a value, and drop NaN and
 * values outside the levels in use. Small fixed cases pin down the edges on three levels. A plain
 * scan then acts as the reference for 1501 levels over spans from wide to almost degenerate.
 * Levels and bins are both numbered from 1.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include "stats/NetStockHistogram.h"

namespace {

// Levels 0, 10 and 20 sit at indices 1 to 3, and all other slots start at zero. Bin 1 takes only x
// = 0, since anything lower is dropped.
struct Histogram {
    HistogramArray levels{};
    HistogramArray counts{};
    Histogram()
    {
        levels[1] = 0;
        levels[2] = 10;
        levels[3] = 20;
    }
};

}  // namespace

TEST(NetStockHistogram, BinOfEachValue)
{
    struct Case {
        Real x;
        int bin;  // 0: dropped
    };
    const Case cases[] = {
        {0, 1},       {5, 2},           {10, 2},
        {10.0001L, 3}, {20, 3},         {-0.0001L, 0},
        {20.0001L, 0}, {std::numeric_limits<Real>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        Histogram h;
        RecordNetStock(3, h.levels, h.counts, c.x);
        // Bin 4 lies past the levels in use, so a value above 20 counted there is caught. A case
        // with bin 0 matches no b and requires every count to stay 0.
        for (int b = 1; b <= 4; ++b)
            EXPECT_EQ(h.counts[b], b == c.bin ? 1.0L : 0.0L) << "x = " << static_cast<double>(c.x) << ", bin " << b;
    }
}

TEST(NetStockHistogram, CountsAccumulate)
{
    Histogram h;
    h.counts[2] = 41;
    RecordNetStock(3, h.levels, h.counts, 7);
    RecordNetStock(3, h.levels, h.counts, 3);
    EXPECT_EQ(h.counts[2], 43.0L);
}

TEST(NetStockHistogram, UsesOnlyTheLevelsInUse)
{
    Histogram h;
    h.levels[4] = 30;
    RecordNetStock(3, h.levels, h.counts, 25);
    EXPECT_EQ(h.counts[4], 0.0L);
    RecordNetStock(4, h.levels, h.counts, 25);
    EXPECT_EQ(h.counts[4], 1.0L);
}

namespace {

// The bin rule written as a scan upward from level 1: what the bisection must reproduce.
int ScannedBin(int count, const HistogramArray& levels, Real x)
{
    // NaN passes this check, as both comparisons are false; it then fails each x <= levels[b] and
    // reaches the final return 0.
    if (x < levels[1] || x > levels[count])
        return 0;
    // Where levels coincide, the lowest index wins.
    for (int b = 1; b <= count; ++b)
        if (x <= levels[b])
            return b;
    return 0;
}

}  // namespace

TEST(NetStockHistogram, BisectionAgreesWithTheScanAtAndAroundEveryLevel)
{
    // Levels laid as a run lays them, over a wide span, over one so narrow that
    // neighbouring levels coincide, and over spans beyond double's range, where the search
    // must neither convert to double nor raise a fault.
    const Real spans[][2] = {{-1200, 1200},       {-1789.5L, 3210.25L}, {1, 1 + 1e-16L},
                             {1e400L, 3e400L},   {-1e-400L, 1e-400L}};
    for (const auto& span : spans) {
        std::feclearexcept(FE_ALL_EXCEPT);
        Histogram h;
        const int count = 1501;
        // For the span -1200 to 1200 the step is 2400 / 1500 = 1.6, from -1200 at i = 1 to 1200 at
        // i = 1501.
        for (int i = 1; i <= count; ++i)
            h.levels[i] = (i - 1) * (span[1] - span[0]) / (count - 1) + span[0];
        for (int i = 1; i <= count; ++i) {
            const Real next = h.levels[i == count ? i : i + 1];
            for (Real x : {h.levels[i], std::nextafter(h.levels[i], -1e9L),
                           std::nextafter(h.levels[i], 1e9L), (h.levels[i] + next) / 2}) {
                const int expected = ScannedBin(count, h.levels, x);
                RecordNetStock(count, h.levels, h.counts, x);
                Real total = 0;
                for (int b = 1; b <= count; ++b)
                    total += h.counts[b];
                ASSERT_EQ(total, expected ? 1 : 0) << static_cast<double>(x);
                if (expected) {
                    ASSERT_EQ(h.counts[expected], 1) << static_cast<double>(x);
                    // Emptying the bin again keeps all counts at zero, so the next total is 1 only
                    // if that one value was counted once.
                    h.counts[expected] = 0;
                }
            }
        }
        EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW))
            << static_cast<double>(span[1] - span[0]);
    }
}
