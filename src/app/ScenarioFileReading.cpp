/*
 * Reads a scenario file in chunks, gives up as soon as the text cannot be a scenario, and passes
 * the whole text to the parser. Each round waits briefly for data, looks for a stop, reads one
 * chunk and has it checked before the next is asked for. The checker remembers its place between
 * chunks, so it must see each of them once and in order. Both public functions turn a failed
 * allocation into the same error.
 */
#include "app/ScenarioFileReading.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <new>
#include <string_view>

#include "batch/FileDescriptor.h"
#include "batch/FileError.h"

namespace {

// Must agree with the name the parser expects, or files it would accept are refused here.
constexpr std::string_view kFormatBegins = "TORIX scenario";
constexpr std::size_t kChunk = std::size_t{1} << 16;
constexpr int kWaitMilliseconds = 100;  // how long a read waits for data before it looks for a stop

std::string FullPath(const std::string& path)
{
    // Messages about a file that fails to open or read show the absolute path, with "." and ".."
    // resolved.
    return std::filesystem::absolute(path).lexically_normal().string();
}

// Checks the text read so far, `added` its newest bytes, against the first line's beginning
// and the caps; `lineBytes` and `line` follow the line being read.
class TextCheck {
public:
    explicit TextCheck(const std::string& name) : name_(name) {}

    void Added(const std::string& text, std::size_t added)
    {
        // The text can pass the cap by less than one chunk before it is refused.
        if (text.size() > kMaxScenarioFileBytes)
            throw ScenarioFileError(name_ + ": more than " + std::to_string(kMaxScenarioFileBytes) +
                                    " bytes, more than a scenario file can be");
        CheckBeginning(text);
        // Looks at the newest bytes only, so no byte is scanned twice. The count in lineBytes_
        // carries over, and a line split between two chunks is still measured whole.
        for (std::size_t i = text.size() - added; i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line_;
                lineBytes_ = 0;
            } else if (++lineBytes_ > kMaxScenarioLineBytes) {
                throw ScenarioFileError(name_ + ", line " + std::to_string(line_) + ": more than " +
                                        std::to_string(kMaxScenarioLineBytes) +
                                        " bytes, longer than any line of a scenario file");
            }
        }
    }

private:
    // The blanks and tabs the first line may begin with, then as much of the format's name
    // as has come. The parser gives the message of a short text that agrees so far.
    void CheckBeginning(const std::string& text)
    {
        if (begun_)
            return;
        std::size_t i = 0;
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        // Compares no more than has arrived: "TOR" agrees so far and waits for more, "TAR" is
        // refused at once. The test is settled when all of the name has been seen.
        const std::string_view rest = std::string_view(text).substr(i, kFormatBegins.size());
        if (rest != kFormatBegins.substr(0, rest.size()))
            throw ScenarioFileError(name_ + ", line 1: not a scenario file (it begins \"" + std::string(kFormatBegins) +
                                    " 1\")");
        begun_ = rest.size() == kFormatBegins.size();
    }

    // A reference, so the name passed in must outlive the check.
    const std::string& name_;
    bool begun_ = false;
    int line_ = 1;
    std::size_t lineBytes_ = 0;
};

std::string ReadText(const std::string& path, const CommandProgress* progress)
{
    // Without O_NONBLOCK, opening a FIFO would wait for a writer where no stop can reach it.
    FileDescriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0)
        throw FileErrorOf(errno, FileOperation::Read, FullPath(path));
    struct stat opened {};
    if (fstat(fd.Get(), &opened) != 0)
        throw FileErrorOf(errno, FileOperation::Read, FullPath(path));
    // A directory can be opened for reading, so it has to be told apart here.
    if (S_ISDIR(opened.st_mode))
        throw FileErrorOf(EISDIR, FileOperation::Read, FullPath(path));
    // Only a regular file's size is known ahead; for pipes and devices the cap is applied as the
    // bytes arrive.
    if (S_ISREG(opened.st_mode) && static_cast<std::uintmax_t>(opened.st_size) > kMaxScenarioFileBytes)
        throw ScenarioFileError(path + ": " + std::to_string(opened.st_size) + " bytes, more than a scenario file can be (" +
                                std::to_string(kMaxScenarioFileBytes) + ")");
    std::string text;
    TextCheck check(path);
    for (;;) {
        pollfd ready{fd.Get(), POLLIN, 0};
        // Reading a FIFO that no writer has opened returns 0, just like the end of a file, so read
        // is called only once poll reports something.
        const int polled = poll(&ready, 1, kWaitMilliseconds);
        // Checked after every wait, data or not, so a source that never pauses can be stopped too.
        if (progress != nullptr)
            progress->ThrowIfCancelled();
        if (polled < 0 && errno != EINTR)
            throw FileErrorOf(errno, FileOperation::Read, FullPath(path));
        if (polled <= 0)
            continue;
        const std::size_t before = text.size();
        text.resize(before + kChunk);
        const ssize_t got = read(fd.Get(), text.data() + before, kChunk);
        // Saved before the resize, which might change errno.
        const int error = errno;
        // Cuts off the part of the chunk that was not filled, or all of it after an error, so the
        // text holds just the bytes read.
        text.resize(before + static_cast<std::size_t>(got > 0 ? got : 0));
        // Even after poll a non-blocking read may find nothing or be interrupted; neither is a
        // failure.
        if (got < 0 && (error == EAGAIN || error == EINTR))
            continue;
        if (got < 0)
            throw FileErrorOf(error, FileOperation::Read, FullPath(path));
        if (got == 0)
            return text;
        check.Added(text, static_cast<std::size_t>(got));
    }
}

ScenarioFileError OutOfMemory(const std::string& path)
{
    return ScenarioFileError("Out of memory while reading " + path);
}

}  // namespace

std::string ReadScenarioFileText(const std::string& path, const CommandProgress* progress)
{
    try {
        return ReadText(path, progress);
    } catch (const std::bad_alloc&) {
        throw OutOfMemory(path);
    }
}

ScenarioText ReadScenarioFile(const std::string& path, const CommandProgress* progress)
{
    try {
        // One try covers reading and parsing, as the parser allocates as well.
        return ParseScenarioFile(ReadText(path, progress), path);
    } catch (const std::bad_alloc&) {
        throw OutOfMemory(path);
    }
}
