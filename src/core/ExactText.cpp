#include "core/ExactText.h"

#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "model/ExtendedBits.h"

namespace {

std::string NonFinite(Real x)
{
    return std::isnan(x) ? "nan" : x < 0 ? "-inf" : "inf";
}

// The decimal digits of x, exactly, and the power of ten p with |x| = 0.DIGITS * 10^p.
std::string ExactDigits(Real x, mpfr_exp_t& power)
{
    mpfr_t value;
    mpfr_init2(value, 64);
    mpfr_set_ld(value, std::fabs(x), MPFR_RNDN);  // exact: 64 bits hold the significand
    // |x| = M * 2^e with M < 2^64: M * 5^-e has at most 20 + 0.7 (-e) digits when e < 0, and
    // M * 2^e at most 21 + 0.31 e otherwise; so many digits (and a few more) are the number
    // itself.
    const long e = mpfr_get_exp(value) - 64;
    const std::size_t digits = 24 + static_cast<std::size_t>(e < 0 ? -e * 7 / 10 : e * 31 / 100);
    char* text = mpfr_get_str(nullptr, &power, 10, digits, value, MPFR_RNDN);
    std::string result(text);
    mpfr_free_str(text);
    mpfr_clear(value);
    result.erase(result.find_last_not_of('0') + 1);
    return result;
}

}  // namespace

std::string ExactDecimal(Real x)
{
    if (!std::isfinite(x))
        return NonFinite(x);
    const std::string sign = std::signbit(x) ? "-" : "";
    if (x == 0)
        return sign + "0";
    mpfr_exp_t power = 0;
    const std::string digits = ExactDigits(x, power);
    const auto count = static_cast<mpfr_exp_t>(digits.size());
    if (power > 60 || power < -60) {
        std::string text = sign;
        text += digits.front();
        if (count > 1) {
            text += '.';
            text.append(digits, 1);
        }
        return text + "e" + std::to_string(power - 1);
    }
    std::string text = sign;
    if (power <= 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-power), '0');
        text += digits;
    } else if (power >= count) {
        text += digits;
        text.append(static_cast<std::size_t>(power - count), '0');
    } else {
        text.append(digits, 0, static_cast<std::size_t>(power));
        text += '.';
        text.append(digits, static_cast<std::size_t>(power));
    }
    return text;
}

std::string ExactHex(Real x)
{
    if (!std::isfinite(x))
        return NonFinite(x);
    const std::string sign = std::signbit(x) ? "-" : "";
    if (x == 0)
        return sign + "0x0p+0";
    const ExtendedBits bits = BitsOf(x);
    std::uint64_t significand = bits.significand;
    int exponent = (bits.signAndExponent & 0x7fff) - kExtendedBias;
    if ((bits.signAndExponent & 0x7fff) == 0)  // subnormal: no leading one, the least exponent
        exponent = 1 - kExtendedBias;
    while ((significand >> 63) == 0) {  // bring the leading one to the top
        significand <<= 1;
        --exponent;
    }
    const char* hexDigits = "0123456789abcdef";
    std::string fraction;
    // The 63 bits after the leading one, as hexadecimal digits from the top (the last digit
    // holds three bits and a zero).
    const std::uint64_t rest = significand << 1;
    for (int shift = 60; shift >= 0; shift -= 4)
        fraction += hexDigits[(rest >> shift) & 0xf];
    fraction.erase(fraction.find_last_not_of('0') + 1);
    return sign + "0x1" + (fraction.empty() ? "" : "." + fraction) + "p" + (exponent >= 0 ? "+" : "") +
           std::to_string(exponent);
}
