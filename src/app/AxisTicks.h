#pragma once
// Round tick marks for a chart's value axis: a step of 1, 2 or 5 times a power of ten, the
// smallest that covers the data with at most `maxTicks` intervals, and the range widened to
// whole steps. Ticks are the multiples of the step, so 0 is a tick whenever the range
// reaches it, and a whole-number axis (periods, counts) gets whole steps only.

#include "model/ModelTypes.h"

struct AxisTicks {
    Real first = 0, last = 1, step = 1;  // first and last are multiples of step
    int decimals = 0;                    // enough to tell the ticks apart
};

// low <= high, both finite (an empty range is widened around its value); maxTicks >= 1.
AxisTicks NiceTicks(Real low, Real high, int maxTicks = 6, bool whole = false);
