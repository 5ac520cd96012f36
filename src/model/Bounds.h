#pragma once
// Range checks on the sizes that index the model's arrays. Each throws RangeError with a
// message that names the quantity and its range; commands check before they simulate.

#include <stdexcept>
#include <string>

#include "model/ModelState.h"

class RangeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void CheckPatternLength(int n);            // N in 1..100
void CheckHorizon(int t);                  // T in 1..150
void CheckLeadTime(int l);                 // L in 0..149
void CheckHorizonAboveLeadTime(int t, int l);
void CheckRunLength(int length);           // at least 1

// All that a long run needs, in this order: N, T, L, T > L, run length.
void CheckRunBounds(const ModelState& m);
