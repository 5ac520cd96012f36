#pragma once
// Splitting a file command's records into parts of similar work, so that the parts can be
// computed on different machines and merged into the result file of one run.
//
// The split depends only on the input file and the number of parts: every part computes it
// again for itself and arrives at the same one.

#include <string>
#include <vector>

#include "batch/RecordTask.h"

struct RecordSplit {
    // Part (1-based) of each record, in input order. When reading a record fails (an input
    // error), that record is the last one listed: no record after it can be read.
    std::vector<int> partOf;

    int Records() const { return static_cast<int>(partOf.size()); }
    // The records of `part`, in input order.
    std::vector<int> RecordsOf(int part) const;
};

// Longest work first, each record to the part with the least work so far (the lowest
// numbered part among equals): every part's work stays within the average plus the
// largest record's work.
RecordSplit SplitByWork(const std::vector<RecordWork>& work, int parts);

// Reads every record of `inputFile` with `read`, without computing any, and splits them.
// A file that cannot be read raises its FileError.
RecordSplit SplitInput(const InputFile& inputFile, const RecordRead& read, int parts);
