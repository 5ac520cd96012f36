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

// Each against its bounds in the table of inputs (model/Parameters.h), the message naming
// it by its caption.
void CheckPatternLength(int n);
void CheckHorizon(int t);
void CheckLeadTime(int l);
void CheckHorizonAboveLeadTime(int t, int l);
void CheckRunLength(int length);

// All that a long run needs, in this order: N, T, L, T > L, run length.
void CheckLongRunBounds(int patternLength, int horizon, int leadTime, int runLength);
void CheckRunBounds(const ModelState& m);
