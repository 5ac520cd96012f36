#pragma once
// The fingerprint that ties the parts of a split file command together: the command (by its
// header line), the input file's name as typed and the bytes read from it, the run length,
// the number of parts, the demand's source and what becomes of unmet demand. Parts whose
// fingerprints differ are not parts of one run.

#include <string>
#include <string_view>

#include "batch/FileCommandSettings.h"
#include "batch/InputFile.h"

// 16 hexadecimal digits. A file that cannot be read, or changes while it is read, raises
// its FileError.
std::string RunFingerprint(std::string_view header, const FileCommandSettings& settings, const InputFile& input,
                           int parts);
