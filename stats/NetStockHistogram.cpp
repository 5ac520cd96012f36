#include "stats/NetStockHistogram.h"

void RecordNetStock(int count, const HistogramArray& levels, HistogramArray& counts, Real x)
{
    if (x < levels[1])
        return;
    if (x > levels[count])
        return;
    // A NaN passes both guards but satisfies no x <= level, so it falls through.
    for (int b = 1; b <= count; ++b) {
        if (x <= levels[b]) {
            counts[b] = counts[b] + 1;
            return;
        }
    }
}
