#pragma once
// Batch records given as values instead of lines of an input file (the Python door's
// batch): each record run exactly as the file command runs it (batch/RunBatch.h: S-s the
// economic spread, the run at the record's safety stock), its figures kept whole with their
// precision instead of written to 2 or 3 decimals.
//
// Records are computed on up to `jobs` threads, each on a model of its own, and come back in
// record order. Errors: those of RunBatchRecord (the record's place in its message), the
// earliest failing record's whatever the threads did; CommandCancelled when the progress
// object asks to stop. The progress object counts one record per record.

#include <vector>

#include "batch/RunBatch.h"
#include "core/Results.h"

struct BatchRecordRun {
    Real spread = 0;       // the S-s its run was made with
    LongRunResult result;  // with its precision, without the net-stock distribution
};

std::vector<BatchRecordRun> RunBatchRecords(const std::vector<BatchRecord>& records, int runLength,
                                            const DemandSource& demand, UnmetDemand unmet, int jobs,
                                            CommandProgress* progress = nullptr);
