#pragma once
// The precision of a long-run average by non-overlapping batch means within one run.
//
// A figure observed once per period (a period's cost, whether it ran out of stock, what
// it ordered) is summed in consecutive batches of equal length. The batch length starts
// at the length the caller gives (the pattern length N, so that every batch covers whole
// cycles of the demand pattern) and only ever doubles, so it stays a whole number of
// cycles. When a 40th batch is completed, neighbours are merged pairwise (batches 1+2,
// 3+4, ..., 39+40) into 20 batches of twice the length: at most 39 batches are ever
// kept, in constant memory, and once a run has reached 40 batches it always has 20 to
// 39. A batch still open (the periods after the last whole batch) is not part of any
// interval; it counts only in the caller's point estimate.
//
// The point estimate is not computed here: it stays the caller's (the plain mean over
// all periods, leftovers included, evaluated as the caller evaluates it). What this
// module gives is the half-width to put around it and two diagnostics of the batches.
//
// With k whole batches whose means are Y_1..Y_k, Ybar their mean:
//   S^2 = sum (Y_i - Ybar)^2 / (k - 1)               (sample variance of the batch means)
//   half-width = t(0.975; k - 1) * S / sqrt(k)       (95 %, Student t with k - 1 d.f.)
// This is the interval of the batch-means method as given in the standard simulation
// output texts, e.g. A. M. Law, Simulation Modeling and Analysis (McGraw-Hill), the
// chapter on output analysis for steady-state parameters, and G. S. Fishman, Grouping
// observations in digital simulation, Management Science 24 (1978) 510-521. It assumes
// the batch means are nearly independent and nearly normal; the lag-1 autocorrelation
// and the von Neumann test below are the usual checks of the first.
//
// Every function here reads only its arguments; the accumulator holds no state but its
// own members.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "model/ModelTypes.h"

class BatchMeans {
public:
    // Completing this many batches merges them into half as many.
    static constexpr int kMergeCount = 40;
    static constexpr int kMaxBatches = kMergeCount - 1;

    // firstBatchPeriods >= 1 (std::invalid_argument otherwise): the length of a batch
    // until the first merge. The batches are always the consecutive blocks of the current
    // length from the first period on, so starting at N 2^m instead of N changes nothing
    // once the run has 20 batches of N 2^m periods; it only gives short runs fewer batches.
    explicit BatchMeans(std::int64_t firstBatchPeriods);

    // The figure of the next period. Its cost is that of a sum kept in memory (an extended
    // load, add and store): six figures fed so cost about 6 % of a run's demand draws,
    // against about 1 % by running totals (bench/stats/BatchMeansBench.cpp).
    void Add(Real value)
    {
        open_ += value;
        if (--openRemaining_ == 0)
            CloseBatch();
    }

    // One more period, given as the caller's running total of the figure over all the
    // periods so far (0 before the first): a caller that keeps that total anyway pays a
    // countdown per period, and a subtraction per batch: the batch's sum is the total at
    // its end minus the total at its start. It then carries the rounding of the caller's
    // additions to a large total (for non-negative figures, a relative error below
    // P 2^-64 after P periods: 1e-11 at 10^8 periods), far below any half-width.
    // An accumulator is fed either by running totals or by values (Add, AddPeriods),
    // never both.
    void AddRunningTotal(const Real& runningTotal)
    {
        if (--openRemaining_ == 0)
            CloseBatchAt(runningTotal);
    }

    // The next `periods` periods at once, `sum` their figures' total: typically one
    // pattern cycle, its sum the difference of the caller's running total at the cycle's
    // end and at its start (with the rounding described above). The periods must fit in
    // the open batch (std::invalid_argument otherwise): they always do when every call
    // adds the same number of periods and the first batch length is a multiple of it.
    void AddPeriods(std::int64_t periods, Real sum)
    {
        if (periods < 1 || periods > openRemaining_)
            RefuseOverrun(periods);
        open_ += sum;
        openRemaining_ -= periods;
        if (openRemaining_ == 0)
            CloseBatch();
    }

    // The batches of the figure a + b, for two figures batched alike (the same first batch
    // length and the same periods added; std::invalid_argument otherwise): each batch sum,
    // and the open batch's, is a's plus b's. A total cost (holding + ordering) + penalty
    // is Summed(Summed(holding, ordering), penalty), without a running total of its own.
    static BatchMeans Summed(const BatchMeans& a, const BatchMeans& b);
    // Likewise a - b: for two runs on the same demand batched alike, the batch-by-batch
    // differences, whose half-width is the paired interval of the difference of the two
    // long-run means (common random numbers: the shared demand cancels from each batch).
    static BatchMeans Differenced(const BatchMeans& a, const BatchMeans& b);

    // Whole batches (0..39) and their common length in periods.
    int BatchCount() const { return count_; }
    std::int64_t BatchPeriods() const { return batchPeriods_; }
    // The periods added, and those of them after the last whole batch (0..BatchPeriods-1).
    std::int64_t Periods() const { return count_ * batchPeriods_ + LeftoverPeriods(); }
    std::int64_t LeftoverPeriods() const { return batchPeriods_ - openRemaining_; }

