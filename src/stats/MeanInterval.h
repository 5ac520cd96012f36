#pragma once
// The mean of a few independent, identically distributed observations with its 95 %
// confidence half-width: the method of independent replications (A. M. Law, Simulation
// Modeling and Analysis, the chapter on output analysis: fixed-sample-size procedures).
//
// With n values X_1..X_n, Xbar = (X_1 + ... + X_n) / n summed left to right,
//   S^2 = sum (X_i - Xbar)^2 / (n - 1)          (two passes: no cancellation),
//   half-width = t(0.975; n - 1) * S / sqrt(n).
// It assumes the values are independent (runs on stretches of random numbers that do not
// overlap) and their mean nearly normal (each value a long-run average).

#include <optional>
#include <span>

#include "model/ModelTypes.h"

struct MeanInterval {
    Real mean = 0;                  // NaN when a value is NaN (and for no value)
    std::optional<Real> halfWidth;  // none with fewer than 2 values or a NaN among them
};

MeanInterval MeanWithHalfWidth95(std::span<const Real> values);
