/*
 * Opens a command's input and serves reads of it by offset. The constructor leaves fd_ on the file
 * itself or, for anything but a regular file, on a finished temporary copy, with opened_ holding
 * the status of that same descriptor. ReadAt and Unchanged depend on that pair and alter neither,
 * so passes can come in any order.
 */
#include "batch/InputFile.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "batch/FileDescriptor.h"
#include "batch/FileError.h"

namespace {

constexpr std::size_t kCopyChunk = 1 << 16;
constexpr int kWaitMilliseconds = 100;  // how long a copy waits for data before it looks for a stop

}  // namespace

InputFile::InputFile(std::string fileName, const CommandProgress* progress, off_t copyLimit)
    : name_(std::move(fileName)), progress_(progress)
{
    // Without O_NONBLOCK, opening a FIFO would wait for a writer where no stop can reach it.
    FileDescriptor source(open(name_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (source.Get() < 0)
        throw FileErrorOf(errno, FileOperation::Read, name_);
    if (fstat(source.Get(), &opened_) != 0)
        throw FileErrorOf(errno, FileOperation::Read, name_);
    // A folder opens for reading without error, so it is refused here before it could reach the
    // copy.
    if (S_ISDIR(opened_.st_mode))
        throw FileErrorOf(EISDIR, FileOperation::Read, name_);
    if (S_ISREG(opened_.st_mode)) {
        fd_.Reset(source.Release());
        return;
    }
    CopyToTemporary(source.Get(), copyLimit);
}

void InputFile::CopyToTemporary(int source, off_t copyLimit)
{
    const char* folder = std::getenv("TMPDIR");
    std::string copyName = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/torix-input-XXXXXX";
    const std::string copyCalled = "the copy of " + name_ + " in " + copyName.substr(0, copyName.rfind('/'));
    FileDescriptor copy(mkostemp(copyName.data(), O_CLOEXEC));
    if (copy.Get() < 0)
        throw FileErrorOf(errno, FileOperation::Write, copyCalled);
    // The name goes at once while the descriptor keeps the data alive, so no way out of the copy
    // leaves a file behind.
    unlink(copyName.c_str());

    std::vector<char> chunk(kCopyChunk);
    for (off_t copied = 0;;) {
        pollfd ready{source, POLLIN, 0};
        const int polled = poll(&ready, 1, kWaitMilliseconds);
        if (progress_ != nullptr)
            progress_->ThrowIfCancelled();
        if (polled < 0 && errno != EINTR)
            throw FileErrorOf(errno, FileOperation::Read, name_);
        // A timeout or an interrupted wait goes round again, having just looked for a stop.
        if (polled <= 0)
            continue;
        const ssize_t got = read(source, chunk.data(), chunk.size());
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (got < 0)
            throw FileErrorOf(errno, FileOperation::Read, name_);
        if (got == 0)
            break;
        copied += got;
        // Tested before the write, so the copy never exceeds the limit: with a limit of 100000,
        // reads of 65536 and 34464 pass, and one byte more throws.
        if (copied > copyLimit)
            throw FileError(FileFault::InputTooLarge, ": " + name_ + " is not a regular file and gives more than " +
                                                          std::to_string(copyLimit) + " bytes; save it to a file first");
        WriteAll(copy.Get(), {chunk.data(), static_cast<std::size_t>(got)}, copyCalled);
    }
    // Replaces the source's status with the copy's, which Size and Unchanged then go by.
    if (fstat(copy.Get(), &opened_) != 0)
        throw FileErrorOf(errno, FileOperation::Read, copyCalled);
    fd_.Reset(copy.Release());
}

std::size_t InputFile::ReadAt(off_t offset, char* into, std::size_t size) const
{
    std::size_t total = 0;
    while (total < size) {
        if (progress_ != nullptr)
            progress_->ThrowIfCancelled();
        // A short read is continued: if 40000 of 65536 bytes come, the next call asks for 25536 at
        // offset + 40000.
        const ssize_t got = pread(fd_.Get(), into + total, size - total, offset + static_cast<off_t>(total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw FileErrorOf(errno, FileOperation::Read, name_);
        if (got == 0)
            break;
        total += static_cast<std::size_t>(got);
    }
    return total;
}

bool InputFile::Unchanged(off_t bytesRead, bool ended) const
{
    struct stat now {};
    if (fstat(fd_.Get(), &now) != 0)
        throw FileErrorOf(errno, FileOperation::Read, name_);
    // With 100 bytes at opening, a finished read must total exactly 100; an unfinished one may
    // total less.
    return now.st_size == opened_.st_size && now.st_mtim.tv_sec == opened_.st_mtim.tv_sec &&
           now.st_mtim.tv_nsec == opened_.st_mtim.tv_nsec &&
           (ended ? bytesRead == opened_.st_size : bytesRead <= opened_.st_size);
}