    // The sums of the whole batches, in period order. A batch's sum is what was added to
    // it, left to right; after a merge it is the sum of the two merged sums.
    std::span<const Real> BatchSums() const { return {sums_.data(), static_cast<std::size_t>(count_)}; }
    // Batch i's sum divided by the batch length (0 <= i < BatchCount()).
    Real BatchMean(int i) const { return sums_[i] / batchPeriods_; }

private:
    void CloseBatch();
    void CloseBatchAt(Real runningTotal);
    [[noreturn]] void RefuseOverrun(std::int64_t periods) const;
    // a's batches combined with b's by `op`, after checking they are batched alike.
    template <class Op>
    static BatchMeans Combined(const BatchMeans& a, const BatchMeans& b, Op op);
    // Whether b's batches are the same periods as this accumulator's.
    bool BatchedAlike(const BatchMeans& b) const
    {
        return batchPeriods_ == b.batchPeriods_ && Periods() == b.Periods();
    }

    std::array<Real, kMergeCount> sums_{};
    std::int64_t batchPeriods_;
    std::int64_t openRemaining_;  // periods still missing from the open batch (1..batchPeriods_)
    Real open_ = 0;
    Real totalAtOpen_ = 0;  // the running total when the open batch began (AddRunningTotal)
    int count_ = 0;
};

// The 95 % half-width of the figure's long-run mean (formula above); std::nullopt with
// fewer than 2 whole batches (no interval can be formed). 0 when all batch means are equal.
std::optional<Real> HalfWidth95(const BatchMeans& batches);

// The lag-1 autocorrelation of the batch means,
//   r1 = sum_{i=1}^{k-1} (Y_i - Ybar)(Y_{i+1} - Ybar) / sum_{i=1}^{k} (Y_i - Ybar)^2,
// in [-1, 1]; std::nullopt with fewer than 2 batches or when all batch means are equal.
// Near 0 the batches are long enough; clearly positive, they are too short for the run's
// correlation and the half-width is too small.
std::optional<Real> Lag1Autocorrelation(const BatchMeans& batches);

// The von Neumann ratio test of independence of the batch means, against positive
// correlation (J. von Neumann, Distribution of the ratio of the mean square successive
// difference to the variance, Annals of Mathematical Statistics 12 (1941) 367-395; its
// use on batch means: Fishman 1978, above). The statistic is
//   ratio = sum_{i=1}^{k-1} (Y_{i+1} - Y_i)^2 / sum_{i=1}^{k} (Y_i - Ybar)^2,
// of mean 2 and variance 4 (k - 2) / ((k + 1)(k - 1)) for independent normal means, and
// asymptotically normal; positive correlation makes it small. With the normal
// approximation, at the one-sided 5 % level, independence is rejected when
//   ratio < criticalRatio = 2 - 1.6448536 * sqrt(4 (k - 2) / ((k + 1)(k - 1))),
// 1.301 for 20 batches, 1.419 for 30 and 1.490 for 40 (the tables of the ratio's exact
// 5 % points, B. I. Hart, Annals of Mathematical Statistics 13 (1942), give 1.30, 1.42
// and 1.49).
struct VonNeumannResult {
    Real ratio = 0;
    Real criticalRatio = 0;
    bool independenceRejected = false;  // ratio < criticalRatio
};
inline constexpr int kVonNeumannMinBatches = 8;
inline constexpr Real kNormalUpper5Percent = 1.64485362695147271486L;  // z with P(Z > z) = 0.05

// std::nullopt with fewer than kVonNeumannMinBatches batches (too few for the normal
// approximation; a run that has merged once has 20 or more) or when all batch means are equal.
std::optional<VonNeumannResult> VonNeumannTest(const BatchMeans& batches);

// The 95 % half-width of a ratio of two long-run means, such as the mean order size
// (total ordered / number of orders): `numerator` is fed what each period ordered,
// `denominator` 1 for a period that ordered and 0 otherwise, from the same first batch
// length and the same number of periods (std::invalid_argument otherwise).
//
// Method: the classical ratio estimator on the batch sums (the delta method), as in
// Law, Simulation Modeling and Analysis (estimating ratios of expectations), and
// P. Bratley, B. L. Fox, L. E. Schrage, A Guide to Simulation (Springer, 2nd ed.
// 1987), ratio estimators. With batch sums A_i (numerator) and B_i (denominator),
// Abar, Bbar their means and R = sum A_i / sum B_i over the whole batches:
//   S^2 = (S_AA - 2 R S_AB + R^2 S_BB),  S_XY = sum (X_i - Xbar)(Y_i - Ybar) / (k - 1),
//   half-width = t(0.975; k - 1) * S / (Bbar * sqrt(k)),
// S^2 evaluated as the sample variance of the residuals (A_i - Abar) - R (B_i - Bbar),
// the same quantity without the cancellation of the three terms.
// A batch without any order (B_i = 0, A_i = 0) is an ordinary batch here: only the
// totals are divided, never a batch by itself. std::nullopt with fewer than 2 whole
// batches or when no whole batch has any order (Bbar = 0: the ratio is undefined).
// R is the ratio of the whole batches; the caller's estimate also counts the leftover
// periods, a difference of the order of BatchPeriods / Periods.
std::optional<Real> RatioHalfWidth95(const BatchMeans& numerator, const BatchMeans& denominator);
