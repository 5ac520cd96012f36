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
// The file must not change while it is read (InputFile.h): each read of a further part
// checks that its size and modification time are still those seen at opening, and that
// it did not end before that size. Otherwise the read fails with "Input file changed while
// reading", naming the file and the record being read, so no record is ever made of parts
// of two versions of the file.
//
// Memory stays bounded whatever the file holds: what has been read is let go of chunk by
// chunk, looking ahead over separators keeps none of them, and a token longer than
// kMaxTokenLength characters (no number is) is refused as "Invalid numeric input" without
// being kept whole.

#include <string>
#include <string_view>

#include "batch/FileError.h"
#include "batch/InputFile.h"
#include "model/ModelState.h"

class RecordReader {
public:
    static constexpr std::size_t kMaxTokenLength = 1 << 16;

    // Reads the first part of `input`, from its start; one that cannot be read fails here.
    // Readers of one InputFile read it independently.
    explicit RecordReader(const InputFile& input);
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
    const std::string& FileName() const { return input_.Name(); }

    // The record being read, at `line`.
    RecordPlace Place(int line) const { return {input_.Name(), line, record_}; }

private:
    static constexpr int kEndOfFile = -1;
    static constexpr unsigned char kCtrlZ = 26;

    // The current character, or kEndOfFile.
    int Peek();
    void Advance();
    bool Fill();
    // Reads the part of the file at `offset` that a read there takes: up to what is left
    // of the file's size, and one byte more, which meets its end. Throws "Input file
    // changed while reading" when the file is no longer as it was at opening.
    std::size_t ReadPart(off_t offset, std::string& into, bool& ended);
    // True when only separators follow the buffered bytes, looked at without keeping them.
    bool OnlySeparatorsAfterBuffer();
    // The next token, cut at kMaxTokenLength characters; `whole` tells whether it was.
    std::string ReadToken(bool& whole);
    [[noreturn]] void FailToken(const std::string& token);

    const InputFile& input_;
    std::string buffer_;
    std::size_t pos_ = 0;
    bool exhausted_ = false;  // no more bytes from the file, or a Ctrl-Z was met
    off_t bytesRead_ = 0;     // into the buffer, from the start of the file
    int line_ = 1;
    int tokenLine_ = 1;
    int record_ = 0;
};
