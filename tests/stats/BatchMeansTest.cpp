// Batch means within a run: the batches kept (lengths, merges, leftovers), the half-width,
// the diagnostics and the ratio interval on series worked by hand; then the intervals'
// coverage on seeded series whose true mean is known: i.i.d. normal (close to the
// textbook interval), AR(1) with strong positive correlation (the textbook interval is far
// too narrow, batch means is not) and a ratio of two means.
//
// Expected values are written from the formulas, with the t quantiles as printed to full
// precision in the literature (t(0.975; 2) = 4.302652729749464, t(0.975; 19) =
// 2.093024054408263, t(0.975; 31) = 2.039513446396408), not taken from the code under test.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "stats/BatchMeans.h"

namespace {

constexpr long double kT2 = 4.302652729749464L;
constexpr long double kT31 = 2.039513446396408L;

BatchMeans Fed(std::int64_t firstBatchPeriods, const std::vector<long double>& values)
{
    BatchMeans b(firstBatchPeriods);
    for (long double v : values)
        b.Add(v);
    return b;
}

void ExpectRelativelyNear(long double actual, long double expected, long double tolerance)
{
    EXPECT_NEAR(static_cast<double>(actual / expected), 1.0, static_cast<double>(tolerance))
        << static_cast<double>(actual) << " against " << static_cast<double>(expected);
}

}  // namespace

// Batches of 2 over 1 3 | 2 6 | 4 4 | 7: means 2, 4, 4 and one period left over.
// Ybar = 10/3, deviations -4/3, 2/3, 2/3, sum of squares 8/3, S^2 = 4/3, S/sqrt(3) = 2/3.
TEST(BatchMeans, SmallSeriesWorkedByHand)
{
    const BatchMeans b = Fed(2, {1, 3, 2, 6, 4, 4, 7});
    EXPECT_EQ(b.BatchCount(), 3);
    EXPECT_EQ(b.BatchPeriods(), 2);
    EXPECT_EQ(b.Periods(), 7);
    EXPECT_EQ(b.LeftoverPeriods(), 1);
    ASSERT_EQ(b.BatchSums().size(), 3u);
    EXPECT_EQ(b.BatchSums()[0], 4);
    EXPECT_EQ(b.BatchSums()[1], 8);
    EXPECT_EQ(b.BatchSums()[2], 8);
    EXPECT_EQ(b.BatchMean(1), 4);

    ASSERT_TRUE(HalfWidth95(b).has_value());
    ExpectRelativelyNear(*HalfWidth95(b), kT2 * 2 / 3, 1e-15L);
    // (-4/3 * 2/3 + 2/3 * 2/3) / (8/3) = -1/6
    ASSERT_TRUE(Lag1Autocorrelation(b).has_value());
    ExpectRelativelyNear(*Lag1Autocorrelation(b), -1.0L / 6, 1e-15L);
    EXPECT_FALSE(VonNeumannTest(b).has_value());  // 3 batches are too few for it
}

TEST(BatchMeans, LeftoverPeriodsDoNotEnterTheInterval)
{
    const BatchMeans a = Fed(2, {1, 3, 2, 6, 4, 4});
    const BatchMeans b = Fed(2, {1, 3, 2, 6, 4, 4, 1000});
    EXPECT_EQ(a.LeftoverPeriods(), 0);
    EXPECT_EQ(b.LeftoverPeriods(), 1);
    EXPECT_EQ(*HalfWidth95(a), *HalfWidth95(b));
    EXPECT_EQ(*Lag1Autocorrelation(a), *Lag1Autocorrelation(b));
}

TEST(BatchMeans, NoIntervalBelowTwoWholeBatches)
{
    const BatchMeans cases[] = {Fed(3, {}), Fed(3, {5, 6}), Fed(3, {5, 6, 7}), Fed(3, {5, 6, 7, 8, 9})};
    for (const BatchMeans& b : cases) {
        EXPECT_LT(b.BatchCount(), 2);
        EXPECT_FALSE(HalfWidth95(b).has_value()) << b.Periods() << " periods";
        EXPECT_FALSE(Lag1Autocorrelation(b).has_value()) << b.Periods() << " periods";
        EXPECT_FALSE(VonNeumannTest(b).has_value()) << b.Periods() << " periods";
    }
    EXPECT_TRUE(HalfWidth95(Fed(3, {5, 6, 7, 8, 9, 10})).has_value());
}

