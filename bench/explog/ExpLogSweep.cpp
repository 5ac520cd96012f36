// The large check of e^x, ln x and sin x against MPFR, too slow for every test run:
// exp_log_sweep [arguments per function, default 10^7]. For each family of arguments it
// prints the wrong results (there must be none), how often the fast path left the
// decision to MPFR, and the largest errors of the quick and the accurate pair (relative,
// and in ulps; sin x has no quick pair); then the arguments
// whose fast pair lay nearest a rounding boundary, as test-table lines.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "stats/CorrectlyRounded.h"
#include "stats/CorrectlyRoundedSin.h"
#include "stats/RoundingDecision.h"
#include "tests/support/ExtendedArguments.h"
#include "tests/support/MpfrOracle.h"

namespace {

// A named distribution of test arguments. The generator comes by reference, so each call of draw
// advances it and the next call gives a new argument.
struct Family {
    const char* name;
    std::function<Real(ExtendedArguments&)> draw;
};

// Everything Sweep needs to check one function, so that a single loop serves all three. An empty
// fastPair means the argument lies outside the range where the pair is computed; quickBound is
// read only where quickPair is not null, so the 0 given for sin is never used.
struct Function {
    const char* name;
    Real (*rounded)(Real);
    std::optional<FastPathPair> (*fastPair)(Real);
    FastPathPair (*quickPair)(Real);  // null where there is none
    Real quickBound;
    std::optional<Real> (*fastPath)(Real);
    Real (MpfrOracle::*reference)(Real);
    Real (MpfrOracle::*errorInUlps)(Real, Real, Real, int);
    std::vector<Family> families;
};

std::optional<FastPathPair> ExpPairInDomain(Real x)
{
    // Written as a negation so that a NaN, which fails every comparison, is turned away too. Both
    // ends of the range are let through: -11355 gets a pair, -11401 does not.
    if (!(std::fabs(x) > 0x1p-65L) || x < -11355 || x > 11356.5L)
        return std::nullopt;
    return ExpFastPair(x);
}

// No range test here, unlike the other two: a family added for ln must draw only arguments that
// LogFastPair accepts.
std::optional<FastPathPair> LogPair(Real x) { return LogFastPair(x); }

std::optional<FastPathPair> SinPairInDomain(Real x)
{
    if (!(std::fabs(x) >= kSinFastPathMin) || std::fabs(x) > kSinFastPathMax)
        return std::nullopt;
    return SinFastPair(x);
}

// Two NaNs count as the same result although they compare unequal; zeros of opposite sign also
// pass as the same.
bool Same(Real a, Real b) { return a == b || (a != a && b != b); }

int Sweep(const Function& f, long perFamily)
{
    MpfrOracle oracle;
    int wrongTotal = 0;
    std::vector<Real> declined;
    for (const Family& family : f.families) {
        // The seed is fixed, so a sweep with the same count repeats the same arguments, and adding
        // a family does not change what the others draw.
        ExtendedArguments args(0xC0FFEEu);
        long wrong = 0, slow = 0, quickDecided = 0;
        Real worst = 0, worstAt = 0, worstQuick = 0;
        for (long i = 0; i < perFamily; ++i) {
            const Real x = family.draw(args);
            // The right side of && runs only on a mismatch: every wrong result is counted, but
            // only the first three of a family are printed.
            if (!Same(f.rounded(x), (oracle.*f.reference)(x)) && ++wrong <= 3)
                std::printf("  WRONG %s(%La)\n", f.name, x);
            const std::optional<FastPathPair> pair = f.fastPair(x);
            // The rounded result has already been checked; an argument without a pair is merely
            // left out of the error and path counts, including the one printed as going to MPFR.
            if (!pair)
                continue;
            const Real ulps = (oracle.*f.errorInUlps)(x, pair->hi, pair->lo, pair->exponent);
            if (ulps > worst)
                worst = ulps, worstAt = x;
            if (f.quickPair) {
                const FastPathPair quick = f.quickPair(x);
                worstQuick = std::max(worstQuick, (oracle.*f.errorInUlps)(x, quick.hi, quick.lo, quick.exponent));
                if (RoundingIsDecided({quick.hi, quick.lo}, f.quickBound))
                    ++quickDecided;
            }
            // Tests whether the fast path returned a value, not what it is, so a result of zero
            // still counts as decided. The list is shared by the families and keeps the first
            // twelve in order of drawing.
            if (!f.fastPath(x)) {
                ++slow;
                if (declined.size() < 12)
                    declined.push_back(x);
            }
        }
        wrongTotal += static_cast<int>(wrong);
        std::printf("%s, %s: %ld arguments, %ld wrong, ", f.name, family.name, perFamily, wrong);
        if (f.quickPair)
            std::printf("%ld decided by the quick pair (largest error 2^%.1Lf), ", quickDecided,
                        std::log2(worstQuick) - 63);
        // With a 64-bit significand one ulp is at most 2^-63 of the value, hence the 63: an error
        // of 2^-10 ulp prints as 2^-73.
        std::printf("%ld to MPFR, largest accurate-pair error %.3Lg ulp (2^%.1Lf relative) at %La\n", slow, worst,
                    std::log2(worst) - 63, worstAt);
    }
    std::printf("%s: arguments the fast path left to MPFR:\n", f.name);
    // Hexadecimal with the L suffix reproduces each argument exactly when pasted as a literal.
    for (const Real x : declined)
        std::printf("    %LaL,\n", x);
    return wrongTotal;
}

}  // namespace

