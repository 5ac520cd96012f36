#pragma once
// A long run's demand drawn ahead on a second thread while the run's own thread plans, so
// that a run on two free cores costs about the larger of its draws and its policy instead of
// their sum.
//
// The periods are drawn in chunks of kAheadChunk. A period's draw depends only on the stream's
// state before it, which for any period is worked out at once from the run's start
// (DemandDraws::Skip), so any thread can draw any chunk: the helper thread draws them in order, at
// most kAheadSlots chunks beyond the one the run is taking, and the run's thread, instead of
// waiting for the chunk it needs, draws the next chunk nobody has claimed. Each chunk is
// drawn with the fault flags of its thread set aside and the faults it raised are raised
// on the run's thread when the run reaches it, as drawing there would have. The demand,
// the faults and the stream state are those of drawing on the run's thread, to the bit.
//
// Memory: kAheadSlots chunks of kAheadChunk extended values (128 KiB).

#include <cfenv>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "model/ModelState.h"

inline constexpr int kAheadChunk = 1024;
inline constexpr int kAheadSlots = 8;

class DemandAhead {
public:
    // For a run of `m` whose streams were just seeded; starts the helper thread. A run too
    // short to gain (two chunks or less) or without noise (nothing to draw) starts none, nor
    // one the system refuses: Started() is then false and the run draws itself.
    explicit DemandAhead(const ModelState& m);
    // Stops the helper, whatever is left undrawn.
    ~DemandAhead();
    DemandAhead(const DemandAhead&) = delete;
    DemandAhead& operator=(const DemandAhead&) = delete;

    bool Started() const { return helper_.joinable(); }

    // The demand of period t; periods are taken in order, 1, 2, ...
    Real Take(int t)
    {
        const int offset = t - 1 - taking_ * kAheadChunk;
        if (offset >= kAheadChunk)  // also before the first chunk (taking_ -1)
            return TakeFromNextChunk(t);
        return current_[offset];
    }
    // Stream 1 after the first `periods` periods.
    Real StreamAfter(int periods) const;

private:
    struct Slot {
        Real demand[kAheadChunk];
        int chunk = -1;  // the chunk it holds once drawn
        int faults = 0;  // the fault flags its draws raised
    };

    Real TakeFromNextChunk(int t);
    void Help();
    // Draws chunk c into its slot (outside the lock).
    void Draw(int c);
    // The next chunk nobody has claimed whose slot is free, claimed; -1 when none. Under the lock.
    int Claim();

    // What the draws depend on.
    int patternLength_;
    Real pattern_[kMaxPatternLength];
    Real sd_;
    int runLength_;
    DemandSource source_;
    int chunks_;
    Real streamStart_;
    std::fenv_t environment_;  // the run thread's, for the helper's draws

    std::unique_ptr<Slot[]> slots_;
    int taking_ = -1;            // the chunk the run takes from (its thread only)
    const Real* current_ = nullptr;

    std::mutex mutex_;
    std::condition_variable changed_;
    int claimed_ = 0;   // chunks claimed so far (0..claimed_-1)
    int released_ = 0;  // chunks before this one are taken: their slots are free
    bool stopping_ = false;
    std::thread helper_;  // last: starts once everything above is in place
};
