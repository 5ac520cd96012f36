#pragma once
// Running a file command: the loop over the records of its input file, into its result
// file or, for one part of a split run, into a part file.

#include <string_view>

#include "batch/FileCommandSettings.h"
#include "batch/RecordTask.h"
#include "model/CommandProgress.h"

// Sets RunLength, opens the input file before the result file is created (a missing
// input leaves an existing result file untouched; one that is not a regular file is read
// whole first, InputFile.h), writes the header line, then reads
// and computes each record until only separators are left. Both files are closed on
// every path; on a failure the result file keeps everything written before it, except
// after a failed write of the result file itself (a full disk, the file size limit), when
// it keeps its whole lines. A number of jobs outside 1..kMaxJobs is refused (RangeError)
// before anything is opened.
//
// With more than one job, records are computed ahead on other threads, started before
// the result file is touched, and replayed on `m` in input order (RecordsAhead.h): the
// result file, the moments its fields reach it, the failure and the model state left are
// those of computing the records one after another.
//
// With a progress object, the records of the input file are counted first (up to the
// first that cannot be read) and each finished record is reported. A stop asked for
// ends the command with CommandCancelled after cutting the result file back to its
// whole lines: the header and the records finished before the stop.
//
// With settings.part, runs that part instead (RunFilePart).
void RunFileCommand(ModelState& m, const FileCommandSettings& settings, std::string_view header,
                    const RecordRead& read, CommandProgress* progress = nullptr);
