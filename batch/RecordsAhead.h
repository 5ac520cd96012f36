#pragma once
// Computing the records of a file command on several threads.
//
// Worker threads compute records ahead, each on its own model state, journaling their
// long runs and discarding their output. The calling thread then takes the records in
// input order and replays each on the command's model state: the record's own code runs
// again, writing the result file with its flushes, while every long run is taken from
// the journal instead of simulated. A record that failed on its worker is computed again
// for real on the command's state, which fails the same way and leaves the same partial
// line. An input error is raised once every record before it is done. At most a few
// records per job are read ahead, so memory stays flat however long the file. Every
// thread's runs report to `progress`; each record replayed is reported as finished.

#include "batch/FileCommand.h"

void RunRecordsAhead(ModelState& m, RecordReader& input, ResultSink& result, const RecordRead& read,
                     int jobs, CommandProgress* progress = nullptr);
