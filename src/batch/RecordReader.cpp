/*
 * Turns the bytes of an InputFile into tags and numbers through one buffer. Peek has Fill extend
 * the buffer when it runs out, Advance moves on, and the reading methods are built on these two.
 * AtEnd looks further ahead by way of ReadPart, leaving position and buffer as they were, so that
 * reading resumes from the same place.
 */
#include "batch/RecordReader.h"

#include <algorithm>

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

RecordReader::RecordReader(const InputFile& input) : input_(input)
{
    // Read ahead now, so that a file that opens but cannot be read fails before the result
    // file is created.
    Fill();
}

std::size_t RecordReader::ReadPart(off_t offset, std::string& into, bool& ended)
{
    // A read that gives fewer bytes than wanted marks the end: at offset 0 a 100-byte file is
    // asked for 101 bytes and gives 100, while a large one is asked for 65536 at a time.
    const std::size_t want = static_cast<std::size_t>(std::clamp<off_t>(input_.Size() - offset, 0, kChunk - 1)) + 1;
    const std::size_t old = into.size();
    into.resize(old + want);
    const std::size_t got = input_.ReadAt(offset, into.data() + old, want);
    into.resize(old + got);
    ended = got < want;
    if (!input_.Unchanged(offset + static_cast<off_t>(got), ended))
        throw FileError(FileFault::InputChanged, Place(line_).Text());
    return got;
}

bool RecordReader::Fill()
{
    if (exhausted_)
        return false;
    if (pos_ >= kChunk) {
        buffer_.erase(0, pos_);
        pos_ = 0;
    }
    // Taken after the erase, so that the Ctrl-Z search covers just the new bytes.
    const std::size_t old = buffer_.size();
    bool ended = false;
    const std::size_t got = ReadPart(bytesRead_, buffer_, ended);
    bytesRead_ += static_cast<off_t>(got);
    exhausted_ = ended;
    // Nothing after a Ctrl-Z belongs to the file.
    const std::size_t ctrlZ = buffer_.find(static_cast<char>(kCtrlZ), old);
    if (ctrlZ != std::string::npos) {
        buffer_.resize(ctrlZ);
        exhausted_ = true;
    }
    return got > 0 || !exhausted_;
}

int RecordReader::Peek()
{
    // Fill can return true yet add no character, as when a Ctrl-Z comes first in the chunk; the
    // loop then calls it again and gets false.
    while (pos_ >= buffer_.size())
        if (!Fill() && pos_ >= buffer_.size())
            return kEndOfFile;
    return static_cast<unsigned char>(buffer_[pos_]);
}

void RecordReader::Advance()
{
    if (buffer_[pos_] == '\n')
        ++line_;
    ++pos_;
}

bool RecordReader::AtEnd()
{
    for (std::size_t i = pos_; i < buffer_.size(); ++i)
        if (!IsSeparator(static_cast<unsigned char>(buffer_[i])))
            return false;
    return OnlySeparatorsAfterBuffer();
}

bool RecordReader::OnlySeparatorsAfterBuffer()
{
    std::string part;
    for (off_t offset = bytesRead_; !exhausted_;) {
        part.clear();
        bool ended = false;
        offset += static_cast<off_t>(ReadPart(offset, part, ended));
        for (const char c : part) {
            // Tested before IsSeparator, since code 26 also counts as a separator and the scan
            // would run on past the end.
            if (c == static_cast<char>(kCtrlZ))
                return true;
            if (!IsSeparator(static_cast<unsigned char>(c)))
                return false;
        }
        if (ended)
            break;
    }
    return true;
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

std::string RecordReader::ReadToken(bool& whole)
{
    while (Peek() != kEndOfFile && IsSeparator(Peek()))
        Advance();
    // Set after the skip, so that messages name the token's own line.
    tokenLine_ = line_;
    std::string token;
    whole = true;
    for (int c = Peek(); c != kEndOfFile && !IsSeparator(c); c = Peek()) {
        if (token.size() < kMaxTokenLength)
            token.push_back(static_cast<char>(c));
        else
            whole = false;
        Advance();
    }
    return token;
}

void RecordReader::FailToken(const std::string& token)
{
    throw FileError(FileFault::InvalidNumericInput, " " + Quoted(token) + Place(tokenLine_).Text());
}

Real RecordReader::ReadReal()
{
    bool whole = true;
    const std::string token = ReadToken(whole);
    Real value = 0;
    // An empty token, met only at the end of the file, leaves 0. A cut one is refused without
    // parsing, as its kept beginning might be a valid number.
    if (!whole || (!token.empty() && !ParseReal(token, value)))
        FailToken(token);
    return value;
}

int RecordReader::ReadInteger()
{
    bool whole = true;
    const std::string token = ReadToken(whole);
    int value = 0;
    if (!whole || (!token.empty() && !ParseInteger(token, value)))
        FailToken(token);
    return value;
}

void RecordReader::SkipRestOfLine()
{
    for (int c = Peek(); c != kEndOfFile; c = Peek()) {
        // Advancing before the test consumes the line end too, and line_ counts it.
        Advance();
        if (c == '\n')
            break;
    }
}
