#pragma once
// Reads the records of an input file of the file-driven commands.
//
// A number is a token: separators (blanks, tabs, line ends and the other control
// characters, codes 0 to 31 and 127) are skipped, then the characters up to the next separator are taken.
// A Ctrl-Z (code 26) ends the file. Looking for a token at the end of the file gives 0
// without an error; a token that is not a number of the expected kind (ParseReal,
// ParseInteger) is an input error ("Invalid numeric input") that names the token, the
// file, its line and the record.
// Lines end in LF or CR LF; only LF counts for line numbers.
//
// A regular file must not change while it is read: each read of a further part checks
// that its size and modification time are still those seen at opening, and that it did
// not end before that size. Otherwise the read fails with "Input file changed while
// reading", naming the file and the record being read, so no record is ever made of
// parts of two versions of the file.

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "batch/FileError.h"
#include "model/ModelState.h"

class RecordReader {
public:
    // Opens the file, notes its size and modification time, and reads its first part; a
    // missing file is "File not found", one that cannot be read (a folder) "File access
    // denied".
    explicit RecordReader(std::string fileName);
    ~RecordReader();
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    // True when nothing but separators is left before the end of the file. Blank lines
    // after the last record therefore end the input instead of starting a record of
    // zeros. Consumes nothing.
    bool AtEnd();

    // Numbers the record about to be read, for messages.
    void BeginRecord(int number) { record_ = number; }

    // Up to three raw characters from the current position, stopping at a line end or
    // the end of the file; blanks included, nothing skipped before them.
    std::string ReadTag();

    Real ReadReal();
    int ReadInteger();

    // Passes over the rest of the current line, its line end included.
    void SkipRestOfLine();

    // Line of the current position, and of the last token read (1-based).
    int Line() const { return line_; }
    int TokenLine() const { return tokenLine_; }
    int Record() const { return record_; }
    const std::string& FileName() const { return fileName_; }

    // The record being read, at `line`.
    RecordPlace Place(int line) const { return {fileName_, line, record_}; }

    // Closes the file, reporting a failure; the destructor closes quietly.
    void Close();

private:
    static constexpr int kEndOfFile = -1;
    static constexpr unsigned char kCtrlZ = 26;

    // The character `ahead` places past the current one, or kEndOfFile.
    int Peek(std::size_t ahead = 0);
    void Advance();
    bool Fill();
    // Throws "Input file changed while reading" when the file is no longer as it was at
    // opening; `ended` tells that a read has just met its end.
    void CheckUnchanged(bool ended);
    std::string ReadToken();

    std::string fileName_;
    std::FILE* file_ = nullptr;
    std::string buffer_;
    std::size_t pos_ = 0;
    bool exhausted_ = false;  // no more bytes from the file, or a Ctrl-Z was met
    // The file as it was at opening (checked for regular files only), and how much of it
    // has been read.
    bool regular_ = false;
    struct stat opened_ {};
    off_t bytesRead_ = 0;
    int line_ = 1;
    int tokenLine_ = 1;
    int record_ = 0;
};
