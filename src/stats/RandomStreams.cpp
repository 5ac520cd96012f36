#include "stats/RandomStreams.h"

namespace {

const Real kModulus = static_cast<Real>(kStreamModulus);

// k*x stays below 2^31, so in a 64-bit mantissa the quotient and the remainder
// are exact: this is the integer remainder of k*x by the modulus.
void MultiplyReduce(Real& x, int k)
{
    const Real kx = k * x;
    const long long q = static_cast<long long>(kx / kModulus);
    x = kx - static_cast<Real>(q) * kModulus;
}

void SeedStep(Real& x)
{
    MultiplyReduce(x, 27);
    MultiplyReduce(x, 15);
    MultiplyReduce(x, 7);
    MultiplyReduce(x, 13);
}

}  // namespace

void InitStreams(StreamArray& streams, int count)
{
    Real x = static_cast<Real>(kStreamStartSeed);
    SeedStep(x);
    streams[1] = x;
    for (int i = 2; i <= count; ++i) {
        x = streams[i - 1];
        SeedStep(x);
        streams[i] = x;
    }
}

void DrawUniform(Real& stream, Real& u)
{
    MultiplyReduce(stream, 32);
    MultiplyReduce(stream, 32);
    MultiplyReduce(stream, 8);
    u = stream / kModulus;
}

void AdvanceStream(Real& stream, long long draws)
{
    // Every product stays below kStreamModulus^2 < 2^53.
    unsigned long long factor = 1, power = 32 * 32 * 8;
    for (long long n = draws; n > 0; n >>= 1) {
        if (n & 1)
            factor = factor * power % kStreamModulus;
        power = power * power % kStreamModulus;
    }
    const auto state = static_cast<unsigned long long>(stream);
    stream = static_cast<Real>(state * factor % kStreamModulus);
}
