#pragma once
// Computing the records of a file command in input order, with more than one job ahead
// on worker threads.
//
// Worker threads compute records ahead, each on its own model state, passing what every
// long run wrote through the record's run journal and discarding their output. The
// calling thread takes the records in input order and replays each on the command's
// model state while its worker goes on: the record's own code runs again, writing the
// result file with its flushes, while every long run is taken from the journal instead
// of simulated. So the header and every field reach the file at the same points of the
// command's progress as with one job. A run that the worker never finished (its record
// failed there, or was stopped) is simulated on the command's state, which fails the
// same way and leaves the same partial line and model state. An input error is raised
// once every record before it is done.
//
// At most two records per worker, and one, are read ahead, and the journals together
// hold a bounded number of runs, so memory stays flat however long the file and however
// many runs a record takes. Every thread's runs report to `progress`; each record done
// on the calling thread is reported as finished there.

#include <deque>
#include <exception>
#include <memory>
#include <ostream>

#include "batch/RecordTask.h"
#include "model/CommandProgress.h"

struct PendingRecord;
class RecordWorkers;

class RecordsAhead {
public:
    // With more than one job: reads the first records and starts the workers they can
    // use, at most `jobs`, one per record read. Call it before the result file is
    // touched. A thread that the system refuses to start ends the starting; the command
    // goes on with the workers that did start (with none, on the calling thread alone),
    // and says so once on `notes`. With one job nothing is read or started here.
    // With `keepBatches`, every run keeps the batches of its figures (RunHooks::batches), the
    // records' runs on the workers passing theirs on through the journal.
    RecordsAhead(const ModelState& start, RecordReader& input, const RecordRead& read, int jobs,
                 std::ostream* notes, CommandProgress* progress, bool keepBatches = false);
    // Stops the workers; a worker waiting to keep a run ends its record at once.
    ~RecordsAhead();
    RecordsAhead(const RecordsAhead&) = delete;
    RecordsAhead& operator=(const RecordsAhead&) = delete;

    // Computes every record left on `m` in input order, writing its result line to `result`.
    void Run(ModelState& m, ResultSink& result);

private:
    // Reads records until `window` are pending or the input ends or fails.
    void ReadAhead(std::size_t window);

    RecordReader& input_;
    const RecordRead& read_;
    CommandProgress* progress_;
    const bool keepBatches_;
    const std::size_t journalCapacity_;
    std::deque<std::unique_ptr<PendingRecord>> pending_;
    std::unique_ptr<RecordWorkers> workers_;  // declared after the records: stopped first
    std::exception_ptr inputError_;
    bool reading_ = true;
    int number_ = 0;
};
