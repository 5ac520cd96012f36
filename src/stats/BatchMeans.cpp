/*
 * Sums per-period figures into batches held in a fixed array, and derives half-widths and
 * independence diagnostics from them. The feeding calls count down the open batch, and at zero
 * control reaches CloseBatch, directly or through CloseBatchAt for running totals. The statistics
 * read the accumulator through its const accessors, so they see whole batches only and leave the
 * feeding undisturbed. Too few batches or a zero divisor gives nullopt, while figures batched
 * differently throw.
 */
#include "stats/BatchMeans.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "stats/StudentT.h"

namespace {

// The batch means and their mean; the deviations from it are what every statistic here
// is built from (two passes, so a large common level does not cancel the spread).
struct Deviations {
    std::array<Real, BatchMeans::kMaxBatches> d{};
    int k = 0;
    Real sumOfSquares = 0;
};

// With no whole batch the division is skipped, and k and the sum of squares stay 0, which callers
// test before dividing.
Deviations DeviationsOf(const BatchMeans& b)
{
    Deviations out;
    out.k = b.BatchCount();
    Real mean = 0;
    for (int i = 0; i < out.k; ++i)
        mean += b.BatchMean(i);
    if (out.k > 0)
        mean /= out.k;
    for (int i = 0; i < out.k; ++i) {
        out.d[i] = b.BatchMean(i) - mean;
        out.sumOfSquares += out.d[i] * out.d[i];
    }
    return out;
}

}  // namespace

BatchMeans::BatchMeans(std::int64_t firstBatchPeriods)
    : batchPeriods_(firstBatchPeriods), openRemaining_(firstBatchPeriods)
{
    // A length of 0 would start the countdown at 0, so its first decrement would miss the zero
    // test that closes a batch.
    if (firstBatchPeriods < 1)
        throw std::invalid_argument("A batch needs at least 1 period, not " +
                                    std::to_string(firstBatchPeriods));
}

void BatchMeans::CloseBatch()
{
    sums_[count_] = open_;
    ++count_;
    open_ = 0;
    if (count_ == kMergeCount) {
        // Merging in place works in ascending order: slot i is written only after slots 2i and 2i
        // + 1 are read, and later pairs lie further on. Slots from 20 up keep old values, which
        // count_ hides until they are overwritten.
        for (int i = 0; i < kMergeCount / 2; ++i)
            sums_[i] = sums_[2 * i] + sums_[2 * i + 1];
        count_ = kMergeCount / 2;
        batchPeriods_ *= 2;
    }
    // Set after a possible doubling: starting at 7 periods, the 40th batch leaves 20 of 14, and
    // the next must also take 14.
    openRemaining_ = batchPeriods_;
}

void BatchMeans::CloseBatchAt(Real runningTotal)
{
    // Totals of 30 at the batch's start and 42 at its end give it a sum of 12.
    open_ = runningTotal - totalAtOpen_;
    totalAtOpen_ = runningTotal;
    CloseBatch();
}

template <class Op>
BatchMeans BatchMeans::Combined(const BatchMeans& a, const BatchMeans& b, Op op)
{
    if (!a.BatchedAlike(b))
        throw std::invalid_argument("Only figures batched alike can be combined: batches of " +
                                    std::to_string(a.batchPeriods_) + " and " +
                                    std::to_string(b.batchPeriods_) + " periods, " +
                                    std::to_string(a.Periods()) + " and " +
                                    std::to_string(b.Periods()) + " periods added");
    // The copy brings the batch length, countdown and count. These equal b's, because equal
    // lengths and equal periods imply the same number of whole batches and leftovers.
    BatchMeans combined = a;
    for (int i = 0; i < a.count_; ++i)
        combined.sums_[i] = op(a.sums_[i], b.sums_[i]);
    combined.open_ = op(a.open_, b.open_);
    combined.totalAtOpen_ = op(a.totalAtOpen_, b.totalAtOpen_);
    return combined;
}

BatchMeans BatchMeans::Summed(const BatchMeans& a, const BatchMeans& b)
{
    return Combined(a, b, [](Real x, Real y) { return x + y; });
}

BatchMeans BatchMeans::Differenced(const BatchMeans& a, const BatchMeans& b)
{
    return Combined(a, b, [](Real x, Real y) { return x - y; });
}

