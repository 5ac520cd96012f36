#pragma once
// Part files: what one part of a split file command computed, kept for the merge.
//
// A part file is text whose variable parts are counted blocks, so that result text of any
// bytes passes unchanged:
//
//   TORIX part K of M
//   fingerprint HEX                  (InputFingerprint.h)
//   records R                        records in the split
//   owns N1 N2 ...                   this part's records, ascending
//   preamble LEN\n BYTES\n           what the result file holds before the first record
//   record N LEN\n BYTES\n           a record's whole line, one block per record computed
//   finished\n                       the end of a part that computed all its records, or
//   failed N LEN\n BYTES\n message LEN\n BYTES\n
//
// A failed part stopped at record N, which wrote BYTES before it failed with the message.
// A file that ends before "finished" or "failed" is an unfinished part.

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "batch/FileCommand.h"
#include "batch/ResultFile.h"

struct PartHeader {
    PartOfSplit part;
    std::string fingerprint;
    int records = 0;
    std::vector<int> owned;
    std::string preamble;
};

// A part file that is not what a part file must be, or a set of part files that are not the
// parts of one run. The message names the file.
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
    ResultFile file_;
    PartHeader header_;
    std::size_t ended_ = 0;  // records of header_.owned that have ended
    std::string current_;
    bool broken_ = false;    // writing the part file itself failed: nothing more is written
};

struct PartFileContents {
    std::string fileName;
    PartHeader header;
    std::vector<std::pair<int, std::string>> records;  // in input order
    bool failed = false;
    int failedRecord = 0;
    std::string partialText;  // what the failed record wrote
    std::string message;
};

// Reads a whole part file. Raises FileError when it cannot be read, PartFileError when it is
// unfinished or not a part file.
PartFileContents ReadPartFile(const std::string& fileName);
