#pragma once
// The precision of a run's figures from the batches it kept (sim/FigureBatches.h).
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
#include "sim/FigureBatches.h"

// Checked as CheckFinitePrecision says.
RunPrecision PrecisionOf(const FigureBatches& batches);

// A half-width, lag-1 autocorrelation or von Neumann ratio of finite figures can still
// overflow (figures near the largest extended number): an infinite one raises the
// ArithmeticError "Floating point overflow in the half-width of Total Cost", a NaN one
// "Invalid floating point operation in ...", so that none is ever shown as inf or nan.
void CheckFinitePrecision(const RunPrecision& p);

// The same for the figures themselves (the means of replications can overflow where no
// run did): an infinite figure, or a NaN one other than the mean order quantity and the
// fill rate (undefined without an order, or without demand).
void CheckFiniteFigures(const LongRunResult& r);

// The precision of a figure that is a plain mean over the periods.
FigurePrecision PrecisionOfMean(const BatchMeans& batches);
