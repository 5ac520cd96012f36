#pragma once
// Twelve 20000-period runs whose six figures are recorded in RecordedFigures.h: every
// policy on the window's defaults and on a seasonal pattern of four periods.

#include <memory>

#include "model/ModelState.h"
#include "tests/support/WindowDefaults.h"

struct RecordedRun {
    int N, T, L, code;
};

inline constexpr RecordedRun kRecordedRuns[] = {
    {1, 10, 3, 0}, {1, 10, 3, 1}, {1, 10, 3, 2}, {1, 10, 3, 3}, {1, 10, 3, 4}, {1, 10, 3, 5},
    {4, 30, 0, 0}, {4, 30, 0, 1}, {4, 30, 0, 2}, {4, 30, 0, 3}, {4, 30, 0, 4}, {4, 30, 0, 5},
};
inline constexpr int kRecordedRunCount = sizeof kRecordedRuns / sizeof kRecordedRuns[0];

inline std::unique_ptr<ModelState> RecordedRunModel(const RecordedRun& r)
{
    const Real patterns[][4] = {{100}, {50, 100, 150, 100}};
    auto m = WindowDefaults(r.code, 20000);
    m->PatternLength = r.N;
    for (int i = 0; i < r.N; ++i)
        m->DemandPattern[i] = patterns[r.N == 1 ? 0 : 1][i];
    m->MeanDemand = PatternMean(*m);
    m->SafetyStock = r.N == 1 ? 200 : 50;
    m->Horizon = r.T;
    m->LeadTime = r.L;
    m->ReorderLevel = r.L * m->MeanDemand + m->SafetyStock;
    m->OrderUpToLevel = m->ReorderLevel + 141;
    m->NetStock[r.code] = m->SafetyStock;
    return m;
}

// Holding, penalty, order and total cost, P{X>=0} and mean order quantity of a run.
inline void RecordedFiguresOf(const ModelState& m, int code, Real figures[6])
{
    const Real got[] = {m.AvgHoldingCost[code], m.AvgPenaltyCost[code], m.AvgOrderCost[code],
                        m.AvgTotalCost[code],   m.NonStockoutProb[code], m.MeanOrderQty[code]};
    for (int i = 0; i < 6; ++i)
        figures[i] = got[i];
}
