/*
 * Turns faults, errno values and places in the input into the one-line messages that a FileError
 * carries. FileErrorOf picks the fault, and the constructor puts the fault's text before the
 * place.
 */
#include "batch/FileError.h"

#include <cerrno>

const char* FileFaultText(FileFault fault)
{
    switch (fault) {
    case FileFault::NotFound: return "File not found";
    case FileFault::AccessDenied: return "File access denied";
    case FileFault::DiskFull: return "Disk full";
    case FileFault::ReadError: return "Disk read error";
    case FileFault::WriteError: return "Disk write error";
    case FileFault::InvalidNumericInput: return "Invalid numeric input";
    case FileFault::UnknownPolicyTag: return "Unknown policy tag";
    case FileFault::InputChanged: return "Input file changed while reading";
    case FileFault::InputTooLarge: return "Input too large";
    }
    return "File error";
}

FileError::FileError(FileFault fault, const std::string& where)
    : std::runtime_error(FileFaultText(fault) + where), fault_(fault)
{
}

FileError FileErrorOf(int errorNumber, FileOperation operation, const std::string& file)
{
    // The operation decides only for errno values not listed below: EIO gives a read or a write
    // error, but ENOSPC is a full disk either way.
    FileFault fault = operation == FileOperation::Read ? FileFault::ReadError : FileFault::WriteError;
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
        fault = FileFault::NotFound;
        break;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
        fault = FileFault::AccessDenied;
        break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        fault = FileFault::DiskFull;
        break;
    default:
        break;
    }
    return FileError(fault, ": " + file);
}

std::string RecordPlace::Text() const
{
    return " (" + file + ", line " + std::to_string(line) + ", record " + std::to_string(record) + ")";
}

std::string Quoted(std::string_view text)
{
    // The limit counts bytes of the input before escaping, so 40 control characters still come out
    // as 160.
    constexpr std::size_t kShownLength = 40;
    std::string quoted = "\"";
    for (const char c : text.substr(0, kShownLength)) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters; as unsigned they go through unchanged. A tab, 0x09, becomes \x09 from its
        // high digit 0 and low digit 9.
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 || code == 0x7f || c == '\\') {
            const char digits[] = "0123456789abcdef";
            quoted += {'\\', 'x', digits[code >> 4], digits[code & 15]};
        } else {
            quoted += c;
        }
    }
    return quoted + (text.size() > kShownLength ? "...\"" : "\"");
}
