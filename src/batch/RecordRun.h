#pragma once
// What every file command, whole or one part of a split, computes its records with: the
// floating-point faults cleared, the run length, the demand's source and its unmet demand set
// on the command's model before any worker copies it, one reader over the input, and the
// records computed ahead.

#include "batch/FileCommandSettings.h"
#include "batch/RecordsAhead.h"
#include "model/ArithmeticError.h"

class RecordRun {
public:
    // `read` must outlive the run.
    RecordRun(ModelState& m, const InputFile& inputFile, const RecordRead& read,
              const FileCommandSettings& settings, CommandProgress* progress)
        : input_(inputFile),
          records_(WithRunSettings(m, settings), input_, read, settings.jobs, settings.notes, progress,
                   static_cast<bool>(settings.measured))
    {
    }

    // Computes every record on `m` in input order into `result` (RecordsAhead::Run).
    void Run(ModelState& m, ResultSink& result) { records_.Run(m, result); }

private:
    // The run length, the demand's source and its unmet demand, which every record's runs take
    // from the model.
    static const ModelState& WithRunSettings(ModelState& m, const FileCommandSettings& settings)
    {
        m.RunLength = settings.runLength;
        m.Demand = settings.demand;
        m.Unmet = settings.unmet;
        return m;
    }

    FaultScope faults_;
    RecordReader input_;
    RecordsAhead records_;
};
