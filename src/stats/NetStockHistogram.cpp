#include "stats/NetStockHistogram.h"

namespace {

// Spans the guide works in: far inside double's range, so that no conversion overflows.
constexpr Real kSmallestSpan = 1e-300L;
constexpr Real kLargestSpan = 1e300L;

}  // namespace

BinGuide GuideFor(int count, const HistogramArray& levels)
{
    BinGuide guide;
    const Real span = levels[count] - levels[1];
    if (count > 1 && span >= kSmallestSpan && span <= kLargestSpan)  // false for a NaN
        guide.binsPerUnit = (count - 1) / static_cast<double>(span);
    return guide;
}

void RecordNetStock(int count, const HistogramArray& levels, HistogramArray& counts, Real x)
{
    RecordNetStock(count, levels, counts, x, GuideFor(count, levels));
}

void RecordNetStock(int count, const HistogramArray& levels, HistogramArray& counts, Real x,
                    const BinGuide& guide)
{
    if (const int b = NetStockBin(count, levels, x, guide))
        counts[b] = counts[b] + 1;
}

int NetStockBin(int count, const HistogramArray& levels, Real x, const BinGuide& guide)
{
    // Also drops a NaN, which compares false with every level.
    if (!(x >= levels[1] && x <= levels[count]))
        return 0;
    // Smallest b with x <= levels[b]: first guessed from x's place in the span (in double,
    // which is plenty for a guess), then settled by comparing with the levels themselves,
    // exactly as a scan would.
    int b = 1;
    if (guide.binsPerUnit > 0) {
        const double guess = static_cast<double>(x - levels[1]) * guide.binsPerUnit + 1;
        if (guess >= 1 && guess <= count)
            b = static_cast<int>(guess);
        else if (guess > count)
            b = count;
    }
    while (b < count && x > levels[b])
        ++b;
    while (b > 1 && x <= levels[b - 1])
        --b;
    return b;
}
