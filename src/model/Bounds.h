#pragma once
// Range checks on the sizes that index the model's arrays. Each throws RangeError with a
// message that names the quantity and its range; commands check before they simulate.

#include <optional>
#include <stdexcept>
#include <string>

#include "model/ModelState.h"
#include "model/Parameters.h"

class RangeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    RangeError(const std::string& message, Input input) : std::runtime_error(message), input_(input) {}
    // The input of the table (model/Parameters.h) refused, when there is one.
    std::optional<Input> input() const { return input_; }

private:
    std::optional<Input> input_;
};

// Each against its bounds in the table of inputs (model/Parameters.h), the message naming
// it by its caption.
void CheckPatternLength(int n);
void CheckHorizon(int t);
void CheckLeadTime(int l);
void CheckHorizonAboveLeadTime(int t, int l);
void CheckRunLength(int length);

// The economic order quantity sqrt(2 A D / h) of order cost A, mean demand D and holding cost
// h (every run lays its histogram by it; EOQ and Run instance report it) is refused, naming
// the three, when 2 A D / h is negative: its root would be an invalid operation. h = 0 is left
// to the division, which reports it as the division by zero it is.
void CheckEconomicOrderQuantity(Real orderCost, Real meanDemand, Real holdingCost);

// All that a long run needs, in this order: N, T, L, T > L, run length.
void CheckLongRunBounds(int patternLength, int horizon, int leadTime, int runLength);
void CheckRunBounds(const ModelState& m);
