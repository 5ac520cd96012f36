#include "stats/NetStockHistogram.h"

void RecordNetStock(int count, const HistogramArray& levels, HistogramArray& counts, Real x)
{
    // Also drops a NaN, which compares false with every level.
    if (!(x >= levels[1] && x <= levels[count]))
        return;
    // Smallest b with x <= levels[b]. The levels are laid evenly, so the bin is first
    // guessed from x's place in the span (in double, which is plenty for a guess) and
    // then settled by comparing with the levels themselves, exactly as a scan would.
    int b = 1;
    if (count > 1) {
        const double span = static_cast<double>(levels[count] - levels[1]);
        const double place = static_cast<double>(x - levels[1]);
        if (span > 0) {
            const double guess = place / span * (count - 1) + 1;
            if (guess >= 1 && guess <= count)  // false for a NaN
                b = static_cast<int>(guess);
            else if (guess > count)
                b = count;
        }
    }
    while (b < count && x > levels[b])
        ++b;
    while (b > 1 && x <= levels[b - 1])
        --b;
    counts[b] = counts[b] + 1;
}
