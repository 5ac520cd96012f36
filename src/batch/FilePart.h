#pragma once
// One part of a file command split over several machines.
//
// Every part reads the whole input file: it splits the records into settings.part->count
// parts of similar work (RecordSplit.h), then reads every record in order and computes only
// its own, on settings.jobs threads. Its part file (PartFile.h) holds the preamble of the
// result file, each of its records' lines, and how the part ended. A part stops at its first
// failure, like a whole run; an input error stops every part, since every part reads that
// far. The failure then ends this command too.
//
// The input file, opened by the caller, is read before the part file is created: a missing
// input leaves an existing part file untouched. The fingerprint is of the bytes this part
// reads. Every record read, the part's own or not, is reported to
// `progress`; a stop asked for there ends the part as a failure ("Cancelled").

#include <string_view>

#include "batch/FileCommandSettings.h"
#include "batch/RecordTask.h"
#include "model/CommandProgress.h"

void RunFilePart(ModelState& m, const FileCommandSettings& settings, const InputFile& inputFile,
                 std::string_view header, const RecordRead& read, CommandProgress* progress = nullptr);
