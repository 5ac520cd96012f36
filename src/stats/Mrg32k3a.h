#pragma once
// L'Ecuyer's combined multiple recursive generator MRG32k3a (Operations Research 47(1),
// 1999) with the streams and substreams of L'Ecuyer, Simard, Chen and Kelton (2002): two
// third-order recurrences modulo the primes m1 = 2^32 - 209 and m2 = 2^32 - 22853,
//   x(n) = 1403580 x(n-2) - 810728 x(n-3)  mod m1,
//   y(n) =  527612 y(n-1) - 1370589 y(n-3) mod m2,
// combined as z = (x - y) mod m1. The recurrences are worked in integers (every product
// below 2^53), so the same seed gives the same numbers on every processor; the uniform is
// z / (m1 + 1), or m1 / (m1 + 1) for z = 0, one correctly rounded extended division:
// strictly between 0 and 1. Period about 2^191; streams start 2^127 draws apart and each
// is cut into substreams of 2^76 draws.

#include <array>
#include <cstdint>

#include "model/ModelTypes.h"

inline constexpr std::int64_t kMrgModulus1 = 4294967087;  // 2^32 - 209
inline constexpr std::int64_t kMrgModulus2 = 4294944443;  // 2^32 - 22853

// The last three values of each recurrence, oldest first: x(n-3), x(n-2), x(n-1), then
// y(n-3), y(n-2), y(n-1). The first three lie in [0, m1), the last three in [0, m2), and
// neither triple is all zero.
struct Mrg32k3aState {
    std::array<std::int64_t, 6> s;
    friend bool operator==(const Mrg32k3aState&, const Mrg32k3aState&) = default;
};

// The published default seed: 12345 six times (the start of stream 0).
inline constexpr Mrg32k3aState kMrgDefaultSeed{{12345, 12345, 12345, 12345, 12345, 12345}};

// The draws of one substream.
inline constexpr unsigned __int128 kMrgSubstreamLength = static_cast<unsigned __int128>(1) << 76;

// The next uniform, advancing the state one step.
Real NextMrgUniform(Mrg32k3aState& state);

// The state `steps` draws later: each recurrence's companion matrix raised to the power
// by squaring, modulo its prime. Any steps >= 0 (2^76 and 2^127 included).
Mrg32k3aState AdvanceMrg(const Mrg32k3aState& state, unsigned __int128 steps);

// The start of the next substream (2^76 draws on) and of the next stream (2^127 on).
Mrg32k3aState NextMrgSubstream(const Mrg32k3aState& substreamStart);
Mrg32k3aState NextMrgStream(const Mrg32k3aState& streamStart);

// The companion matrices raised to a power, modulo m1 and m2 (for tests against the
// published jump matrices).
using MrgMatrix = std::array<std::array<std::int64_t, 3>, 3>;
struct MrgMatrices {
    MrgMatrix first;   // modulo m1
    MrgMatrix second;  // modulo m2
};
MrgMatrices MrgStepMatrices(unsigned __int128 steps);
