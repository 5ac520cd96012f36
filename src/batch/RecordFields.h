#pragma once
// What the records of the three file commands share: the parameters every record gives,
// the pattern values, the economic spread they start from, a policy's group of result
// fields, and the place of a record in the messages of the errors it raises.

#include <string>

#include "batch/RecordReader.h"
#include "batch/ResultFile.h"
#include "model/ArithmeticError.h"
#include "model/ModelState.h"
#include "model/Scenario.h"
#include "sim/RunHooks.h"

// The parameters that every record gives.
struct RecordParameters {
    Real orderCost = 0, holdingCost = 0, penaltyCost = 0;
    int leadTime = 0, horizon = 0;
    Real forecastErrorSD = 0;
    int patternLength = 0;  // N as read: the pattern it gives has N values only when N is in range

    // The record as a long-run scenario with this pattern, its demand drawn as `demand` says
    // and the demand its stock cannot meet backordered or lost as `unmet` says.
    Scenario ScenarioOf(std::vector<Real> pattern, int runLength, const DemandSource& demand,
                        UnmetDemand unmet) const;
    // Reads h, p, L and T, which follow A in every record.
    void ReadCostsAndTimes(RecordReader& input);
};

// Inside a catch block: rethrows the exception being handled, with the record's place
// added to the message of an arithmetic or range error.
[[noreturn]] void RethrowWithPlace(const RecordPlace& place);

// An arithmetic error of a record, with its place.
class RecordArithmeticError : public ArithmeticError {
public:
    RecordArithmeticError(ArithmeticFault fault, std::string message)
        : ArithmeticError(fault), message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

inline bool PatternLengthInRange(int n)
{
    return n >= 1 && n <= kMaxPatternLength;
}

// Reads the n pattern values of a record, when n is in range (otherwise none: the record
// is refused after its echo, before anything more is read).
std::vector<Real> ReadPatternValues(RecordReader& input, int n);

// The parameters every record echoes first: A, h, p, L, T.
std::string CostsAndTimesFields(const Scenario& s);

// A policy's group after its evaluation: P{X>=0}, total cost, mean order quantity and
// safety stock, flushed; with the levels, s and S after them, flushed again.
enum class Levels { Without, With };
// The demand pattern, one field per period, each flushed.
void WritePattern(const std::vector<Real>& pattern, ResultSink& out);
void WritePolicyGroup(const ModelState& m, Levels levels, ResultSink& out);

// Tells `out` that the figures of record `record` just written are those of the model's last
// run, whose batches the hooks kept (when they kept any).
void MeasuredGroup(const ModelState& m, int record, const RunHooks& hooks, ResultSink& out);
