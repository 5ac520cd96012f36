/*
 * Holds written text in pending_ until a flush moves it to an unbuffered file, and formats the
 * fields that make up the lines. A position in the whole output is inFile_ plus an offset into
 * pending_. wholeLines_ is such a position, which lets KeepWholeLines cut a partial line on either
 * side of that border.
 */
#include "batch/ResultFile.h"

#include <cerrno>
#include <cmath>
#include <unistd.h>

#include "batch/FileError.h"
#include "model/NumberText.h"

ResultFile::ResultFile(std::string fileName) : fileName_(std::move(fileName))
{
    errno = 0;
    file_ = std::fopen(fileName_.c_str(), "wb");
    if (file_ == nullptr)
        throw FileErrorOf(errno, FileOperation::Write, fileName_);
    // Our own buffer decides when bytes reach the file.
    std::setvbuf(file_, nullptr, _IONBF, 0);
}

ResultFile::~ResultFile()
{
    if (file_ == nullptr)
        return;
    WritePending();
    std::fclose(file_);
}

void ResultFile::Write(std::string_view text)
{
    pending_.append(text);
    if (text.ends_with(kLineEnd))
        wholeLines_ = inFile_ + static_cast<long long>(pending_.size());
}

bool ResultFile::WritePending()
{
    if (pending_.empty())
        return true;
    const std::size_t written = std::fwrite(pending_.data(), 1, pending_.size(), file_);
    // After a short write the unwritten tail stays pending, so the positions still add up.
    pending_.erase(0, written);
    inFile_ += static_cast<long long>(written);
    return pending_.empty();
}

void ResultFile::KeepWholeLines()
{
    // With wholeLines_ at 120 and inFile_ at 100, the first 20 pending bytes stay.
    if (wholeLines_ >= inFile_) {
        pending_.resize(static_cast<std::size_t>(wholeLines_ - inFile_));
        return;
    }
    pending_.clear();
    errno = 0;
    // The seek follows the cut because the stream would otherwise go on writing at its old
    // position, beyond the new end.
    if (std::fflush(file_) != 0 || ftruncate(fileno(file_), wholeLines_) != 0 ||
        std::fseek(file_, 0, SEEK_END) != 0)
        throw FileErrorOf(errno, FileOperation::Write, fileName_);
    inFile_ = wholeLines_;
}

void ResultFile::Flush()
{
    errno = 0;
    if (!WritePending() || std::fflush(file_) != 0) {
        writeFailed_ = true;
        throw FileErrorOf(errno, FileOperation::Write, fileName_);
    }
}

void ResultFile::Close()
{
    Flush();
    std::FILE* file = file_;
    // Cleared before the close, since the stream is gone even when fclose fails and the destructor
    // must not close it again.
    file_ = nullptr;
    errno = 0;
    if (std::fclose(file) != 0) {
        writeFailed_ = true;
        throw FileErrorOf(errno, FileOperation::Write, fileName_);
    }
}

std::string RealField(Real x, int width, int decimals)
{
    return FormatFixed(x, width, decimals) + ';';
}

std::string IntegerField(int n, int width)
{
    return FormatInteger(n, width) + ';';
}

std::string TextField(std::string_view text)
{
    return std::string(text) + ';';
}

std::string OrderQuantityField(Real x)
{
    return std::isnan(x) ? TextField("NA") : RealField(x, 8, 2);
}