void BatchMeans::RefuseOverrun(std::int64_t periods) const
{
    // AddPeriods calls this before changing anything, so a refused call leaves the open batch as
    // it was.
    throw std::invalid_argument(std::to_string(periods) + " periods do not fit in the open batch (" +
                                std::to_string(openRemaining_) + " of " +
                                std::to_string(batchPeriods_) + " periods missing)");
}

std::optional<Real> HalfWidth95(const BatchMeans& batches)
{
    const int k = batches.BatchCount();
    if (k < 2)
        return std::nullopt;
    const Deviations dev = DeviationsOf(batches);
    const Real variance = dev.sumOfSquares / (k - 1);
    // Batch means 1 and 3 give squares summing to 2 and variance 2, so the half-width is the t
    // quantile times 1.
    return StudentT975(k - 1) * std::sqrt(variance / k);
}

std::optional<Real> Lag1Autocorrelation(const BatchMeans& batches)
{
    const Deviations dev = DeviationsOf(batches);
    if (dev.k < 2 || dev.sumOfSquares == 0)
        return std::nullopt;
    Real lagged = 0;
    // Means 1, 1, 3, 3 have deviations -1, -1, 1, 1, whose neighbouring products sum to 1; over
    // squares of 4 that gives 0.25.
    for (int i = 0; i + 1 < dev.k; ++i)
        lagged += dev.d[i] * dev.d[i + 1];
    return lagged / dev.sumOfSquares;
}

std::optional<VonNeumannResult> VonNeumannTest(const BatchMeans& batches)
{
    const Deviations dev = DeviationsOf(batches);
    if (dev.k < kVonNeumannMinBatches || dev.sumOfSquares == 0)
        return std::nullopt;
    Real successive = 0;
    for (int i = 0; i + 1 < dev.k; ++i) {
        // Differences of the deviations are differences of the means, without their level.
        const Real step = dev.d[i + 1] - dev.d[i];
        successive += step * step;
    }
    const Real k = dev.k;
    VonNeumannResult r;
    r.ratio = successive / dev.sumOfSquares;
    r.criticalRatio = 2 - kNormalUpper5Percent * std::sqrt(4 * (k - 2) / ((k + 1) * (k - 1)));
    // One-sided: means that alternate high and low give a large ratio and are not rejected. For 8
    // batches the bound is about 0.985.
    r.independenceRejected = r.ratio < r.criticalRatio;
    return r;
}

std::optional<Real> RatioHalfWidth95(const BatchMeans& numerator, const BatchMeans& denominator)
{
    if (numerator.BatchPeriods() != denominator.BatchPeriods() ||
        numerator.Periods() != denominator.Periods())
        throw std::invalid_argument("A ratio's two figures must be batched alike: batches of " +
                                    std::to_string(numerator.BatchPeriods()) + " and " +
                                    std::to_string(denominator.BatchPeriods()) + " periods, " +
                                    std::to_string(numerator.Periods()) + " and " +
                                    std::to_string(denominator.Periods()) + " periods added");
    const int k = numerator.BatchCount();
    if (k < 2)
        return std::nullopt;
    const std::span<const Real> a = numerator.BatchSums();
    const std::span<const Real> b = denominator.BatchSums();
    Real sumA = 0, sumB = 0;
    for (int i = 0; i < k; ++i) {
        sumA += a[i];
        sumB += b[i];
    }
    // Tested before the divisions by sumB and meanB below.
    if (sumB == 0)
        return std::nullopt;
    const Real meanA = sumA / k;
    const Real meanB = sumB / k;
    const Real ratio = sumA / sumB;
    // The residuals A_i - R B_i have mean 0 and sample variance S_AA - 2 R S_AB + R^2 S_BB;
    // summing their squares is that expression without its cancellation.
    Real squares = 0;
    for (int i = 0; i < k; ++i) {
        const Real residual = (a[i] - meanA) - ratio * (b[i] - meanB);
        squares += residual * residual;
    }
    const Real variance = squares / (k - 1);
    // Dividing by meanB turns a spread in numerator units into one of the ratio. Sums 10, 20 over
    // 1, 3 give ratio 7.5, residuals 2.5 and -2.5, variance 12.5, and so 1.25 times the quantile.
    return StudentT975(k - 1) * std::sqrt(variance / k) / meanB;
}
