#include "batch/RecordReader.h"

#include <algorithm>
#include <cerrno>

#include "batch/FileError.h"
#include "model/NumberText.h"

namespace {

constexpr std::size_t kChunk = 1 << 16;

// Blanks and the control characters, DEL included.
bool IsSeparator(int c)
{
    return c <= ' ' || c == 0x7f;
}


}  // namespace

RecordReader::RecordReader(std::string fileName) : fileName_(std::move(fileName))
{
    errno = 0;
    file_ = std::fopen(fileName_.c_str(), "rb");
    if (file_ == nullptr)
        throw FileErrorOf(errno, FileOperation::Read, fileName_);
    if (fstat(fileno(file_), &opened_) != 0) {
        const int error = errno;
        std::fclose(file_);
        throw FileErrorOf(error, FileOperation::Read, fileName_);
    }
    regular_ = S_ISREG(opened_.st_mode);
    // Read ahead now, so that a file that opens but cannot be read (a folder) fails
    // before the result file is created.
    try {
        Fill();
    } catch (...) {
        std::fclose(file_);
        throw;
    }
}

RecordReader::~RecordReader()
{
    if (file_ != nullptr)
        std::fclose(file_);
}

void RecordReader::Close()
{
    std::FILE* file = file_;
    file_ = nullptr;
    errno = 0;
    if (file != nullptr && std::fclose(file) != 0)
        throw FileErrorOf(errno, FileOperation::Read, fileName_);
}

bool RecordReader::Fill()
{
    if (exhausted_ || file_ == nullptr)
        return false;
    if (pos_ >= kChunk) {
        buffer_.erase(0, pos_);
        pos_ = 0;
    }
    // A regular file is read in parts no larger than what is left of it, and one byte
    // more, which meets its end.
    std::size_t want = kChunk;
    if (regular_)
        want = static_cast<std::size_t>(std::clamp<off_t>(opened_.st_size - bytesRead_, 0, kChunk - 1)) + 1;
    const std::size_t old = buffer_.size();
    buffer_.resize(old + want);
    errno = 0;
    const std::size_t got = std::fread(buffer_.data() + old, 1, want, file_);
    const int error = errno;
    buffer_.resize(old + got);
    bytesRead_ += static_cast<off_t>(got);
    if (got < want) {
        if (std::ferror(file_))
            throw FileErrorOf(error, FileOperation::Read, fileName_);
        exhausted_ = true;
    }
    CheckUnchanged(got < want);
    // Nothing after a Ctrl-Z belongs to the file.
    const std::size_t ctrlZ = buffer_.find(static_cast<char>(kCtrlZ), old);
    if (ctrlZ != std::string::npos) {
        buffer_.resize(ctrlZ);
        exhausted_ = true;
    }
    return got > 0 || !exhausted_;
}

void RecordReader::CheckUnchanged(bool ended)
{
    if (!regular_)
        return;
    struct stat now {};
    if (fstat(fileno(file_), &now) != 0)
        throw FileErrorOf(errno, FileOperation::Read, fileName_);
    const bool same = now.st_size == opened_.st_size && now.st_mtim.tv_sec == opened_.st_mtim.tv_sec &&
                      now.st_mtim.tv_nsec == opened_.st_mtim.tv_nsec &&
                      (ended ? bytesRead_ == opened_.st_size : bytesRead_ <= opened_.st_size);
    if (!same)
        throw FileError(FileFault::InputChanged, Place(line_).Text());
}

int RecordReader::Peek(std::size_t ahead)
{
    while (buffer_.size() - pos_ <= ahead)
        if (!Fill() && buffer_.size() - pos_ <= ahead)
            return kEndOfFile;
    return static_cast<unsigned char>(buffer_[pos_ + ahead]);
}

void RecordReader::Advance()
{
    if (buffer_[pos_] == '\n')
        ++line_;
    ++pos_;
}

bool RecordReader::AtEnd()
{
    for (std::size_t ahead = 0;; ++ahead) {
        const int c = Peek(ahead);
        if (c == kEndOfFile)
            return true;
        if (!IsSeparator(c))
            return false;
    }
}

std::string RecordReader::ReadTag()
{
    tokenLine_ = line_;
    std::string tag;
    while (tag.size() < 3) {
        const int c = Peek();
        if (c == kEndOfFile || c == '\r' || c == '\n')
            break;
        tag.push_back(static_cast<char>(c));
        Advance();
    }
    return tag;
}

std::string RecordReader::ReadToken()
{
    while (Peek() != kEndOfFile && IsSeparator(Peek()))
        Advance();
    tokenLine_ = line_;
    std::string token;
    for (int c = Peek(); c != kEndOfFile && !IsSeparator(c); c = Peek()) {
        token.push_back(static_cast<char>(c));
        Advance();
    }
    return token;
}

Real RecordReader::ReadReal()
{
    const std::string token = ReadToken();
    Real value = 0;
    if (!token.empty() && !ParseReal(token, value))
        throw FileError(FileFault::InvalidNumericInput, " " + Quoted(token) + Place(tokenLine_).Text());
    return value;
}

int RecordReader::ReadInteger()
{
    const std::string token = ReadToken();
    int value = 0;
    if (!token.empty() && !ParseInteger(token, value))
        throw FileError(FileFault::InvalidNumericInput, " " + Quoted(token) + Place(tokenLine_).Text());
    return value;
}

void RecordReader::SkipRestOfLine()
{
    for (int c = Peek(); c != kEndOfFile; c = Peek()) {
        Advance();
        if (c == '\n')
            break;
    }
}