TEST(BatchMeans, EqualBatchMeansGiveAZeroWidthAndNoDiagnostics)
{
    BatchMeans b(4);
    for (int t = 0; t < 4 * 12; ++t)
        b.Add(t % 4);  // every batch 0 1 2 3
    EXPECT_EQ(b.BatchCount(), 12);
    EXPECT_EQ(*HalfWidth95(b), 0);
    EXPECT_FALSE(Lag1Autocorrelation(b).has_value());
    EXPECT_FALSE(VonNeumannTest(b).has_value());
}

TEST(BatchMeans, RefusesAnEmptyBatchLength)
{
    EXPECT_THROW(BatchMeans(0), std::invalid_argument);
    EXPECT_THROW(BatchMeans(-12), std::invalid_argument);
}

// The batches kept after any number of periods: lengths double at each 40th batch.
TEST(BatchMeans, MergesNeighboursAtFortyBatches)
{
    const struct {
        std::int64_t first;
        std::int64_t periods;
        int batches;
        std::int64_t batchPeriods;
        std::int64_t leftover;
    } cases[] = {
        {1, 39, 39, 1, 0},    {1, 40, 20, 2, 0},      {1, 41, 20, 2, 1},
        {1, 79, 39, 2, 1},    {1, 80, 20, 4, 0},      {3, 119, 39, 3, 2},
        {3, 120, 20, 6, 0},   {12, 12 * 40 - 1, 39, 12, 11},
        // 10^6 periods from 1: 15 merges (the last at 40 * 2^14 = 655360), batches of 2^15.
        {1, 1000000, 30, 32768, 1000000 - 30 * 32768},
    };
    for (const auto& c : cases) {
        BatchMeans b(c.first);
        for (std::int64_t t = 0; t < c.periods; ++t)
            b.Add(1);
        EXPECT_EQ(b.BatchCount(), c.batches) << c.first << ", " << c.periods;
        EXPECT_EQ(b.BatchPeriods(), c.batchPeriods) << c.first << ", " << c.periods;
        EXPECT_EQ(b.LeftoverPeriods(), c.leftover) << c.first << ", " << c.periods;
        EXPECT_EQ(b.Periods(), c.periods);
        for (int i = 0; i < b.BatchCount(); ++i)
            EXPECT_EQ(b.BatchMean(i), 1) << c.first << ", " << c.periods << ", batch " << i;
    }
}

// Values 1..40 in batches of 1: the 40th merges them into 20 batches of 2 whose means are
// 1.5, 3.5, ..., 39.5; the next period opens a batch of 2, not of 1.
TEST(BatchMeans, MergedBatchesAreTheNeighboursTogether)
{
    BatchMeans b(1);
    for (int t = 1; t <= 40; ++t)
        b.Add(t);
    ASSERT_EQ(b.BatchCount(), 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(b.BatchSums()[i], 4 * i + 3);
        EXPECT_EQ(b.BatchMean(i), 2 * i + 1.5L);
    }
    b.Add(100);
    EXPECT_EQ(b.BatchCount(), 20);
    b.Add(200);
    ASSERT_EQ(b.BatchCount(), 21);
    EXPECT_EQ(b.BatchMean(20), 150);
}

