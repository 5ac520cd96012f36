/*
 * Reduces values to a count, a sum and a sum of squares, then derives the mean and, from two
 * values on, the Student-t half-width.
 */
#include "stats/MeanInterval.h"

#include <cmath>
#include <limits>

#include "stats/StudentT.h"

MeanInterval RunningMeanInterval::Interval() const
{
    MeanInterval interval;
    if (count_ == 0) {
        interval.mean = std::numeric_limits<Real>::quiet_NaN();
        return interval;
    }
    interval.mean = sum_ / count_;
    if (count_ < 2 || std::isnan(interval.mean))
        return interval;
    // For 1, 2, 3 squares_ is 2, so the root is sqrt(2 / 2 / 3), about 0.577.
    interval.halfWidth = StudentT975(count_ - 1) * std::sqrt(squares_ / (count_ - 1) / count_);
    return interval;
}

MeanInterval MeanWithHalfWidth95(std::span<const Real> values)
{
    RunningMeanInterval running;
    for (const Real x : values)
        running.Add(x);
    return running.Interval();
}
