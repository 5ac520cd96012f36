#include "batch/PartFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <new>

#include "batch/FileDescriptor.h"
#include "batch/FileError.h"

namespace {

constexpr std::string_view kMagic = "TORIX part ";
constexpr std::string_view kChecksumLine = "checksum ";
// Bytes read or hashed between two looks for a stop.
constexpr std::size_t kChunk = std::size_t{1} << 20;

// A counted block: its length, a line end, the bytes and a line end.
std::string Block(std::string_view bytes)
{
    return std::to_string(bytes.size()) + "\n" + std::string(bytes) + "\n";
}

void ThrowIfCancelled(const CommandProgress* progress)
{
    if (progress)
        progress->ThrowIfCancelled();
}

// The first line of a part file ("TORIX part K of M", two numbers of at most ten digits)
// ends within this many bytes.
constexpr std::size_t kFirstLineBytes = 64;

// A file whose first bytes cannot begin a part file is refused before the rest is read, so
// that a large file given by mistake costs neither its size in memory nor the time to read it.
void CheckBeginning(int fd, std::size_t size, const std::string& fileName)
{
    char first[kFirstLineBytes];
    std::size_t got = 0;
    while (got < std::min(size, kFirstLineBytes)) {
        const ssize_t n = ::pread(fd, first + got, std::min(size, kFirstLineBytes) - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw FileErrorOf(errno, FileOperation::Read, fileName);
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    const std::string_view begins(first, got);
    const bool magic = begins.substr(0, kMagic.size()) == kMagic.substr(0, std::min(got, kMagic.size()));
    const bool lineEnds = got < kFirstLineBytes || begins.find('\n') != std::string_view::npos;
    if (!magic || !lineEnds)
        throw PartFileError(fileName + ": not a TORIX part file");
}

// The bytes of a regular file, as many as it held when opened. Anything else is refused
// before a byte is read: a device or a FIFO may never end.
std::string ReadRegularFile(const std::string& fileName, const CommandProgress* progress)
{
    errno = 0;
    const FileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    const int fd = file.Get();
    if (fd < 0)
        throw FileErrorOf(errno, FileOperation::Read, fileName);
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        throw FileErrorOf(errno, FileOperation::Read, fileName);
    if (!S_ISREG(status.st_mode))
        throw PartFileError(fileName + ": not a TORIX part file (not a regular file)");
    // Appended chunk by chunk: a text made at its full size first would be filled with zeros
    // all at once, with no look for a stop.
    const auto size = static_cast<std::size_t>(status.st_size);
    CheckBeginning(fd, size, fileName);
    std::string text;
    text.reserve(size);
    std::vector<char> chunk(std::min(kChunk, size));
    while (text.size() < size) {
        ThrowIfCancelled(progress);
        const ssize_t n = ::read(fd, chunk.data(), std::min(chunk.size(), size - text.size()));
        if (n < 0 && errno != EINTR)
            throw FileErrorOf(errno, FileOperation::Read, fileName);
        if (n == 0)
            break;  // the file has become shorter
        text.append(chunk.data(), static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
    }
    return text;
}

// Walks through a part file's text; running out of text means the part is unfinished, a
// line out of place that it is not a part file, a count or record number that does not fit
// that it is damaged.
class PartParser {
public:
    PartParser(std::string_view text, const std::string& fileName) : text_(text), fileName_(fileName) {}

    bool AtEnd() const { return pos_ == text_.size(); }
    // What is left is a line without its end.
    bool AtCutLine() const { return !AtEnd() && text_.find('\n', pos_) == std::string_view::npos; }

    // The next line's words, the line end passed.
    std::vector<std::string_view> Words()
    {
        const std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos)
            Unfinished();
        std::string_view line = text_.substr(pos_, end - pos_);
        lineStart_ = pos_;
        pos_ = end + 1;
        std::vector<std::string_view> words;
        while (!line.empty()) {
            const std::size_t blank = line.find(' ');
            words.push_back(line.substr(0, blank));
            line = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
        }
        return words;
    }

    // The next line: `keyword` and `count` numbers after it.
    std::vector<int> Line(std::string_view keyword, std::size_t count)
    {
        const auto words = Words();
        if (words.size() != count + 1 || words[0] != keyword)
            NotAPartFile();
        std::vector<int> numbers;
        for (std::size_t i = 1; i < words.size(); ++i)
            numbers.push_back(Number(words[i]));
        return numbers;
    }

    // The `length` bytes of a block and the line end after them.
    std::string_view Bytes(int length)
    {
        const std::size_t n = static_cast<std::size_t>(length);
        if (text_.size() - pos_ < n + 1)
            Unfinished();
        const std::string_view bytes = text_.substr(pos_, n);
        if (text_[pos_ + n] != '\n')
            NotAPartFile();
        pos_ += n + 1;
        return bytes;
    }

    int Number(std::string_view word) const
    {
        int value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size() || value < 0)
            NotAPartFile();
        return value;
    }

    [[noreturn]] void Unfinished() const
    {
        throw PartFileError(fileName_ + ": unfinished part file (the part did not end)");
    }
    [[noreturn]] void NotAPartFile() const { throw PartFileError(fileName_ + ": not a TORIX part file"); }
    // On the line last read.
    [[noreturn]] void Damaged(const std::string& why) const
    {
        const auto line = 1 + std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(lineStart_), '\n');
        throw PartFileError(fileName_ + ", line " + std::to_string(line) + ": damaged part file (" + why + ")");
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t lineStart_ = 0;
    const std::string& fileName_;
};

PartHeader ReadHeader(PartParser& in, std::string_view text)
{
    if (text.size() < kMagic.size() && kMagic.substr(0, text.size()) == text)
        in.Unfinished();  // stopped as it was created
    if (text.substr(0, kMagic.size()) != kMagic)
        in.NotAPartFile();
    PartHeader h;
    const auto first = in.Words();
    if (first.size() != 5 || first[3] != "of")
        in.NotAPartFile();
    h.part = {in.Number(first[2]), in.Number(first[4])};
    if (h.part.number < 1 || h.part.number > h.part.count)
        in.Damaged("part " + std::to_string(h.part.number) + " of " + std::to_string(h.part.count));
    const auto fingerprint = in.Words();
    if (fingerprint.size() != 2 || fingerprint[0] != "fingerprint")
        in.NotAPartFile();
    h.fingerprint = fingerprint[1];
    h.records = in.Line("records", 1)[0];
    const auto owns = in.Words();
    if (owns.empty() || owns[0] != "owns")
        in.NotAPartFile();
    for (std::size_t i = 1; i < owns.size(); ++i) {
        const int record = in.Number(owns[i]);
        if (record < 1 || record > h.records || (!h.owned.empty() && record <= h.owned.back()))
            in.Damaged("owns record " + std::to_string(record) + " after " +
                       (h.owned.empty() ? "none" : std::to_string(h.owned.back())) + " of " +
                       std::to_string(h.records) + " records");
        h.owned.push_back(record);
    }
    h.preamble = in.Bytes(in.Line("preamble", 1)[0]);
    return h;
}

// The length of the text before its checksum line, once the checksum is found right;
// the whole text when it ends without one.
std::size_t CheckedLength(std::string_view text, const std::string& fileName, const CommandProgress* progress)
{
    const std::size_t lineStart = text.ends_with('\n') ? text.rfind('\n', text.size() - 2) + 1 : text.size();
    if (lineStart >= text.size() || text.substr(lineStart, kChecksumLine.size()) != kChecksumLine)
        return text.size();
    Fnv1a checksum;
    for (std::size_t done = 0; done < lineStart; done += kChunk) {
        ThrowIfCancelled(progress);
        checksum.Add(text.substr(done, std::min(kChunk, lineStart - done)));
    }
    if (text.substr(lineStart + kChecksumLine.size()) != checksum.Hex() + "\n")
        throw PartFileError(fileName + ": damaged part file (its checksum does not match: the file changed "
                                       "after its part wrote it)");
    return lineStart;
}

// The records of a part, up to and with its end, each checked against the records it owns.
void ReadRecords(PartParser& in, PartFileContents& part, const CommandProgress* progress)
{
    const auto& owned = part.header.owned;
    for (;;) {
        ThrowIfCancelled(progress);
        const auto words = in.Words();
        const std::size_t written = part.records.size();
        if (words.size() == 1 && words[0] == "finished") {
            if (written != owned.size())
                in.Damaged("finished without record " + std::to_string(owned[written]));
            return;
        }
        if (words.size() != 3 || (words[0] != "record" && words[0] != "failed"))
            in.NotAPartFile();
        const int record = in.Number(words[1]);
        if (words[0] == "record") {
            if (written == owned.size() || owned[written] != record)
                in.Damaged("record " + std::to_string(record) + " is not the next record it owns");
            part.records.emplace_back(record, in.Bytes(in.Number(words[2])));
            continue;
        }
        if (record < 1 || record > part.header.records + 1)
            in.Damaged("failed at record " + std::to_string(record) + " of " +
                       std::to_string(part.header.records));
        if (written < owned.size() && owned[written] < record)
            in.Damaged("failed at record " + std::to_string(record) + " without record " +
                       std::to_string(owned[written]));
        if (written > 0 && owned[written - 1] >= record)
            in.Damaged("failed at record " + std::to_string(record) + " after record " +
                       std::to_string(owned[written - 1]));
        part.failed = true;
        part.failedRecord = record;
        part.partialText = in.Bytes(in.Number(words[2]));
        part.message = in.Bytes(in.Line("message", 1)[0]);
        return;
    }
}

}  // namespace

PartFileWriter::PartFileWriter(std::string fileName, PartHeader header)
    : file_(std::move(fileName)), header_(std::move(header))
{
    std::string text = std::string(kMagic) + std::to_string(header_.part.number) + " of " +
                       std::to_string(header_.part.count) + "\nfingerprint " + header_.fingerprint +
                       "\nrecords " + std::to_string(header_.records) + "\nowns";
    for (const int record : header_.owned) {
        text += ' ';
        text += std::to_string(record);
    }
    text += "\npreamble ";
    text += Block(header_.preamble);
    Put(text);
    file_.Flush();
}

void PartFileWriter::Put(std::string_view text)
{
    checksum_.Add(text);
    file_.Write(text);
}

void PartFileWriter::Seal()
{
    file_.Write(std::string(kChecksumLine) + checksum_.Hex() + "\n");
    file_.Close();
}

void PartFileWriter::EndRecord(int number)
{
    if (ended_ >= header_.owned.size() || header_.owned[ended_] != number)
        throw std::logic_error("record " + std::to_string(number) + " is not the next of this part");
    try {
        Put("record " + std::to_string(number) + " " + Block(current_));
        file_.Flush();
    } catch (...) {
        broken_ = true;
        throw;
    }
    current_.clear();
    ++ended_;
}

void PartFileWriter::Finish()
{
    Put("finished\n");
    Seal();
}

void PartFileWriter::Fail(int readFailure, std::string_view message)
{
    if (broken_)
        return;
    int record = ended_ < header_.owned.size() ? header_.owned[ended_] : header_.records + 1;
    if (readFailure > 0 && readFailure < record)
        record = readFailure;
    Put("failed " + std::to_string(record) + " " + Block(current_) + "message " + Block(message));
    Seal();
}

namespace {

PartFileContents ReadPart(const std::string& fileName, const CommandProgress* progress)
{
    PartFileContents part;
    part.fileName = fileName;
    part.bytes = std::make_shared<const std::string>(ReadRegularFile(fileName, progress));
    const std::string_view file = *part.bytes;
    const std::size_t length = CheckedLength(file, fileName, progress);
    const std::string_view text = file.substr(0, length);
    PartParser in(text, fileName);
    part.header = ReadHeader(in, text);
    ReadRecords(in, part, progress);
    if (length == file.size() && in.AtCutLine())
        in.Unfinished();  // stopped within its checksum line
    if (!in.AtEnd())
        in.NotAPartFile();
    if (length == file.size())
        throw PartFileError(fileName + ": part file without a checksum (cut short, or written by an earlier "
                                       "torix-cli): compute the part again");
    return part;
}

}  // namespace

PartFileContents ReadPartFile(const std::string& fileName, const CommandProgress* progress)
{
    try {
        return ReadPart(fileName, progress);
    } catch (const std::bad_alloc&) {
        throw PartFileError("Out of memory while reading " + fileName);
    }
}
