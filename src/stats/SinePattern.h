#pragma once
// The generated cyclic demand patterns: position i of an n-period sine wave. The window
// generates mean + amplitude sin(2 pi i / n) (an amplitude in units); a record of Opt from
// partial input level (1 + amplitude sin(2 pi i / n)) (an amplitude as a fraction of the
// level). Both evaluate in that order; faults are the caller's to check.

#include "model/ModelTypes.h"

// sin(2 pi i / n), correctly rounded from the extended argument.
Real SineOfPosition(int i, int n);

inline Real SineDemand(Real mean, Real amplitude, int i, int n)
{
    return mean + amplitude * SineOfPosition(i, n);
}

inline Real RelativeSineDemand(Real level, Real amplitude, int i, int n)
{
    return level * (1 + amplitude * SineOfPosition(i, n));
}
