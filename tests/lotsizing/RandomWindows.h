#pragma once
// Random planning windows that stress exact agreement: zeros, runs of equal requirements,
// whole numbers that make cost ties, reals whose sums round, and costs of 0.

#include <random>

#include "lotsizing/LotSizingRule.h"

struct RandomWindow {
    int n = 0;
    PlanArray requirements;
    Real A = 0;
    Real h = 0;
};

class RandomWindows {
public:
    explicit RandomWindows(unsigned seed) : rng_(seed) {}

    // Mostly short windows, as the engine makes them, and now and then a long one up to
    // the full 150 periods.
    RandomWindow Next()
    {
        RandomWindow w;
        w.n = rng_() % 32 == 0 ? 25 + static_cast<int>(rng_() % 126) : 1 + static_cast<int>(rng_() % 24);
        const int style = static_cast<int>(rng_() % 5);
        const Real level = 1 + static_cast<int>(rng_() % 200);
        for (int k = 1; k <= w.n; ++k) {
            Real x;
            switch (style) {
            case 0: x = level; break;                                          // all equal
            case 1: x = static_cast<Real>(rng_() % 4) * 50; break;            // ties and zeros
            case 2: x = Uniform() * 200; break;                               // rounding sums
            case 3: x = k == 1 ? Uniform() * 200 : level; break;                 // as the engine plans
            default: x = rng_() % 3 == 0 ? 0 : level + Uniform() * 30; break;  // mixed
            }
            w.requirements[k] = x;
        }
        const Real costs[] = {0, 1, 50, 100, 300};
        w.A = rng_() % 6 == 5 ? Uniform() * 400 : costs[rng_() % 5];
        if (rng_() % 40 == 0)
            w.A = -w.A;  // costs as odd as a file can give
        const Real holding[] = {0, 1, 1, 2, 0.5L};
        w.h = rng_() % 6 == 5 ? Uniform() * 3 : holding[rng_() % 5];
        return w;
    }

private:
    Real Uniform() { return static_cast<Real>(rng_()) / 4294967296.0L; }

    std::mt19937 rng_;
};