int main(int argc, char** argv)
{
    const long perFunction = argc > 1 ? std::atol(argv[1]) : 10000000;
    const std::vector<Function> functions = {
        {"exp", CorrectlyRoundedExp, ExpPairInDomain, ExpQuickPair, kExpQuickPathBound, ExpFastPath, &MpfrOracle::Exp, &MpfrOracle::ExpErrorInUlps,
         {{"uniform on [-10000, 10000]", [](ExtendedArguments& a) { return a.Uniform(-10000, 10000); }},
          {"uniform on [-30, 5] (the demand chain)", [](ExtendedArguments& a) { return a.Uniform(-30, 5); }},
          {"magnitudes 2^-70 to 2^13", [](ExtendedArguments& a) { return a.Sign() * a.LogUniform(-70, 13); }},
          {"near overflow and subnormal results",
           [](ExtendedArguments& a) { return a.Sign() > 0 ? a.Uniform(11350, 11357) : a.Uniform(-11401, -11350); }}}},
        {"ln", CorrectlyRoundedLog, LogPair, LogQuickPair, kLogQuickPathBound, LogFastPath, &MpfrOracle::Log, &MpfrOracle::LogErrorInUlps,
         {{"every exponent", [](ExtendedArguments& a) { return a.LogUniform(-16382, 16383); }},
          {"(0, 1) uniform (the demand chain)", [](ExtendedArguments& a) { return a.Unit() + 0x1p-64L; }},
          {"next to 1", [](ExtendedArguments& a) { return 1 + a.Sign() * a.LogUniform(-64, -8); }},
          {"subnormals and largest", [](ExtendedArguments& a) {
               // The random sign serves only as a coin toss between the two ranges.
               return a.Sign() > 0 ? a.Subnormal() : a.LogUniform(16300, 16383);
           }}}},
        {"sin", CorrectlyRoundedSin, SinPairInDomain, nullptr, 0, SinFastPath, &MpfrOracle::Sin, &MpfrOracle::SinErrorInUlps,
         {{"uniform on [-1000, 1000] (the demand patterns)", [](ExtendedArguments& a) { return a.Uniform(-1000, 1000); }},
          {"magnitudes 2^-32 to 2^23", [](ExtendedArguments& a) { return a.Sign() * a.LogUniform(-32, 22); }},
          {"next to multiples of pi/2", [](ExtendedArguments& a) {
               // 5340353 is the last multiple of pi/2 below 2^23 (about 8388606.9 against
               // 8388608). Even m puts the sine near 0, odd m near 1 or -1.
               const Real m = std::nearbyint(a.Uniform(1, 5340353));
               return (m * 0x1.921fb54442d1846ap+0L) * (1 + a.Sign() * a.LogUniform(-64, -40));
           }},
          {"beyond 2^23 (MPFR alone)", [](ExtendedArguments& a) { return a.Sign() * a.LogUniform(23, 16383); }}}},
    };
    int wrong = 0;
    // The count is shared out among a function's families: the default 10^7 over four gives
    // 2500000 each.
    for (const Function& f : functions)
        wrong += Sweep(f, perFunction / static_cast<long>(f.families.size()));
    return wrong == 0 ? 0 : 1;
}
