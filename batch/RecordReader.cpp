/*
 * Reads an input file as tags and blank-separated numbers through a growing buffer. Higher calls
 * look at bytes with Peek and consume them with Advance, which keeps the line count for error
 * messages; Fill adds chunks when Peek runs out. Numbers are checked as whole tokens, and a
 * malformed one raises a FileError naming the text and its line. A token missing at the end of the
 * file reads as zero.
 */
#include "batch/RecordReader.h"

#include <algorithm>
#include <cerrno>
#include <cfenv>
#include <charconv>
#include <limits>
#include <system_error>

#include "batch/FileError.h"
#include "model/NumberText.h"

namespace {

// Both the size of one read and the amount of consumed text that must gather before it is dropped
// from the buffer.
constexpr std::size_t kChunk = 1 << 16;
constexpr std::size_t kShownTokenLength = 40;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Blanks and the control characters, DEL included.
bool IsSeparator(int c)
{
    // Peek returns bytes as unsigned values, so those from 0x80 up belong to tokens. Callers test
    // for kEndOfFile before asking.
    return c <= ' ' || c == 0x7f;
}

// The decimal exponent of the first significant digit of a well-formed real token
// without its sign, given the value of its exponent part.
long long DecimalOrder(std::string_view token, long long exponent)
{
    const std::string_view mantissa = token.substr(0, token.find_first_of("eE"));
    const std::size_t point = mantissa.find('.');
    const std::size_t integerDigits = point == std::string_view::npos ? mantissa.size() : point;
    const std::size_t first = mantissa.find_first_not_of("0.");
    // The mantissa is all zeros. This returns before the exponent is added, since a negative one
    // would overflow the minimum.
    if (first == std::string_view::npos)
        return std::numeric_limits<long long>::min();
    // For "123.4" the first significant digit is at 0 with 3 integer digits, giving 2; for
    // "0.00123" it is at 4 with 1 integer digit, giving -3.
    const auto order = first < integerDigits ? static_cast<long long>(integerDigits - 1 - first)
                                             : -static_cast<long long>(first - integerDigits);
    return order + exponent;
}

// Keeps error messages short when the input holds a very long run of characters.
std::string Shown(const std::string& token)
{
    if (token.size() <= kShownTokenLength)
        return token;
    return token.substr(0, kShownTokenLength) + "...";
}

}  // namespace

bool ParseRecordInteger(std::string_view token, int& value)
{
    // A token holds no blanks; unlike a window field, an empty one is not a number.
    if (token.empty()) {
        value = 0;
        return false;
    }
    return ParseInteger(token, value);
}