// After many merges the batches are the blocks of BatchPeriods() consecutive periods, as
// a caller summing the raw series block by block finds them (to rounding: a merged sum
// adds partial sums).
TEST(BatchMeans, BatchesAreConsecutiveBlocksAfterMerges)
{
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> u(-50, 150);
    std::vector<long double> series(5 * 40 * 8 + 17);
    for (long double& x : series)
        x = u(rng);
    const BatchMeans b = Fed(5, series);
    ASSERT_EQ(b.BatchPeriods(), 5 * 16);
    ASSERT_EQ(b.BatchCount(), static_cast<int>(series.size() / 80));
    EXPECT_EQ(b.LeftoverPeriods(), static_cast<std::int64_t>(series.size() % 80));
    for (int i = 0; i < b.BatchCount(); ++i) {
        long double block = 0;
        for (int t = 0; t < 80; ++t)
            block += series[i * 80 + t];
        EXPECT_NEAR(static_cast<double>(b.BatchSums()[i]), static_cast<double>(block), 1e-12 * 80 * 150) << "batch " << i;
    }
    // 20 batches: t(0.975; 19) = 2.093024054408263 times the standard error of the block means.
    ASSERT_EQ(b.BatchCount(), 20);
    long double mean = 0;
    for (int i = 0; i < 20; ++i)
        for (int t = 0; t < 80; ++t)
            mean += series[i * 80 + t];
    mean /= 20 * 80;
    long double squares = 0;
    for (int i = 0; i < 20; ++i) {
        long double block = 0;
        for (int t = 0; t < 80; ++t)
            block += series[i * 80 + t];
        squares += (block / 80 - mean) * (block / 80 - mean);
    }
    ExpectRelativelyNear(*HalfWidth95(b), 2.093024054408263L * std::sqrt(squares / 19 / 20), 1e-12L);
}

// A caller keeping running totals feeds whole pattern cycles: the batches are those of
// the same periods fed one by one (whole numbers, so exactly).
TEST(BatchMeans, CyclesAtOnceMakeTheSameBatchesAsPeriods)
{
    constexpr int kCycle = 12;
    BatchMeans byPeriod(kCycle), byCycle(kCycle);
    long double total = 0, totalAtCycleStart = 0;
    for (int t = 1; t <= kCycle * 1000 + 5; ++t) {
        const long double x = (t * 7919) % 101;
        byPeriod.Add(x);
        total += x;
        if (t % kCycle == 0) {
            byCycle.AddPeriods(kCycle, total - totalAtCycleStart);
            totalAtCycleStart = total;
        }
    }
    EXPECT_EQ(byCycle.BatchPeriods(), byPeriod.BatchPeriods());
    ASSERT_EQ(byCycle.BatchCount(), byPeriod.BatchCount());
    for (int i = 0; i < byCycle.BatchCount(); ++i)
        EXPECT_EQ(byCycle.BatchSums()[i], byPeriod.BatchSums()[i]) << "batch " << i;
    EXPECT_EQ(byPeriod.Periods(), kCycle * 1000 + 5);
    EXPECT_EQ(byCycle.Periods(), kCycle * 1000);  // the unfinished cycle was never given
}

// A caller keeping running totals may give them instead of the values: the batches are
// the same (exactly for whole numbers; to the rounding of the totals otherwise).
TEST(BatchMeans, RunningTotalsMakeTheSameBatchesAsValues)
{
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> u(0, 300);
    for (const bool whole : {true, false}) {
        BatchMeans byValue(7), byTotal(7);
        long double total = 0;
        for (int t = 0; t < 7 * 40 * 16 + 3; ++t) {
            const long double x = whole ? std::floor(u(rng)) : u(rng);
            byValue.Add(x);
            total += x;
            byTotal.AddRunningTotal(total);
        }
        EXPECT_EQ(byTotal.Periods(), byValue.Periods());
        EXPECT_EQ(byTotal.BatchPeriods(), byValue.BatchPeriods());
        ASSERT_EQ(byTotal.BatchCount(), byValue.BatchCount());
        for (int i = 0; i < byTotal.BatchCount(); ++i) {
            if (whole)
                EXPECT_EQ(byTotal.BatchSums()[i], byValue.BatchSums()[i]) << "batch " << i;
            else
                ExpectRelativelyNear(byTotal.BatchSums()[i], byValue.BatchSums()[i], 1e-15L);
        }
        ExpectRelativelyNear(*HalfWidth95(byTotal), *HalfWidth95(byValue), whole ? 0 : 1e-12L);
    }
}

// Batches are the blocks of the current length from period 1: starting at 12 instead of
// 3 periods gives the same 20 batches of 48 after 1000 periods (3 merges at 120, 240 and
// 480 periods against none, then both merge at 480 and 960).
TEST(BatchMeans, ALongerFirstBatchChangesNothingOnceMerged)
{
    BatchMeans from3(3), from12(12);
    for (int t = 1; t <= 1000; ++t) {
        from3.Add(t % 17);
        from12.Add(t % 17);
    }
    EXPECT_EQ(from3.BatchPeriods(), 48);
    EXPECT_EQ(from12.BatchPeriods(), 48);
    ASSERT_EQ(from3.BatchCount(), 20);
    ASSERT_EQ(from12.BatchCount(), 20);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(from3.BatchSums()[i], from12.BatchSums()[i]) << "batch " << i;
}

