#pragma once
// A scenario file read from disk (app/ScenarioFile.h is its format). A scenario file is a few
// hundred bytes, so what cannot be one is refused before it costs much memory or time:
//
//   - a text that does not begin with "TORIX scenario" (blanks and tabs before it aside),
//     judged by its first bytes, so /dev/zero or a binary file is refused at once;
//   - a file of more than kMaxScenarioFileBytes (16 MiB), by its size before it is read, or
//     when a pipe or device has given that much;
//   - a line of more than kMaxScenarioLineBytes (1 MiB), as soon as that much of it is read.
//
// The caps are far beyond any scenario the window or torix-cli writes (a pattern of 100 000
// values is under 1 MiB). A FIFO is opened without waiting for its writer and read as data
// comes; a stop asked of the progress object ends the reading within a tenth of a second
// (CommandCancelled). A failed allocation is never taken for the end of the file: it is the
// ScenarioFileError "Out of memory while reading NAME".

#include <cstddef>
#include <string>

#include "app/ScenarioFile.h"
#include "model/CommandProgress.h"

inline constexpr std::size_t kMaxScenarioFileBytes = std::size_t{16} << 20;
inline constexpr std::size_t kMaxScenarioLineBytes = std::size_t{1} << 20;

// The text of the file `path` (named so in the messages). Raises the FileError of a file that
// cannot be opened or read, ScenarioFileError for what cannot be a scenario file, and
// CommandCancelled when `progress` (may be none) is stopped.
std::string ReadScenarioFileText(const std::string& path, const CommandProgress* progress);

// The file read and parsed (ParseScenarioFile), with the same failures.
ScenarioText ReadScenarioFile(const std::string& path, const CommandProgress* progress);
