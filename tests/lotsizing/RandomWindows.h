#pragma once
// Random planning windows that stress exact agreement: zeros, runs of equal requirements,
// whole numbers that make cost ties, reals whose sums round, and costs of 0.

#include <algorithm>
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

// Windows that share their tail with the one before, as the engine's do from one period
// to the next: what the rules carry over from the shared tail must leave them exact.
class SharedTails {
public:
    explicit SharedTails(unsigned seed) : windows_(seed), rng_(seed + 1), window_(windows_.Next()) {}

    // Mostly the last window with its first one to three requirements changed; now and
    // then a window with nothing in common.
    const RandomWindow& Next()
    {
        if (rng_() % 50 == 0) {
            window_ = windows_.Next();
        } else {
            const int changed = 1 + static_cast<int>(rng_() % std::min(window_.n, 3));
            for (int k = 1; k <= changed; ++k)
                window_.requirements[k] = rng_() % 4 == 0 ? 0 : static_cast<Real>(rng_() % 20000) / 64;
        }
        return window_;
    }

private:
    RandomWindows windows_;
    std::mt19937 rng_;
    RandomWindow window_;
};
