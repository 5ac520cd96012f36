#include "batch/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <stdexcept>

#include "batch/FileError.h"

namespace {

// Bytes gathered before they are written, and written between two looks for a stop.
constexpr std::size_t kChunk = std::size_t{1} << 20;
// Bytes written that may wait for the disk.
constexpr off_t kWriteBehind = off_t{8} << 20;

[[noreturn]] void RefuseNotRegular(const std::string& fileName)
{
    throw std::runtime_error(fileName + ": not a regular file; the file is replaced whole, so a device, FIFO or "
                                        "folder is not written to");
}

}  // namespace

std::string ReplacedFile(const std::string& fileName)
{
    struct stat status {};
    if (::lstat(fileName.c_str(), &status) != 0) {
        if (errno == ENOENT)
            return fileName;
        throw FileErrorOf(errno, FileOperation::Write, fileName);
    }
    if (S_ISREG(status.st_mode))
        return fileName;
    if (!S_ISLNK(status.st_mode))
        RefuseNotRegular(fileName);
    const std::unique_ptr<char, void (*)(void*)> real(::realpath(fileName.c_str(), nullptr), std::free);
    if (!real || ::stat(real.get(), &status) != 0 || !S_ISREG(status.st_mode))
        RefuseNotRegular(fileName);  // a link to nothing, or to what is not a regular file
    return real.get();
}

FileReplacement::FileReplacement(const std::string& fileName, std::string_view temporaryMark)
    : fileName_(fileName), target_(ReplacedFile(fileName))
{
    std::random_device random;
    const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; fd_.Get() < 0; ++attempt) {
        temporary_ = target_ + std::string(temporaryMark);
        for (int i = 0; i < 8; ++i)
            temporary_ += letters[random() % (sizeof letters - 1)];
        errno = 0;
        fd_.Reset(::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (fd_.Get() < 0 && (errno != EEXIST || attempt == 100))
            throw FileErrorOf(errno, FileOperation::Write, fileName_);
    }
}

FileReplacement::~FileReplacement()
{
    if (!committed_)
        ::unlink(temporary_.c_str());
}

void FileReplacement::Write(std::string_view bytes, const CommandProgress& progress)
{
    if (pending_.size() + bytes.size() < kChunk) {
        pending_.append(bytes);
        return;
    }
    WriteOut(pending_, progress);
    pending_.clear();
    for (; bytes.size() >= kChunk; bytes.remove_prefix(kChunk))
        WriteOut(bytes.substr(0, kChunk), progress);
    pending_.assign(bytes);
}

void FileReplacement::WriteOut(std::string_view bytes, const CommandProgress& progress)
{
    progress.ThrowIfCancelled();
    const off_t start = written_;
    WriteAll(fd_.Get(), bytes, fileName_);
    written_ += static_cast<off_t>(bytes.size());
    // What is written goes to disk as the file grows, at most kWriteBehind bytes behind, so
    // that the wait for the disk at the end stays short enough for a stop asked for then.
    // Only a hint: a system without it waits at the end.
    ::sync_file_range(fd_.Get(), start, written_ - start, SYNC_FILE_RANGE_WRITE);
    if (written_ - onDisk_ > kWriteBehind) {
        ::sync_file_range(fd_.Get(), onDisk_, written_ - kWriteBehind - onDisk_,
                          SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
        onDisk_ = written_ - kWriteBehind;
    }
}

void FileReplacement::Commit(const CommandProgress& progress)
{
    WriteOut(pending_, progress);
    pending_.clear();
    errno = 0;
    if (::fsync(fd_.Get()) != 0)
        throw FileErrorOf(errno, FileOperation::Write, fileName_);
    if (::close(fd_.Release()) != 0)
        throw FileErrorOf(errno, FileOperation::Write, fileName_);
    progress.ThrowIfCancelled();
    if (ReplacedFile(target_) != target_)
        RefuseNotRegular(fileName_);  // it became something else while the file was written
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0)
        throw FileErrorOf(errno, FileOperation::Write, fileName_);
    committed_ = true;
}

void ReplaceFile(const std::string& fileName, std::string_view text, const CommandProgress& progress)
{
    FileReplacement file(fileName, ".writing-");
    file.Write(text, progress);
    file.Commit(progress);
}
