#include "batch/PartFile.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <memory>

namespace {

constexpr std::string_view kMagic = "TORIX part ";

// A counted block: its length, a line end, the bytes and a line end.
std::string Block(std::string_view bytes)
{
    return std::to_string(bytes.size()) + "\n" + std::string(bytes) + "\n";
}

std::string ReadWholeFile(const std::string& fileName)
{
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName.c_str(), "rb"), std::fclose);
    if (!file)
        throw FileErrorOf(errno, FileOperation::Read, fileName);
    std::string text;
    char chunk[1 << 16];
    for (;;) {
        errno = 0;
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        if (got < sizeof chunk && std::ferror(file.get()))
            throw FileErrorOf(errno, FileOperation::Read, fileName);
        text.append(chunk, got);
        if (got < sizeof chunk)
            return text;
    }
}

// Walks through a part file's text; running out of text means the part is unfinished,
// anything else out of place that it is not a part file.
class PartParser {
public:
    PartParser(std::string_view text, const std::string& fileName) : text_(text), fileName_(fileName) {}

    bool AtEnd() const { return pos_ == text_.size(); }

    // The next line's words, the line end passed.
    std::vector<std::string_view> Words()
    {
        const std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos)
            Unfinished();
        std::string_view line = text_.substr(pos_, end - pos_);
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
    std::string Bytes(int length)
    {
        const std::size_t n = static_cast<std::size_t>(length);
        if (text_.size() - pos_ < n + 1)
            Unfinished();
        std::string bytes(text_.substr(pos_, n));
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

private:
    std::string_view text_;
    std::size_t pos_ = 0;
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
    const auto fingerprint = in.Words();
    if (fingerprint.size() != 2 || fingerprint[0] != "fingerprint")
        in.NotAPartFile();
    h.fingerprint = fingerprint[1];
    h.records = in.Line("records", 1)[0];
    const auto owns = in.Words();
    if (owns.empty() || owns[0] != "owns")
        in.NotAPartFile();
    for (std::size_t i = 1; i < owns.size(); ++i)
        h.owned.push_back(in.Number(owns[i]));
    h.preamble = in.Bytes(in.Line("preamble", 1)[0]);
    if (h.part.number < 1 || h.part.number > h.part.count)
        in.NotAPartFile();
    return h;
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
    file_.Write(text);
    file_.Flush();
}

void PartFileWriter::EndRecord(int number)
{
    if (ended_ >= header_.owned.size() || header_.owned[ended_] != number)
        throw std::logic_error("record " + std::to_string(number) + " is not the next of this part");
    try {
        file_.Write("record " + std::to_string(number) + " " + Block(current_));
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
    file_.Write("finished\n");
    file_.Close();
}

void PartFileWriter::Fail(int readFailure, std::string_view message)
{
    if (broken_)
        return;
    int record = ended_ < header_.owned.size() ? header_.owned[ended_] : header_.records + 1;
    if (readFailure > 0 && readFailure < record)
        record = readFailure;
    file_.Write("failed " + std::to_string(record) + " " + Block(current_) + "message " + Block(message));
    file_.Close();
}

PartFileContents ReadPartFile(const std::string& fileName)
{
    const std::string text = ReadWholeFile(fileName);
    PartParser in(text, fileName);
    PartFileContents part;
    part.fileName = fileName;
    part.header = ReadHeader(in, text);
    for (;;) {
        const auto words = in.Words();
        if (words.size() == 1 && words[0] == "finished")
            break;
        if (words.size() != 3 || (words[0] != "record" && words[0] != "failed"))
            in.NotAPartFile();
        const int record = in.Number(words[1]);
        std::string bytes = in.Bytes(in.Number(words[2]));
        if (words[0] == "record") {
            part.records.emplace_back(record, std::move(bytes));
            continue;
        }
        part.failed = true;
        part.failedRecord = record;
        part.partialText = std::move(bytes);
        part.message = in.Bytes(in.Line("message", 1)[0]);
        break;
    }
    if (!in.AtEnd())
        in.NotAPartFile();
    return part;
}
