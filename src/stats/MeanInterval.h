#pragma once
// The mean of a few independent, identically distributed observations with its 95 %
// confidence half-width: the method of independent replications (A. M. Law, Simulation
// Modeling and Analysis, the chapter on output analysis: fixed-sample-size procedures).
//
// With n values X_1..X_n, Xbar = (X_1 + ... + X_n) / n summed left to right,
//   S^2 = sum (X_i - Xbar)^2 / (n - 1),
//   half-width = t(0.975; n - 1) * S / sqrt(n).
// The values are taken one at a time and not kept, so a million replications cost no more
// memory than two: the sum of squares is updated as each comes (B. P. Welford, Note on a
// method for calculating corrected sums of squares and products, Technometrics 4 (1962)
// 419-420), which has no cancellation either; it agrees with the two-pass sum to a few
// units in the last place. Xbar is the plain left-to-right sum divided by n.
// It assumes the values are independent (runs on stretches of random numbers that do not
// overlap) and their mean nearly normal (each value a long-run average).

#include <optional>
#include <span>

#include "model/ModelTypes.h"

struct MeanInterval {
    Real mean = 0;                  // NaN when a value is NaN (and for no value)
    std::optional<Real> halfWidth;  // none with fewer than 2 values or a NaN among them
};

// The values one at a time; Interval() at any point is that of the values so far.
class RunningMeanInterval {
public:
    void Add(Real x)
    {
        ++count_;
        sum_ += x;
        const Real delta = x - runningMean_;
        runningMean_ += delta / count_;
        squares_ += delta * (x - runningMean_);
    }
    MeanInterval Interval() const;

private:
    int count_ = 0;
    Real sum_ = 0;          // left to right: the mean reported
    Real runningMean_ = 0;  // Welford's, which the sum of squares is taken about
    Real squares_ = 0;
};

MeanInterval MeanWithHalfWidth95(std::span<const Real> values);
