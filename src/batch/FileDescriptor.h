#pragma once
// What the file commands share of POSIX file handling: a file descriptor owned by a scope,
// and writing the whole of a text to one.

#include <string>
#include <string_view>

// Closes the descriptor it holds (none: negative) when it goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    // Hands the descriptor over: it is no longer closed here.
    int Release();
    // Takes `fd` instead, closing the one held.
    void Reset(int fd);

private:
    int fd_;
};

// Writes all of `bytes`, again after an interrupted call. A write that fails, or writes
// nothing, raises the FileError of a write to `fileName`.
void WriteAll(int fd, std::string_view bytes, const std::string& fileName);
