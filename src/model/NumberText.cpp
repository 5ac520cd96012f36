#include "model/NumberText.h"

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>
#include <locale.h>
#include <new>
#include <stdlib.h>
#include <string>
#include <system_error>

namespace {

// True when x lies exactly halfway between two numbers of `decimals` decimals: such
// values are the odd multiples of 2^-(decimals+1).
bool IsDecimalTie(long double x, int decimals)
{
    if (x == 0 || !std::isfinite(x))
        return false;
    int exponent = 0;
    long double mantissa = std::frexp(std::fabs(x), &exponent);  // x = mantissa * 2^exponent
    // Scale the 64-bit significand to an integer and strip its trailing zero bits.
    auto bits = static_cast<unsigned long long>(std::ldexp(mantissa, 64));
    exponent -= 64;
    while ((bits & 1u) == 0) {
        bits >>= 1;
        ++exponent;
    }
    return exponent == -(decimals + 1);
}

std::string ToFixed(long double x, int decimals)
{
    char buffer[5200];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

// Adds one unit in the last place to the magnitude written in `digits` (no sign).
void IncrementLastDigit(std::string& digits)
{
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] == '.')
            continue;
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

std::string_view Trimmed(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

namespace {

std::string PadLeft(std::string text, int width)
{
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Takes a leading sign off `text`; true when it was a minus.
bool TakeSign(std::string_view& text)
{
    if (text.empty() || (text[0] != '+' && text[0] != '-'))
        return false;
    const bool negative = text[0] == '-';
    text.remove_prefix(1);
    return negative;
}

// The extended value nearest to an unsigned decimal number (digits, an optional "." part
// and exponent); false when it lies beyond the largest finite value. Below the normal
// range from_chars gives up; strtold, in the C locale so that "." stays the decimal
// point, rounds to the nearest subnormal (or to zero) there.
bool ConvertDecimal(std::string_view text, long double& magnitude)
{
    // Out-of-range text must not leave an overflow or underflow flag behind for the command.
    std::fexcept_t flags;
    std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude,
                                        std::chars_format::general);
    bool inRange = result.ec == std::errc() && result.ptr == text.data() + text.size();
    if (result.ec == std::errc::result_out_of_range) {
        const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t{});
        if (c == locale_t{})
            throw std::bad_alloc();
        magnitude = strtold_l(std::string(text).c_str(), nullptr, c);
        freelocale(c);
        inRange = std::isfinite(magnitude);
    }
    std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
    return inRange;
}

}  // namespace

std::string FormatFixed(long double x, int width, int decimals)
{
    std::string text;
    if (IsDecimalTie(x, decimals)) {
        // The exact expansion has one digit more, a 5: drop it and round the magnitude up.
        text = ToFixed(std::fabs(x), decimals + 1);
        text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
        IncrementLastDigit(text);
        if (x < 0)
            text.insert(text.begin(), '-');
    } else {
        text = ToFixed(x, decimals);
    }
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(text.begin());
    return PadLeft(std::move(text), width);
}

std::string FormatInteger(long long n, int width)
{
    return PadLeft(std::to_string(n), width);
}

bool ParseReal(std::string_view text, long double& value)
{
    value = 0;
    text = Trimmed(text);
    const bool negative = TakeSign(text);
    std::size_t i = 0;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t exponentStart = i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        if (i == exponentStart)
            return false;
    }
    if (i != text.size())
        return false;
    long double magnitude = 0;
    if (!ConvertDecimal(text, magnitude))
        return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

bool ParseInteger(std::string_view text, int& value)
{
    value = 0;
    text = Trimmed(text);
    const bool negative = TakeSign(text);
    if (text.empty())
        return false;
    std::size_t i = 0;
    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i]))
            return false;
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

std::vector<std::string> Words(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (true) {
        i = text.find_first_not_of(" \t\r\n", i);
        if (i == std::string_view::npos)
            return words;
        const std::size_t end = std::min(text.find_first_of(" \t\r\n", i), text.size());
        words.emplace_back(text.substr(i, end - i));
        i = end;
    }
}

bool IsWholeNumberText(std::string_view text)
{
    text = Trimmed(text);
    TakeSign(text);
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}
