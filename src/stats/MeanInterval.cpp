#include "stats/MeanInterval.h"

#include <cmath>
#include <limits>

#include "stats/StudentT.h"

MeanInterval MeanWithHalfWidth95(std::span<const Real> values)
{
    MeanInterval interval;
    const int n = static_cast<int>(values.size());
    if (n == 0) {
        interval.mean = std::numeric_limits<Real>::quiet_NaN();
        return interval;
    }
    for (const Real x : values)
        interval.mean += x;
    interval.mean /= n;
    if (n < 2 || std::isnan(interval.mean))
        return interval;
    Real sumOfSquares = 0;
    for (const Real x : values)
        sumOfSquares += (x - interval.mean) * (x - interval.mean);
    interval.halfWidth = StudentT975(n - 1) * std::sqrt(sumOfSquares / (n - 1) / n);
    return interval;
}
