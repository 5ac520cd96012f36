#pragma once
// Part files: what one part of a split file command computed, kept for the merge.
//
// A part file is text whose variable parts are counted blocks, so that result text of any
// bytes passes unchanged:
//
//   TORIX part K of M
//   fingerprint HEX                  (InputFingerprint.h)
//   records R                        records in the split
//   owns N1 N2 ...                   this part's records, ascending, each 1..R
//   preamble LEN\n BYTES\n           what the result file holds before the first record
//   record N LEN\n BYTES\n           a record's whole line, one block per record computed
//   finished\n                       the end of a part that computed all its records, or
//   failed N LEN\n BYTES\n message LEN\n BYTES\n
//   checksum HEX\n                   Fnv1a.h of every byte before this line
//
// A failed part stopped at record N (1 <= N <= R + 1), which wrote BYTES before it failed
// with the message; its record blocks are those of its own records before N. A file that
// ends before "finished" or "failed" and its blocks, or within its checksum line, is an
// unfinished part.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "batch/FileCommandSettings.h"
#include "batch/Fnv1a.h"
#include "batch/ResultFile.h"
#include "model/CommandProgress.h"

// The lines of the header that give the records of the split and the part's own.
inline constexpr int kRecordsLine = 3;
inline constexpr int kOwnsLine = 4;

struct PartHeader {
    PartOfSplit part;
    std::string fingerprint;
    int records = 0;
    std::vector<int> owned;
    std::string preamble;
};

// A part file that is not what a part file must be, or a set of part files that are not the
// parts of one run. The message names the file, and the line where a count or a record
// number is wrong.
class PartFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes a part file as its records end. Each record's text is kept until the record ends
// (EndRecord), then written and flushed as one block, so that a part stopped from outside
// leaves whole records.
class PartFileWriter : public ResultSink {
public:
    // Creates the file (replacing any of that name) and writes the header.
    PartFileWriter(std::string fileName, PartHeader header);

    void Write(std::string_view text) override { current_.append(text); }
    void Flush() override {}
    void EndRecord(int number) override;

    // Every record of the part is done.
    void Finish();
    // The part stops at a failure with `message`. It stopped at its first record not yet
    // ended, or at `readFailure` when reading that earlier record failed (0: no read failed);
    // with neither, after the last record. The record's text so far goes with it. Does
    // nothing when the failure was the part file's own.
    void Fail(int readFailure, std::string_view message);

private:
    // Writes `text` to the file, adding it to the checksum.
    void Put(std::string_view text);
    // The checksum line, and the file closed.
    void Seal();

    ResultFile file_;
    Fnv1a checksum_;
    PartHeader header_;
    std::size_t ended_ = 0;  // records of header_.owned that have ended
    std::string current_;
    bool broken_ = false;    // writing the part file itself failed: nothing more is written
};

struct PartFileContents {
    std::string fileName;
    PartHeader header;
    std::shared_ptr<const std::string> bytes;                // the file, which `records` views
    std::vector<std::pair<int, std::string_view>> records;  // in input order
    bool failed = false;
    int failedRecord = 0;
    std::string partialText;  // what the failed record wrote
    std::string message;
};

// Reads a whole part file, which must be a regular file, and checks it on its own: its
// checksum first, then every count and record number against what the file holds. Raises
// FileError when it cannot be read, PartFileError when it is unfinished, changed, without a
// checksum or not a part file. A file whose first line cannot begin a part file is refused
// before the rest of it is read; a part too large for the memory there is raises the
// PartFileError "Out of memory while reading NAME". A stop asked for through `progress`
// raises CommandCancelled.
//
// Part files are working files of one run, read by the merge of that run: a part file
// without a checksum (an earlier torix-cli wrote none) is refused, to be computed again.
PartFileContents ReadPartFile(const std::string& fileName, const CommandProgress* progress = nullptr);
