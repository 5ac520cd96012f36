/*
 * Closes owned descriptors on scope exit or replacement, and writes a text out completely.
 */
#include "batch/FileDescriptor.h"

#include <unistd.h>

#include <cerrno>

#include "batch/FileError.h"

FileDescriptor::~FileDescriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int FileDescriptor::Release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

void FileDescriptor::Reset(int fd)
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
}

void WriteAll(int fd, std::string_view bytes, const std::string& fileName)
{
    while (!bytes.empty()) {
        // Cleared so that a write returning 0 does not report an older error; 0 then maps to the
        // general write fault.
        errno = 0;
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw FileErrorOf(errno, FileOperation::Write, fileName);
        // A write may take only part: after 4 of 10 bytes, the next round sends the other 6.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}
