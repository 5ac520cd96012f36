// libFuzzer target: the reading of field texts (and of file tokens, which read alike) on
// any text, against the rules written out here: blanks and tabs around the number
// aside, a real is an optional sign, digits with an optional "." part and an optional
// exponent, read as the nearest extended value (from the C library's conversion in the C
// locale) and refused beyond the extended range; a whole number is an optional sign and
// digits within 32 bits. Anything else is refused with the value 0.
#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "model/NumberText.h"

namespace {

void Expect(bool condition, const char* why, std::string_view text)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz check failed: %s for \"%.*s\"\n", why, static_cast<int>(text.size()), text.data());
    std::abort();
}

std::string_view Trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool Digit(char c)
{
    return c >= '0' && c <= '9';
}

// Length of the run of digits at `i`.
std::size_t Digits(std::string_view s, std::size_t i)
{
    std::size_t n = 0;
    while (i + n < s.size() && Digit(s[i + n]))
        ++n;
    return n;
}

std::size_t SignLength(std::string_view s)
{
    return !s.empty() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
}

bool IsReal(std::string_view s)
{
    std::size_t i = SignLength(s);
    const std::size_t whole = Digits(s, i);
    i += whole;
    std::size_t fraction = 0;
    if (i < s.size() && s[i] == '.') {
        fraction = Digits(s, i + 1);
        i += 1 + fraction;
    }
    if (whole + fraction == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        i += SignLength(s.substr(i));
        const std::size_t exponent = Digits(s, i);
        if (exponent == 0)
            return false;
        i += exponent;
    }
    return i == s.size();
}

void CheckReal(std::string_view text)
{
    long double value = -1;
    const bool read = ParseReal(text, value);
    const std::string_view number = Trim(text);
    if (!IsReal(number)) {
        Expect(!read && value == 0, "not a number, but read", text);
        return;
    }
    const std::string copy(number);
    const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t{});
    char* end = nullptr;
    const long double nearest = strtold_l(copy.c_str(), &end, c);
    freelocale(c);
    Expect(end == copy.c_str() + copy.size(), "the rules' number is not whole", text);
    if (!std::isfinite(nearest)) {
        Expect(!read && value == 0, "beyond the range, but read", text);
        return;
    }
    Expect(read, "a number refused", text);
    Expect(std::memcmp(&value, &nearest, 10) == 0, "not the nearest extended value", text);
}

void CheckInteger(std::string_view text)
{
    int value = -1;
    const bool read = ParseInteger(text, value);
    const std::string_view number = Trim(text);
    const std::size_t sign = SignLength(number);
    const std::size_t digits = Digits(number, sign);
    bool whole = digits > 0 && sign + digits == number.size();
    long long expected = 0;
    for (std::size_t i = sign; whole && i < number.size(); ++i) {
        expected = expected * 10 + (number[i] - '0');
        whole = expected <= 1LL << 31;
    }
    if (sign == 1 && number[0] == '-')
        expected = -expected;
    whole = whole && expected >= std::numeric_limits<int>::min() && expected <= std::numeric_limits<int>::max();
    Expect(read == whole, whole ? "a whole number refused" : "not a whole number, but read", text);
    Expect(value == (whole ? expected : 0), "wrong value", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckReal(text);
    CheckInteger(text);
    return 0;
}
