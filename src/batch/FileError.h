#pragma once
// Failures of the file-driven commands: a file that cannot be opened, read, written or
// closed, and input that is not what a record expects. The message begins with the
// fault's text and goes on with where it happened.

#include <stdexcept>
#include <string>
#include <string_view>

enum class FileFault {
    NotFound,             // "File not found"
    AccessDenied,         // "File access denied"
    DiskFull,             // "Disk full"
    ReadError,            // "Disk read error": any other failed read
    WriteError,           // "Disk write error": any other failed write, flush or close
    InvalidNumericInput,  // "Invalid numeric input"
    UnknownPolicyTag,     // "Unknown policy tag"
    InputChanged,         // "Input file changed while reading"
    InputTooLarge,        // "Input too large": a pipe or device that gives more than can be copied
};

const char* FileFaultText(FileFault fault);

class FileError : public std::runtime_error {
public:
    // `where` follows the fault's text, e.g. ": in.dat" or " \"1,5\" (in.dat, line 2, record 2)".
    FileError(FileFault fault, const std::string& where);
    FileFault fault() const { return fault_; }

private:
    FileFault fault_;
};

// Where in an input file a record, or a token of it, was read.
struct RecordPlace {
    std::string file;
    int line = 0;
    int record = 0;

    // " (in.dat, line 3, record 2)"
    std::string Text() const;
};

// A token or tag of an input file as a message quotes it: in quotes, cut after 40
// characters ("..." follows), with control characters and the backslash written as \xNN
// so that the message stays one line of text.
std::string Quoted(std::string_view text);

// The fault of a failed system call on `file`, from its errno value.
enum class FileOperation { Read, Write };
FileError FileErrorOf(int errorNumber, FileOperation operation, const std::string& file);
