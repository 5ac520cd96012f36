#pragma once
// Merging the part files of a split file command (FilePart.h) into the result file that one
// run of the command writes.

#include <optional>
#include <string>
#include <vector>

#include "model/CommandProgress.h"

// Checks that `partFiles`, in any order, are the M parts of one split of one run (each part
// file checked on its own by ReadPartFile; then the same fingerprint, each part once, every
// record in exactly one part), then writes `resultFile` byte for byte as one run writes it:
// the preamble, each record's line in input order and, when a record failed, the file cut
// where the run stops, with what the failing record wrote. The file is written under a
// temporary name in its folder and renamed when complete (FileReplacement.h: a result file
// that is not a regular file, or a link to one, is refused before any part is read).
//
// Returns the message of the run's failure, none when every record was computed. A part
// that is missing, unfinished, changed or from another run raises PartFileError naming it,
// and an unreadable part its FileError. A stop asked for through `progress` is looked for
// while the parts are read and checked and while the file is written (CommandCancelled).
// Every failure leaves resultFile untouched and no temporary file.
std::optional<std::string> MergeParts(const std::vector<std::string>& partFiles, const std::string& resultFile,
                                      CommandProgress& progress);
