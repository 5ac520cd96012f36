#pragma once
// A file written whole under a temporary name in its folder, then renamed over the file it
// replaces: whoever reads the file sees it as it was, or complete.
//
// What the name may be: a regular file, or nothing yet. A symbolic link is followed to the
// regular file it names, which is replaced and the link kept: a command that writes the file
// directly writes through the link into that same file. Anything else (a device, a FIFO, a
// folder) is refused: a rename would remove it (as root, /dev/full itself), and writing through
// it would give up the whole-or-nothing file.
//
// The temporary file is created exclusively (no file of its name may exist, a symbolic link
// included) with the mode a file created there gets (0666 less the umask). Its name is the
// file's, a mark saying what writes it (".merging-", ".writing-") and eight random letters.

#include <sys/types.h>

#include <string>
#include <string_view>

#include "batch/FileDescriptor.h"
#include "model/CommandProgress.h"

class FileReplacement {
public:
    // Checks what `fileName` names and creates the temporary file. A name that is not a
    // regular file raises std::runtime_error; a failed system call its FileError (FileError.h).
    FileReplacement(const std::string& fileName, std::string_view temporaryMark);
    // Removes the temporary file unless it replaced the file.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Appends `bytes`, written in chunks, each after a look for a stop asked for through
    // `progress` (CommandCancelled).
    void Write(std::string_view bytes, const CommandProgress& progress);
    // Writes what is pending, waits until the file is on disk and renames it over the file,
    // which must still be a regular file or nothing.
    void Commit(const CommandProgress& progress);

    const std::string& TemporaryName() const { return temporary_; }

private:
    void WriteOut(std::string_view bytes, const CommandProgress& progress);

    std::string fileName_;  // as given, for messages
    std::string target_;    // the file to replace, its links followed
    std::string temporary_;
    FileDescriptor fd_;
    off_t written_ = 0;  // bytes in the temporary file
    off_t onDisk_ = 0;   // of them, bytes whose writing to disk has been waited for
    std::string pending_;
    bool committed_ = false;
};

// The regular file `fileName` leads to (itself, or the file a symbolic link names), or
// `fileName` when it names nothing: what a FileReplacement would replace. Refuses, as the
// constructor does, a name that is not a regular file; nothing is created.
std::string ReplacedFile(const std::string& fileName);

// Replaces the file `fileName` whole with `text`: on any failure (a full disk, the file size
// limit, a stop asked for through `progress`) the file stays as it was and no temporary file
// is left. The temporary file's mark is ".writing-".
void ReplaceFile(const std::string& fileName, std::string_view text, const CommandProgress& progress);
