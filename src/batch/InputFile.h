#pragma once
// The input file of a file command, opened once. Every pass over it (counting the records
// for the progress, splitting them into parts, the fingerprint of a part, reading the
// records) reads the bytes of this one opening, at offsets of its own, so a file replaced
// by rename meanwhile is not seen, and no pass takes what another should have read.
//
// A regular file is read where it is; it must not change while it is read (Unchanged).
// Anything else (a pipe, a FIFO, a terminal, a device) can be read only once: it is first
// copied whole into an unnamed temporary file, which the passes then read. The copy waits
// for data without blocking a stop request: opening a FIFO does not wait for its writer,
// and a stop asked for while the copy waits or reads ends it within a tenth of a second.
// A copy is limited (kMaxCopiedInput bytes unless the caller sets less), so an endless
// source (/dev/zero) cannot fill the disk: "Input too large".
//
// Every read answers a stop request of the progress object (CommandCancelled), so a pass
// over a long file stops within one chunk.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

#include "batch/FileDescriptor.h"
#include "model/CommandProgress.h"

inline constexpr off_t kMaxCopiedInput = off_t{256} << 20;

class InputFile {
public:
    // Opens `fileName` (copying it when it is not a regular file) before any result file is
    // touched. A missing file is "File not found", a folder "File access denied" (at the
    // first read); the temporary copy's own failures name the temporary folder.
    explicit InputFile(std::string fileName, const CommandProgress* progress = nullptr,
                       off_t copyLimit = kMaxCopiedInput);
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // The name as given, for messages.
    const std::string& Name() const { return name_; }
    // Its size at opening (of the copy, for a copy).
    off_t Size() const { return opened_.st_size; }

    // Up to `size` bytes from `offset` into `into`; fewer only at the end. A failed read
    // raises its FileError, a stop request CommandCancelled.
    std::size_t ReadAt(off_t offset, char* into, std::size_t size) const;

    // True when the file still has the size and modification time it had at opening, and
    // `bytesRead` bytes from its start do not pass that size (and reach it, when a read has
    // `ended`). A copy never changes.
    bool Unchanged(off_t bytesRead, bool ended) const;

private:
    void CopyToTemporary(int source, off_t copyLimit);

    std::string name_;
    const CommandProgress* progress_;
    FileDescriptor fd_;
    struct stat opened_ {};
};
