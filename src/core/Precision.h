#pragma once
// The precision of a run's figures from the batches it kept (sim/RunBatches.h).
//
// Each cost figure and the share of periods without stockout is a plain mean over the
// periods, so its half-width is that of its batch means. The share without stockout is one
// minus the mean of the stockout indicator: the same batches, the same half-width (its
// denominator is the fixed number of periods, so it is not treated as a ratio). The mean
// order quantity divides the quantity ordered by the number of orders, both random: it is
// a ratio of two means and gets the ratio estimator's half-width (RatioHalfWidth95 in
// stats/BatchMeans.h: the delta method on the batch sums, after Law, Simulation Modeling
// and Analysis, and Bratley, Fox and Schrage, A Guide to Simulation). So does the fill
// rate, the demand met from stock over the demand, both random.

#include "core/Results.h"
#include "sim/RunBatches.h"

RunPrecision PrecisionOf(const RunBatches& batches);

// The precision of a figure that is a plain mean over the periods.
FigurePrecision PrecisionOfMean(const BatchMeans& batches);
