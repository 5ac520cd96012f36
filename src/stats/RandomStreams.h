#pragma once
// Reproducible uniform random numbers: a multiplicative congruential generator with
// the prime modulus 67099547, whose multipliers are applied as small factors so that
// every intermediate product stays below 2^31.

#include "model/ModelTypes.h"

inline constexpr long long kStreamModulus = 67099547;
inline constexpr long long kStreamStartSeed = 44366385;
// Draws before a stream repeats its states: 8192 is a primitive root modulo the prime, so
// every state recurs after exactly modulus - 1 draws.
inline constexpr long long kStreamPeriod = kStreamModulus - 1;

// Sets streams[1] from the start seed (times 27, 15, 7, 13, reduced after each factor)
// and streams[i] from streams[i-1] the same way for i = 2..count. Stream 1 is always set.
void InitStreams(StreamArray& streams, int count);

// Advances one stream (times 32, 32, 8, reduced after each factor) and returns in u
// its new state divided by the modulus: 0 < u < 1.
void DrawUniform(Real& stream, Real& u);

// Leaves the stream where `draws` calls of DrawUniform would: each reduction is exact, so a
// draw multiplies the state by 8192 modulo the modulus, and `draws` of them by 8192^draws,
// worked out in integers by squaring. draws >= 0.
void AdvanceStream(Real& stream, long long draws);
