#include <gtest/gtest.h>

#include <limits>

#include "stats/NetStockHistogram.h"

namespace {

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
