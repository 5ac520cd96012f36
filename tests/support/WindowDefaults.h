#pragma once
// A model state filled as the window's default fields fill it: A 100, h 1, p 19, a pattern
// of one period of 100, sigma 50, T 10, L 3, safety stock 200 (s 500, S 641).

#include <memory>

#include "model/ModelState.h"

inline std::unique_ptr<ModelState> WindowDefaults(int code, int runLength = 2000)
{
    auto m = std::make_unique<ModelState>();
    m->OrderCost = 100;
    m->HoldingCost = 1;
    m->PenaltyCost = 19;
    m->PatternLength = 1;
    m->DemandPattern[0] = 100;
    m->MeanDemand = 100;
    m->ForecastErrorSD = 50;
    m->Horizon = 10;
    m->LeadTime = 3;
    m->RunLength = runLength;
    m->PolicyCode = static_cast<std::uint8_t>(code);
    m->SafetyStock = 200;
    m->OrderSpread = 141;
    m->ReorderLevel = 500;
    m->OrderUpToLevel = 641;
    m->NetStock[code] = m->SafetyStock;
    return m;
}
