/*
 * Forms the angle in Real, so i / n never divides as integers.
 */
#include "stats/SinePattern.h"

#include <numbers>

#include "stats/CorrectlyRoundedSin.h"

Real SineOfPosition(int i, int n)
{
    constexpr Real kTwoPi = 2 * std::numbers::pi_v<Real>;
    return CorrectlyRoundedSin(kTwoPi * i / n);
}
