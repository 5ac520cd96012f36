#pragma once
// Axis ticks a reader can use: a round step (1, 2 or 5 times a power of ten) and a range
// from a multiple of it to a multiple of it that covers the data and 0, so that 0 is a tick.

#include "model/ModelTypes.h"

struct Ticks {
    Real low, high, step;
};

// For data from `low` to `high`, in at most `most` steps (at least 1); with `whole`, a
// step of at least 1.
Ticks RoundTicks(Real low, Real high, int most, bool whole = false);
