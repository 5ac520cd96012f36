#pragma once
// Reproducible extended arguments for the e^x and ln x checks: families spread over
// the ranges that occur, built from a standard 64-bit generator (whose output the
// standard fixes) and the bits of the extended format.

#include <cstdint>
#include <random>

#include "model/ModelState.h"
#include "model/ExtendedBits.h"

class ExtendedArguments {
public:
    explicit ExtendedArguments(std::uint64_t seed) : bits_(seed) {}

    // Uniform in [0, 1) with all 64 bits random.
    Real Unit() { return static_cast<Real>(bits_()) * 0x1p-64L; }
    int Integer(int lo, int hi) { return lo + static_cast<int>(bits_() % static_cast<std::uint64_t>(hi - lo + 1)); }
    Real Sign() { return (bits_() & 1) ? -1 : 1; }

    // Uniform on [lo, hi].
    Real Uniform(Real lo, Real hi) { return lo + (hi - lo) * Unit(); }
    // A random significand in [1, 2) times 2^e, e uniform in [eLo, eHi].
    Real LogUniform(int eLo, int eHi)
    {
        return FromBits(bits_() | (std::uint64_t{1} << 63), static_cast<std::uint16_t>(Integer(eLo, eHi) + kExtendedBias));
    }
    // A positive subnormal.
    Real Subnormal() { return FromBits((bits_() >> Integer(1, 63)) | 1, 0); }

private:
    std::mt19937_64 bits_;
};
