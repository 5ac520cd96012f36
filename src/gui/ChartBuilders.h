#pragma once
// The charts of what the commands computed, built as Qt Charts from the chart data; a
// chart with nothing to show yet says what would fill it.

#include <QChart>

#include "app/ChartData.h"

// The net-stock histogram: the periods ending in each bin as an area, the stockout side
// (net stock below 0) in red; vertical lines at the safety stock and, for (s,S), the
// reorder level. The title gives the run's P{X>=0} and fill rate, and its choices when
// they are not the defaults.
QChart* DistributionChartOf(const std::optional<DistributionChart>& data);
// One cycle of the pattern as a line with points, in a band of one standard deviation of
// the forecast error either side.
QChart* PatternChartOf(const std::optional<PatternChart>& data);
// Requirements and order quantities as bars, end inventory as a line; the three costs
// in the title.
QChart* PlanChartOf(const std::optional<PlanChart>& data);
// Optimize's total cost per period against the safety stock: each run it evaluated and the
// cost curve (with the band of its Total Cost half-widths, the fractile value and the lowest
// cost marked); after a fill-rate target, the evaluations' fill rates on a second axis with
// the target. The choices they were made with in the title when not the defaults.
QChart* CostChartOf(const ChartData& data);