TEST(BatchMeans, RefusesPeriodsThatOverrunTheOpenBatch)
{
    BatchMeans b(10);
    b.AddPeriods(4, 1);
    b.Add(1);
    b.AddPeriods(4, 1);  // 9 of 10
    EXPECT_THROW(b.AddPeriods(2, 1), std::invalid_argument);
    EXPECT_THROW(b.AddPeriods(0, 1), std::invalid_argument);
    EXPECT_EQ(b.Periods(), 9);  // a refused call adds nothing
    b.AddPeriods(1, 1);
    EXPECT_EQ(b.BatchCount(), 1);
    EXPECT_EQ(b.BatchSums()[0], 4);
}

// A total cost from its three parts' batches: the batches of the total fed directly
// (whole numbers, so exactly), leftovers included.
TEST(BatchMeans, SummedFiguresAreTheFigureOfTheSum)
{
    BatchMeans holding(4), ordering(4), penalty(4), total(4);
    for (int t = 1; t <= 4 * 40 * 2 + 3; ++t) {
        const long double h = t % 7, o = t % 3 == 0 ? 50 : 0, p = (t * 13) % 5;
        holding.Add(h);
        ordering.Add(o);
        penalty.Add(p);
        total.Add((h + o) + p);
    }
    const BatchMeans summed = BatchMeans::Summed(BatchMeans::Summed(holding, ordering), penalty);
    EXPECT_EQ(summed.Periods(), total.Periods());
    EXPECT_EQ(summed.BatchPeriods(), total.BatchPeriods());
    ASSERT_EQ(summed.BatchCount(), total.BatchCount());
    for (int i = 0; i < total.BatchCount(); ++i)
        EXPECT_EQ(summed.BatchSums()[i], total.BatchSums()[i]) << "batch " << i;
    EXPECT_EQ(*HalfWidth95(summed), *HalfWidth95(total));

    EXPECT_THROW(BatchMeans::Summed(holding, Fed(4, {1, 2, 3})), std::invalid_argument);
    EXPECT_THROW(BatchMeans::Summed(Fed(2, {1, 2, 3, 4}), Fed(4, {1, 2, 3, 4})), std::invalid_argument);
}

// Two policies on the same demand, batches of 2: a = 5 7 | 9 3 | 6 8 | 1 (means 6, 6, 7),
// b = 4 6 | 6 4 | 5 5 | 9 (means 5, 5, 5). The paired differences are 1, 1, 2: mean 4/3,
// deviations -1/3, -1/3, 2/3, S^2 = (6/9) / 2 = 1/3, half-width t(0.975; 2) sqrt(1/9) = t/3.
TEST(BatchMeans, PairedDifferencesWorkedByHand)
{
    const BatchMeans a = Fed(2, {5, 7, 9, 3, 6, 8, 1});
    const BatchMeans b = Fed(2, {4, 6, 6, 4, 5, 5, 9});
    const BatchMeans d = BatchMeans::Differenced(a, b);
    ASSERT_EQ(d.BatchCount(), 3);
    EXPECT_EQ(d.BatchSums()[0], 2);
    EXPECT_EQ(d.BatchSums()[1], 2);
    EXPECT_EQ(d.BatchSums()[2], 4);
    EXPECT_EQ(d.LeftoverPeriods(), 1);
    ExpectRelativelyNear(*HalfWidth95(d), kT2 / 3, 1e-15L);
    EXPECT_THROW(BatchMeans::Differenced(a, Fed(2, {1, 2})), std::invalid_argument);
}

