#pragma once
// The demand of every period of a long run, kept by a run that draws it for the runs after
// it that would draw the same.
//
// A run's demand depends only on the pattern, the forecast error's deviation, the run length,
// the state the streams start from (every run seeds them alike) and the demand source (its
// uniforms and model), never on the policy,
// the safety stock, the spread, the costs, L or T. A routine that runs one scenario several
// times (a fractile evaluation, a spread search, the policies of a file command's record)
// hands one sequence to all its runs through RunHooks. A run given a sequence that holds its
// demand takes each period's demand from it and leaves stream 1 where drawing would have
// left it; otherwise it draws as always and keeps what it drew there, replacing what the
// sequence held. Either way every figure, the histogram and every model field come out
// the same to the bit.
//
// The sequence holds what a whole run drew without a fault: a run that fails or is stopped
// leaves it empty. Memory: kDemandBytesPerPeriod bytes a period, at most `capBytes`
// (kDemandSequenceCap, 64 MiB, 6 710 886 periods, unless the owner says otherwise); a
// longer run keeps nothing and takes nothing: it draws as it would without a sequence.
//
// The owner keeps the sequence and hands it to the runs of one thread at a time: a run may
// write to it.

#include <cstddef>
#include <cstring>
#include <memory>

#include "model/ExtendedBits.h"
#include "model/ModelState.h"

inline constexpr std::size_t kDemandBytesPerPeriod = kExtendedValueBytes;
inline constexpr std::size_t kDemandSequenceCap = std::size_t{64} << 20;

class DemandSequence {
public:
    explicit DemandSequence(std::size_t capBytes = kDemandSequenceCap) : capBytes_(capBytes) {}
    DemandSequence(const DemandSequence&) = delete;
    DemandSequence& operator=(const DemandSequence&) = delete;

    // The periods held: 0 when empty.
    int Periods() const { return held_ ? key_.runLength : 0; }
    // Whether a run of `m`, its streams just seeded, would draw what is held.
    bool Holds(const ModelState& m) const;

    // For the long run. Begins keeping the draws of a run of `m` (streams just seeded),
    // dropping what was held; false, and nothing kept, when the run is longer than the cap
    // allows or its memory cannot be had.
    bool BeginKeeping(const ModelState& m);
    void Keep(int period, Real demand) { std::memcpy(&bytes_[Offset(period)], &demand, kDemandBytesPerPeriod); }
    // The run ended without a fault, stream 1 at `streamAfter`: what was kept is held.
    void FinishKeeping(Real streamAfter);

    Real Take(int period) const
    {
        Real demand = 0;
        std::memcpy(&demand, &bytes_[Offset(period)], kDemandBytesPerPeriod);
        return demand;
    }
    // Stream 1 after all the periods held.
    Real StreamAfter() const { return streamAfter_; }
    // Stream 1 after the first `periods` periods, from the state the run's streams start in
    // (for a run that takes and ends early).
    Real StreamAfter(int periods) const;

private:
    // What the demand depends on.
    struct Key {
        int patternLength = 0;
        Real pattern[kMaxPatternLength] = {};
        Real sd = 0;
        int runLength = 0;
        Real streamStart = 0;
        DemandSource source;
    };
    static Key KeyOf(const ModelState& m);
    static bool Same(const Key& a, const Key& b);
    static std::size_t Offset(int period) { return static_cast<std::size_t>(period - 1) * kDemandBytesPerPeriod; }

    std::size_t capBytes_;
    std::unique_ptr<unsigned char[]> bytes_;
    std::size_t allocated_ = 0;  // bytes
    Key key_;
    bool held_ = false;
    Real streamAfter_ = 0;
};
