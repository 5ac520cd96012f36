#pragma once
// What the window chooses beside its fields (its Model menu): where the demand comes from,
// what becomes of demand the stock cannot meet, and what Optimize seeks. torix-cli's --rng,
// --demand, --unmet and --service choose the same; the names and labels are those of the
// choice tables (model/DemandSource.h, model/UnmetDemand.h, model/ServiceGoal.h).

#include <optional>
#include <string>
#include <string_view>

#include "model/DemandSource.h"
#include "model/ModelTypes.h"
#include "model/Scenario.h"
#include "model/ServiceGoal.h"
#include "model/UnmetDemand.h"

struct ModelChoices {
    DemandSource demand;
    UnmetDemand unmet = kUnmetOption.Default();
    std::optional<Real> fillRateTarget;  // none: Optimize seeks the cost-optimal safety stock

    ServiceGoal Service() const { return fillRateTarget ? ServiceGoal::FillRate : ServiceGoal::Cost; }
    friend bool operator==(const ModelChoices&, const ModelChoices&) = default;
};

// The choices a scenario's runs are made with: its demand source and unmet demand (a
// fill-rate target is Optimize's, not a run's).
inline ModelChoices RunChoicesOf(const Scenario& s)
{
    return {s.demand, s.unmet, std::nullopt};
}

// The choices that differ from the defaults, each by its keyword and name as torix-cli's
// options and scenario files spell them: "Model: demand gamma, rng mrg32k3a, unmet lost,
// service fill-rate 0.98"; empty with the defaults.
std::string ChoicesNote(const ModelChoices& choices);

// A fill-rate target as text: at most 18 decimals, without trailing zeros ("0.98"), so that
// a target typed with up to 18 decimals reads back as the same number.
std::string FillRateTargetText(Real target);
// A fill-rate target from its text: RangeError for a text that is no number, or a number that
// is no share in (0, 1] (the optimizer's message).
Real ReadFillRateTarget(std::string_view text);