// Accepts an optional sign, digits with an optional point, and an optional exponent. The grammar
// is checked by hand first, which keeps out forms such as "inf" and "nan" that from_chars would
// take. On failure value is 0.
bool ParseRecordReal(std::string_view token, Real& value)
{
    value = 0;
    std::size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-'))
        negative = token[i++] == '-';
    const std::size_t start = i;
    std::size_t digits = 0;
    while (i < token.size() && IsDigit(token[i]))
        ++i, ++digits;
    if (i < token.size() && token[i] == '.') {
        ++i;
        while (i < token.size() && IsDigit(token[i]))
            ++i, ++digits;
    }
    // "5." and ".5" pass, while a lone "." or "+" does not.
    if (digits == 0)
        return false;
    long long exponent = 0;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < token.size() && (token[i] == '+' || token[i] == '-'))
            negativeExponent = token[i++] == '-';
        const std::size_t exponentStart = i;
        while (i < token.size() && IsDigit(token[i])) {
            // The cap keeps a long string of exponent digits from overflowing. The capped value
            // serves only to tell the direction of a range error, as from_chars reads the exponent
            // itself.
            exponent = std::min(exponent * 10 + (token[i] - '0'), 1'000'000'000LL);
            ++i;
        }
        // An exponent mark needs at least one digit, so "1e" and "1e+" are refused.
        if (i == exponentStart)
            return false;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != token.size())
        return false;

    // The conversion must leave no overflow or underflow flag behind for the command.
    std::fexcept_t flags;
    std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
    Real magnitude = 0;
    // Starts behind the sign, because from_chars does not accept a leading plus; the sign is put
    // back at the end.
    const auto result = std::from_chars(token.data() + start, token.data() + token.size(), magnitude,
                                        std::chars_format::general);
    std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
    if (result.ptr != token.data() + token.size())
        return false;
    // from_chars reports too large and too small with the same code, so the decimal order decides:
    // "1e5000" has order 5000 and is refused, "1e-5000" has order -5000 and becomes zero.
    if (result.ec == std::errc::result_out_of_range) {
        if (DecimalOrder(token.substr(start), exponent) >= 0)
            return false;  // beyond the largest extended value
        magnitude = 0;     // below the smallest: reads as zero
    } else if (result.ec != std::errc()) {
        return false;
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

RecordReader::RecordReader(std::string fileName) : fileName_(std::move(fileName))
{
    errno = 0;
    file_ = std::fopen(fileName_.c_str(), "rb");
    if (file_ == nullptr)
        throw FileErrorOf(errno, FileOperation::Read, fileName_);
    // Read ahead now, so that a file that opens but cannot be read (a folder) fails
    // before the result file is created.
    try {
        Fill();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the file has to
        // be closed here.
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
    // Cleared before fclose, so that the destructor does not close the file a second time if this
    // throws.
    file_ = nullptr;
    errno = 0;
    if (file != nullptr && std::fclose(file) != 0)
        throw FileErrorOf(errno, FileOperation::Read, fileName_);
}

// Appends up to one chunk and returns false once nothing more can come. It may return true without
// adding a byte, when a Ctrl-Z opens the chunk, so Peek checks the size again.
bool RecordReader::Fill()
{
    if (exhausted_ || file_ == nullptr)
        return false;
    // Dropping the consumed front keeps the buffer small on long files. Positions are held
    // relative to pos_, so unread text is unaffected.
    if (pos_ >= kChunk) {
        buffer_.erase(0, pos_);
        pos_ = 0;
    }
    const std::size_t old = buffer_.size();
    buffer_.resize(old + kChunk);
    errno = 0;
    const std::size_t got = std::fread(buffer_.data() + old, 1, kChunk, file_);
    // Saved at once, before the calls that follow can change errno.
    const int error = errno;
    buffer_.resize(old + got);
    if (got < kChunk) {
        if (std::ferror(file_))
            throw FileErrorOf(error, FileOperation::Read, fileName_);
        exhausted_ = true;
    }
    // Nothing after a Ctrl-Z belongs to the file.
    const std::size_t ctrlZ = buffer_.find(static_cast<char>(kCtrlZ), old);
    if (ctrlZ != std::string::npos) {
        buffer_.resize(ctrlZ);
        exhausted_ = true;
    }
    return got > 0 || !exhausted_;
}

int RecordReader::Peek(std::size_t ahead)
{
    while (buffer_.size() - pos_ <= ahead)
        if (!Fill() && buffer_.size() - pos_ <= ahead)
            return kEndOfFile;
    return static_cast<unsigned char>(buffer_[pos_ + ahead]);
}

// Needs a Peek that returned a byte first, since it reads the buffer unchecked. Only the line feed
// counts, so CR LF is one line.
void RecordReader::Advance()
{
    if (buffer_[pos_] == '\n')
        ++line_;
    ++pos_;
}

// Looks ahead without consuming, so the next tag is still read from the same place. A tail of
// blanks and line ends counts as the end.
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

// Takes up to three characters as they stand, leading blanks included. A line end stops it and
// stays unread, so a line "ab" gives the tag "ab".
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
    // Line ends are separators too, so a record's values may continue on the next line.
    while (Peek() != kEndOfFile && IsSeparator(Peek()))
        Advance();
    // Taken after the skipping, so that an error names the line the token is on.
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
    if (!token.empty() && !ParseRecordReal(token, value))
        throw FileError(FileFault::InvalidNumericInput, " \"" + Shown(token) + "\"" + Place(tokenLine_).Text());
    return value;
}

int RecordReader::ReadInteger()
{
    const std::string token = ReadToken();
    int value = 0;
    if (!token.empty() && !ParseRecordInteger(token, value))
        throw FileError(FileFault::InvalidNumericInput, " \"" + Shown(token) + "\"" + Place(tokenLine_).Text());
    return value;
}

// Consumes the line feed as well, leaving the next read at the start of a line.
void RecordReader::SkipRestOfLine()
{
    for (int c = Peek(); c != kEndOfFile; c = Peek()) {
        Advance();
        if (c == '\n')
            break;
    }
}
