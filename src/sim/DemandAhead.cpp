/*
 * Splits a run's demand into chunks that the helper thread and the run's own thread both draw,
 * each going to whoever claims it first. Claim hands out chunk numbers in order under the mutex,
 * Draw fills the chunk's slot outside it, and TakeFromNextChunk frees the slots of earlier chunks,
 * then draws or waits until the one it needs is there. The slots form a ring, so released_ may
 * advance only once the run is done with the chunks before it.
 */
#include "sim/DemandAhead.h"

#include <algorithm>
#include <system_error>

#include "stats/DemandDraws.h"
#include "stats/RandomStreams.h"

namespace {
constexpr int kFaults = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;
}

DemandAhead::DemandAhead(const ModelState& m)
    : patternLength_(m.PatternLength),
      sd_(m.ForecastErrorSD),
      runLength_(m.RunLength),
      source_(m.Demand),
      chunks_(static_cast<int>((static_cast<long long>(m.RunLength) + kAheadChunk - 1) / kAheadChunk)),
      streamStart_(m.RandomStreams[1])
{
    std::copy_n(m.DemandPattern, m.PatternLength, pattern_);
    if (sd_ == 0 || chunks_ <= 2)
        return;
    std::fegetenv(&environment_);
    try {
        slots_ = std::make_unique<Slot[]>(kAheadSlots);
        helper_ = std::thread([this] { Help(); });
    } catch (const std::exception&) {
        // No memory or no thread: the run draws itself.
    }
}

DemandAhead::~DemandAhead()
{
    if (!helper_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    helper_.join();
}

Real DemandAhead::StreamAfter(int periods) const
{
    Real stream = streamStart_;
    if (DrawsFromStream(source_))
        AdvanceStream(stream, periods);
    return stream;
}

// Chunk c shares its slot with chunk c - 8, so it has to wait for that one's release: with
// released_ at 0, chunks 0 to 7 can be claimed, and chunk 8 only once the run asks for chunk 1.
int DemandAhead::Claim()
{
    if (claimed_ >= chunks_ || claimed_ >= released_ + kAheadSlots)
        return -1;
    return claimed_++;
}

void DemandAhead::Draw(int c)
{
    Slot& slot = slots_[c % kAheadSlots];
    // The chunk's own faults, with those raised before set aside and given back.
    std::fexcept_t before;
    std::fegetexceptflag(&before, FE_ALL_EXCEPT);
    std::feclearexcept(FE_ALL_EXCEPT);
    const int first = c * kAheadChunk + 1;
    const int last = std::min(first + (kAheadChunk - 1), runLength_);
    Real stream = streamStart_;
    DemandDraws draws(source_);
    draws.Skip(stream, first - 1);
    // Period t uses pattern entry t mod N: with N = 12, chunk 1 starts at period 1025 on entry 5.
    int position = first % patternLength_;
    for (int t = first; t <= last; ++t, position = position + 1 == patternLength_ ? 0 : position + 1)
        slot.demand[t - first] = draws.Next(stream, pattern_[position], sd_);
    const int faults = std::fetestexcept(kFaults);
    std::fesetexceptflag(&before, FE_ALL_EXCEPT);
    {
        std::lock_guard lock(mutex_);
        slot.faults = faults;
        slot.chunk = c;
    }
    changed_.notify_all();
}

void DemandAhead::Help()
{
    std::fesetenv(&environment_);
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        const int c = Claim();
        if (c >= 0) {
            lock.unlock();
            Draw(c);
            lock.lock();
        } else if (claimed_ >= chunks_) {
            return;
        } else {
            changed_.wait(lock);
        }
    }
}

Real DemandAhead::TakeFromNextChunk(int t)
{
    const int c = (t - 1) / kAheadChunk;
    const Slot& slot = slots_[c % kAheadSlots];
    int faults;
    {
        std::unique_lock lock(mutex_);
        released_ = c;  // the chunks before c are taken
        changed_.notify_all();
        // Rather than wait for the chunk, draw one that nobody has claimed.
        while (slot.chunk != c) {
            // When Claim gives -1 here, chunk c is already claimed, since c is below both limits,
            // so the helper is drawing it and will notify.
            if (const int free = Claim(); free >= 0) {
                lock.unlock();
                Draw(free);
                lock.lock();
            } else {
                changed_.wait(lock);
            }
        }
        faults = slot.faults;
    }
    if (faults != 0)
        std::feraiseexcept(faults);
    taking_ = c;
    // The slot is read without the lock: it cannot be claimed again until released_ passes c, and
    // only this thread moves released_.
    current_ = slot.demand;
    return current_[t - 1 - c * kAheadChunk];
}