// Figures that move together batch by batch (a common demand) and differ by a small amount
// of their own: the paired half-width is that of the small part alone, far below either
// figure's own half-width.
TEST(BatchMeans, PairingRemovesWhatBothFiguresShare)
{
    BatchMeans a(1), b(1);
    for (int i = 0; i < 30; ++i) {
        const long double shared = (i * 37) % 11, own = (i % 3) / 10.0L;
        a.Add(100 + shared + own);
        b.Add(90 + shared);
    }
    const long double paired = *HalfWidth95(BatchMeans::Differenced(a, b));
    EXPECT_GT(paired, 0);
    EXPECT_LT(paired * 10, *HalfWidth95(a));
    EXPECT_LT(paired * 10, *HalfWidth95(b));
}

// Means 1..8 (a trend): ratio 7/42, lag-1 autocorrelation 26.25/42 = 0.625; means
// alternating 1, 2: ratio 7/2. The critical ratio for 8 means is
// 2 - 1.6448536 sqrt(24/63) = 0.9847743.
TEST(BatchMeans, VonNeumannTestWorkedByHand)
{
    const BatchMeans trend = Fed(1, {1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_TRUE(VonNeumannTest(trend).has_value());
    ExpectRelativelyNear(VonNeumannTest(trend)->ratio, 1.0L / 6, 1e-15L);
    EXPECT_NEAR(static_cast<double>(VonNeumannTest(trend)->criticalRatio), 0.9847743, 1e-7);
    EXPECT_TRUE(VonNeumannTest(trend)->independenceRejected);
    ExpectRelativelyNear(*Lag1Autocorrelation(trend), 0.625L, 1e-15L);

    const BatchMeans alternating = Fed(1, {1, 2, 1, 2, 1, 2, 1, 2});
    ExpectRelativelyNear(VonNeumannTest(alternating)->ratio, 3.5L, 1e-15L);
    EXPECT_FALSE(VonNeumannTest(alternating)->independenceRejected);

    EXPECT_FALSE(VonNeumannTest(Fed(1, {1, 2, 3, 4, 5, 6, 7})).has_value());
}

// The normal approximation's 5 % points beside the exact ones tabled to two decimals.
TEST(BatchMeans, VonNeumannCriticalRatioMatchesTheTables)
{
    const struct {
        int batches;
        double tabled;
    } cases[] = {{20, 1.30}, {30, 1.42}};
    for (const auto& c : cases) {
        BatchMeans b(1);
        for (int t = 0; t < c.batches; ++t)
            b.Add(t % 3);
        ASSERT_EQ(b.BatchCount(), c.batches);
        EXPECT_NEAR(static_cast<double>(VonNeumannTest(b)->criticalRatio), c.tabled, 0.005) << c.batches;
    }
}

// Orders in batches of 2 periods: (10, 0) | (0, 0) | (10, 20) | (5): batch sums A = 10, 0,
// 30 of B = 1, 0, 2 orders, the second batch without any. R = 40/3, Bbar = 1,
// S_AA = 2100/9, S_AB = 15, S_BB = 1, S^2 = 2100/9 - 400 + 1600/9 = 100/9, so the
// half-width is t(0.975; 2) (10/3) / sqrt(3).
TEST(BatchMeansRatio, WorkedByHandWithABatchWithoutOrders)
{
    const BatchMeans ordered = Fed(2, {10, 0, 0, 0, 10, 20, 5});
    const BatchMeans orders = Fed(2, {1, 0, 0, 0, 1, 1, 1});
    ASSERT_TRUE(RatioHalfWidth95(ordered, orders).has_value());
    ExpectRelativelyNear(*RatioHalfWidth95(ordered, orders), kT2 * 10 / 3 / std::sqrt(3.0L), 1e-15L);
}

TEST(BatchMeansRatio, NoIntervalWithoutOrdersOrBatches)
{
    EXPECT_FALSE(RatioHalfWidth95(Fed(2, {0, 0, 0, 0, 9}), Fed(2, {0, 0, 0, 0, 1})).has_value());
    EXPECT_FALSE(RatioHalfWidth95(Fed(2, {3, 4, 5}), Fed(2, {1, 1, 1})).has_value());
}

TEST(BatchMeansRatio, RefusesFiguresBatchedDifferently)
{
    EXPECT_THROW(RatioHalfWidth95(Fed(2, {1, 2, 3, 4}), Fed(1, {1, 1, 1, 1})), std::invalid_argument);
    EXPECT_THROW(RatioHalfWidth95(Fed(2, {1, 2, 3, 4, 5}), Fed(2, {1, 1, 1, 1})), std::invalid_argument);
}

// Seeded replications of series with a known mean. 12800 periods from batches of 25 end
// with 32 batches of 400 (merges at 1000, 2000, 4000 and 8000 periods).
class Coverage : public ::testing::Test {
protected:
    static constexpr int kReplications = 400;
    static constexpr int kPeriods = 12800;
    static constexpr int kFirstBatch = 25;

    // Counts over the replications.
    struct Tally {
        int covered = 0;
        int naiveCovered = 0;
        int rejected = 0;
        long double widthRatio = 0;  // sum of batch-means half-width / textbook half-width
    };

    // One replication of `series`: the batch-means interval and the textbook i.i.d. one
    // (z = 1.96 for 12799 degrees of freedom, to 3 digits) about the plain mean.
    static void Count(const std::vector<long double>& series, long double mean, Tally& tally)
    {
        BatchMeans b(kFirstBatch);
        long double sum = 0;
        for (long double x : series) {
            b.Add(x);
            sum += x;
        }
        EXPECT_EQ(b.BatchCount(), 32);
        EXPECT_EQ(b.BatchPeriods(), 400);
        const long double estimate = sum / series.size();
        long double squares = 0;
        for (long double x : series)
            squares += (x - estimate) * (x - estimate);
        const long double naive = 1.960L * std::sqrt(squares / (series.size() - 1) / series.size());
        const long double width = *HalfWidth95(b);
        tally.covered += std::fabs(estimate - mean) <= width;
        tally.naiveCovered += std::fabs(estimate - mean) <= naive;
        tally.rejected += VonNeumannTest(b)->independenceRejected;
        tally.widthRatio += width / naive;
    }

    // The figures, in the test's XML report (--gtest_output=xml).
    static void Record(const Tally& tally)
    {
        RecordProperty("coverage", std::to_string(static_cast<double>(tally.covered) / kReplications));
        RecordProperty("textbook_coverage", std::to_string(static_cast<double>(tally.naiveCovered) / kReplications));
        RecordProperty("von_neumann_rejections", std::to_string(static_cast<double>(tally.rejected) / kReplications));
        RecordProperty("mean_width_over_textbook", std::to_string(static_cast<double>(tally.widthRatio / kReplications)));
    }
};

// Independent normal values: both intervals cover about 95 %; the batch-means half-width
// is on average the textbook one times t(0.975; 31) c4(32) / 1.96 = 1.033 (c4: the bias of
// a sample standard deviation); the von Neumann test rejects about 5 % of the time.
TEST_F(Coverage, IndependentNormalSeriesIsCloseToTheTextbookInterval)
{
    std::mt19937_64 rng(20261216);
    std::normal_distribution<double> normal(10.0, 3.0);
    Tally tally;
    std::vector<long double> series(kPeriods);
    for (int r = 0; r < kReplications; ++r) {
        for (long double& x : series)
            x = normal(rng);
        Count(series, 10, tally);
    }
    const double share = static_cast<double>(tally.covered) / kReplications;
    const double naiveShare = static_cast<double>(tally.naiveCovered) / kReplications;
    Record(tally);
    EXPECT_GE(share, 0.92);
    EXPECT_LE(share, 0.98);
    EXPECT_GE(naiveShare, 0.92);
    EXPECT_LE(naiveShare, 0.98);
    const double c4 = 0.9920;  // c4(32) = sqrt(2/31) Gamma(16) / Gamma(15.5)
    EXPECT_NEAR(static_cast<double>(tally.widthRatio / kReplications), static_cast<double>(kT31) * c4 / 1.96, 0.025);
    EXPECT_LE(static_cast<double>(tally.rejected) / kReplications, 0.10);
}

// X_t = 10 + 0.9 (X_{t-1} - 10) + e_t, started in the stationary law: the variance of the
// mean is (1 + 0.9)/(1 - 0.9) = 19 times the i.i.d. one, so the textbook interval is
// sqrt(19) = 4.4 times too narrow (coverage about 2 Phi(1.96/4.36) - 1 = 0.35). Batches
// of 400 periods are nearly independent: batch means covers about 95 %.
TEST_F(Coverage, StronglyCorrelatedSeriesDefeatsTheTextbookIntervalNotBatchMeans)
{
    std::mt19937_64 rng(4711);
    std::normal_distribution<double> normal(0.0, 1.0);
    const long double phi = 0.9L;
    const long double stationarySd = 1 / std::sqrt(1 - phi * phi);
    Tally tally;
    std::vector<long double> series(kPeriods);
    for (int r = 0; r < kReplications; ++r) {
        long double x = stationarySd * normal(rng);
        for (long double& v : series) {
            x = phi * x + normal(rng);
            v = 10 + x;
        }
        Count(series, 10, tally);
    }
    const double share = static_cast<double>(tally.covered) / kReplications;
    const double naiveShare = static_cast<double>(tally.naiveCovered) / kReplications;
    Record(tally);
    EXPECT_GE(share, 0.90);
    EXPECT_LE(share, 0.98);
    EXPECT_LE(naiveShare, 0.50);
    EXPECT_LE(static_cast<double>(tally.rejected) / kReplications, 0.15);
}

// With batches of one period the same series is visibly correlated: r1 near 0.9 and the
// von Neumann test rejects independence nearly always.
TEST_F(Coverage, TooShortBatchesAreFlagged)
{
    std::mt19937_64 rng(99);
    std::normal_distribution<double> normal(0.0, 1.0);
    int rejected = 0;
    long double r1 = 0;
    constexpr int kRuns = 200;
    for (int r = 0; r < kRuns; ++r) {
        BatchMeans b(1);
        long double x = normal(rng) / std::sqrt(1 - 0.81L);
        for (int t = 0; t < 39; ++t) {
            x = 0.9L * x + normal(rng);
            b.Add(x);
        }
        ASSERT_EQ(b.BatchCount(), 39);
        rejected += VonNeumannTest(b)->independenceRejected;
        r1 += *Lag1Autocorrelation(b);
    }
    RecordProperty("von_neumann_rejections", std::to_string(static_cast<double>(rejected) / kRuns));
    RecordProperty("mean_lag1_autocorrelation", std::to_string(static_cast<double>(r1 / kRuns)));
    EXPECT_GE(rejected, kRuns * 9 / 10);
    EXPECT_GE(static_cast<double>(r1 / kRuns), 0.6);
}

// Orders in a share of the periods, of a size uniform on [20, 80]: the mean order size is
// 50. With orders in 0.5 % of the periods, a batch of 400 periods holds 2 orders on
// average and about one batch in eight holds none.
TEST_F(Coverage, RatioIntervalCoversAKnownRatio)
{
    const struct {
        double orderShare;
        double minEmptyBatches;  // per run, on average
    } cases[] = {{0.3, 0}, {0.005, 2}};
    for (const auto& c : cases) {
        std::mt19937_64 rng(31337);
        std::bernoulli_distribution orders(c.orderShare);
        std::uniform_real_distribution<double> size(20, 80);
        int covered = 0, emptyBatches = 0;
        for (int r = 0; r < kReplications; ++r) {
            BatchMeans ordered(kFirstBatch), count(kFirstBatch);
            long double total = 0;
            long double n = 0;
            for (int t = 0; t < kPeriods; ++t) {
                const bool order = orders(rng);
                const long double q = order ? size(rng) : 0;
                ordered.Add(q);
                count.Add(order ? 1 : 0);
                total += q;
                n += order ? 1 : 0;
            }
            for (Real b : count.BatchSums())
                emptyBatches += b == 0;
            const long double estimate = total / n;
            covered += std::fabs(estimate - 50) <= *RatioHalfWidth95(ordered, count);
        }
        const double share = static_cast<double>(covered) / kReplications;
        const std::string name = "share_" + std::to_string(c.orderShare);
        RecordProperty(name + "_coverage", std::to_string(share));
        RecordProperty(name + "_empty_batches_per_run", std::to_string(static_cast<double>(emptyBatches) / kReplications));
        EXPECT_GE(static_cast<double>(emptyBatches) / kReplications, c.minEmptyBatches) << c.orderShare;
        EXPECT_GE(share, 0.91) << c.orderShare;
        EXPECT_LE(share, 0.98) << c.orderShare;
    }
}
