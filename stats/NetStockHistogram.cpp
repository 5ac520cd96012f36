#include "stats/NetStockHistogram.h"

void RecordNetStock(int count, const HistogramArray& levels, HistogramArray& counts, Real x)
{
    // Also drops a NaN, which compares false with every level.
    if (!(x >= levels[1] && x <= levels[count]))
        return;
    // Smallest b with x <= levels[b]: the levels never decrease, so a bisection finds the
    // bin that a scan upward from 1 would.
    int low = 1;
    int high = count;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (x <= levels[mid])
            high = mid;
        else
            low = mid + 1;
    }
    counts[low] = counts[low] + 1;
}
