#pragma once
// What Optimize seeks: the cost-optimal safety stock (the default), or the smallest safety
// stock whose fill rate reaches a target (optim/FillRateTarget.h; the target is a share in
// (0, 1], given beside the name: torix-cli's "--service fill-rate 0.98").

#include <cstdint>

#include "model/DemandSource.h"

enum class ServiceGoal : std::uint8_t {
    Cost,      // the fractile safety stock of the cost ratio
    FillRate,  // the fill-rate target's
};

inline constexpr ChoiceOption<ServiceGoal, 2> kServiceOption{
    "--service", "service", "what Optimize seeks", "Optimize &seeks",
    {{{ServiceGoal::Cost, "cost", "The &cost-optimal safety stock"},
      {ServiceGoal::FillRate, "fill-rate", "A &fill-rate target"}}}};
