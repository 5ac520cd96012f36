#pragma once
// Estimates of what computing a record of a file command costs, used to split a file's
// records into parts of similar work. The unit is the cost of one period of an (s,S) long
// run; only ratios matter, and the run length (the same for every record) plays no part.
// Integer arithmetic only: an estimate leaves no floating-point flag behind.

#include <cstdint>

using RecordWork = std::int64_t;

struct BatchRecord;
struct FromInputRecord;
struct PartialInputRecord;

// One period of a long run of `policyCode` whose rule plans over T - L periods.
RecordWork PeriodWork(int policyCode, int horizon, int leadTime);

RecordWork RecordWorkOf(const BatchRecord& record);
RecordWork RecordWorkOf(const FromInputRecord& record);
RecordWork RecordWorkOf(const PartialInputRecord& record);
