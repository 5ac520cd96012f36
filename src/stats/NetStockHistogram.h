#pragma once
// The net-stock histogram: levels[1..count] ascending bin upper edges; bin 1 holds
// exactly levels[1], bin b >= 2 holds levels[b-1] < x <= levels[b].

#include "model/ModelTypes.h"

// Adds one observation to the smallest bin b with x <= levels[b]; values below
// levels[1], above levels[count], or not a number are dropped.
void RecordNetStock(int count, const HistogramArray& levels, HistogramArray& counts, Real x);

// Where the search for a bin starts, for levels laid evenly: worked out once per
// histogram, it spares every observation a division. Any guide gives the same bins; a
// good one only makes the search short.
struct BinGuide {
    double binsPerUnit = 0;  // 0: the search starts at bin 1
};
BinGuide GuideFor(int count, const HistogramArray& levels);

void RecordNetStock(int count, const HistogramArray& levels, HistogramArray& counts, Real x,
                    const BinGuide& guide);

// The bin RecordNetStock adds x to; 0 when it drops x.
int NetStockBin(int count, const HistogramArray& levels, Real x, const BinGuide& guide);
