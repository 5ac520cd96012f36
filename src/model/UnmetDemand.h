#pragma once
// What becomes of demand that the stock on hand cannot meet: backordered (the default, with
// which every figure is what it has always been) or lost. The sequence of events of a period
// in either case is that of SimulateLongRun (sim/SimulateLongRun.h).

#include <cstdint>

#include "model/DemandSource.h"

enum class UnmetDemand : std::uint8_t {
    Backorder,  // met later, from the next arrivals; p per unit short and period
    Lost,       // lost at once; p per unit lost, once
};

inline constexpr ChoiceOption<UnmetDemand, 2> kUnmetOption{
    "--unmet", "unmet", "demand the stock cannot meet", "U&nmet demand",
    {{{UnmetDemand::Backorder, "backorder", "&Backorders"}, {UnmetDemand::Lost, "lost", "&Lost sales"}}}};
