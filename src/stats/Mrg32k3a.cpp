/*
 * Draws uniforms by stepping two integer recurrences held in one six-value state, and jumps ahead
 * without drawing. A jump raises each recurrence's one-step matrix to the number of steps and
 * applies it to that recurrence's three values. Substream and stream starts are such jumps by
 * fixed lengths, so they land on the state that as many single draws would reach.
 */
#include "stats/Mrg32k3a.h"

namespace {

constexpr std::int64_t kA12 = 1403580, kA13 = 810728;   // x: + a12 x(n-2) - a13 x(n-3)
constexpr std::int64_t kA21 = 527612, kA23 = 1370589;   // y: + a21 y(n-1) - a23 y(n-3)

// (a - b) mod m for 0 <= a, b < 2^53.
std::int64_t DifferenceMod(std::int64_t a, std::int64_t b, std::int64_t m)
{
    // The remainder takes the sign of a - b and lies in (-m, m), so one addition of m is enough.
    std::int64_t d = (a - b) % m;
    return d < 0 ? d + m : d;
}

MrgMatrix Multiply(const MrgMatrix& a, const MrgMatrix& b, std::int64_t m)
{
    MrgMatrix c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            unsigned __int128 sum = 0;  // three products below 2^64 each
            for (int k = 0; k < 3; ++k)
                sum += static_cast<unsigned __int128>(a[i][k]) * static_cast<unsigned __int128>(b[k][j]);
            c[i][j] = static_cast<std::int64_t>(sum % static_cast<unsigned __int128>(m));
        }
    return c;
}

MrgMatrix Power(MrgMatrix base, unsigned __int128 n, std::int64_t m)
{
    MrgMatrix result{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    // Binary powering: for n = 5 (101) the result takes in base and base^4; n = 0 leaves the
    // identity, a jump of no steps.
    for (; n > 0; n >>= 1) {
        if (n & 1)
            result = Multiply(result, base, m);
        base = Multiply(base, base, m);
    }
    return result;
}

// The companion matrices: (x(n-2), x(n-1), x(n)) = A1 (x(n-3), x(n-2), x(n-1)), entries
// taken modulo the prime (so -a13 is m1 - a13).
constexpr MrgMatrix kFirstStep{{{0, 1, 0}, {0, 0, 1}, {kMrgModulus1 - kA13, kA12, 0}}};
constexpr MrgMatrix kSecondStep{{{0, 1, 0}, {0, 0, 1}, {kMrgModulus2 - kA23, 0, kA21}}};

// in and out must not overlap: each row reads all three inputs after earlier outputs are written.
void Apply(const MrgMatrix& a, const std::int64_t* in, std::int64_t* out, std::int64_t m)
{
    for (int i = 0; i < 3; ++i) {
        unsigned __int128 sum = 0;
        for (int k = 0; k < 3; ++k)
            sum += static_cast<unsigned __int128>(a[i][k]) * static_cast<unsigned __int128>(in[k]);
        out[i] = static_cast<std::int64_t>(sum % static_cast<unsigned __int128>(m));
    }
}

constexpr unsigned __int128 kStreamLength = static_cast<unsigned __int128>(1) << 127;

}  // namespace

Real NextMrgUniform(Mrg32k3aState& state)
{
    auto& s = state.s;
    const std::int64_t x = DifferenceMod(kA12 * s[1], kA13 * s[0], kMrgModulus1);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = x;
    const std::int64_t y = DifferenceMod(kA21 * s[5], kA23 * s[3], kMrgModulus2);
    s[3] = s[4];
    s[4] = s[5];
    s[5] = y;
    // Equality gives m1 instead of 0, which keeps the uniform above 0. With x = 5 and y = 7, z is
    // m1 - 2; since y < m2 < m1, one addition always makes it positive.
    const std::int64_t z = x > y ? x - y : x - y + kMrgModulus1;
    return static_cast<Real>(z) / static_cast<Real>(kMrgModulus1 + 1);
}

MrgMatrices MrgStepMatrices(unsigned __int128 steps)
{
    return {Power(kFirstStep, steps, kMrgModulus1), Power(kSecondStep, steps, kMrgModulus2)};
}

Mrg32k3aState AdvanceMrg(const Mrg32k3aState& state, unsigned __int128 steps)
{
    const MrgMatrices a = MrgStepMatrices(steps);
    Mrg32k3aState next{};
    Apply(a.first, &state.s[0], &next.s[0], kMrgModulus1);
    Apply(a.second, &state.s[3], &next.s[3], kMrgModulus2);
    return next;
}

Mrg32k3aState NextMrgSubstream(const Mrg32k3aState& substreamStart)
{
    return AdvanceMrg(substreamStart, kMrgSubstreamLength);
}

Mrg32k3aState NextMrgStream(const Mrg32k3aState& streamStart)
{
    return AdvanceMrg(streamStart, kStreamLength);
}
