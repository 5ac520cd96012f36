/*
 * Identifies a run's demand by the inputs it depends on and keeps it under that key. BeginKeeping
 * makes room and records the key, the run stores its periods, and only FinishKeeping marks them as
 * held, so Holds refuses a sequence whose run broke off.
 */
#include "sim/DemandSequence.h"

#include <new>

#include "lotsizing/SameBits.h"
#include "stats/DemandDraws.h"
#include "stats/RandomStreams.h"

DemandSequence::Key DemandSequence::KeyOf(const ModelState& m)
{
    Key k;
    k.patternLength = m.PatternLength;
    for (int i = 0; i < m.PatternLength; ++i)
        k.pattern[i] = m.DemandPattern[i];
    k.sd = m.ForecastErrorSD;
    k.runLength = m.RunLength;
    k.streamStart = m.RandomStreams[1];
    k.source = m.Demand;
    return k;
}

bool DemandSequence::Same(const Key& a, const Key& b)
{
    if (a.patternLength != b.patternLength || a.runLength != b.runLength || !SameBits(a.sd, b.sd) ||
        !SameBits(a.streamStart, b.streamStart) || a.source != b.source)
        return false;
    for (int i = 0; i < a.patternLength; ++i)
        if (!SameBits(a.pattern[i], b.pattern[i]))
            return false;
    return true;
}

bool DemandSequence::Holds(const ModelState& m) const
{
    return held_ && Same(key_, KeyOf(m));
}

bool DemandSequence::BeginKeeping(const ModelState& m)
{
    held_ = false;
    // Dividing the cap, rather than multiplying the run length, keeps the comparison free of
    // overflow.
    if (m.RunLength < 1 || static_cast<std::size_t>(m.RunLength) > capBytes_ / kDemandBytesPerPeriod)
        return false;
    const std::size_t bytes = static_cast<std::size_t>(m.RunLength) * kDemandBytesPerPeriod;
    if (bytes > allocated_) {
        // The old buffer goes first, so the two never take memory together; a failed allocation
        // leaves allocated_ at 0 and the next run tries again.
        bytes_.reset();
        allocated_ = 0;
        bytes_.reset(new (std::nothrow) unsigned char[bytes]);
        if (!bytes_)
            return false;
        allocated_ = bytes;
    }
    key_ = KeyOf(m);
    return true;
}

void DemandSequence::FinishKeeping(Real streamAfter)
{
    streamAfter_ = streamAfter;
    held_ = true;
}

Real DemandSequence::StreamAfter(int periods) const
{
    // A period's demand draws one number from stream 1, or none without noise (or when the
    // uniforms come from elsewhere).
    Real stream = key_.streamStart;
    // Steps through one draw per period, so the cost grows with periods.
    if (key_.sd != 0 && DrawsFromStream(key_.source)) {
        Real u;
        for (int t = 1; t <= periods; ++t)
            DrawUniform(stream, u);
    }
    return stream;
}
