/*
 * Holds a command's counts in independent relaxed atomics; the reports defined here store their
 * figure first and only then throw on a requested stop, so the last step reported is still
 * counted.
 */
#include "model/CommandProgress.h"

namespace {
constexpr auto kRelaxed = std::memory_order_relaxed;
}

CommandProgress::Counts CommandProgress::Read() const
{
    // The loads are separate, so a snapshot may pair a new run's zero periods done with the
    // previous run's total.
    Counts c;
    c.periodsDone = periodsDone_.load(kRelaxed);
    c.periodsTotal = periodsTotal_.load(kRelaxed);
    c.runsStarted = runsStarted_.load(kRelaxed);
    c.recordsDone = recordsDone_.load(kRelaxed);
    c.recordsTotal = recordsTotal_.load(kRelaxed);
    return c;
}

void CommandProgress::ThrowIfCancelled() const
{
    if (CancelRequested())
        throw CommandCancelled();
}

void CommandProgress::RunStarted(std::int64_t periods)
{
    periodsDone_.store(0, kRelaxed);
    periodsTotal_.store(periods, kRelaxed);
    runsStarted_.fetch_add(1, kRelaxed);
    ThrowIfCancelled();
}

void CommandProgress::PeriodsDone(std::int64_t done)
{
    periodsDone_.store(done, kRelaxed);
    ThrowIfCancelled();
}

void CommandProgress::RecordFinished()
{
    recordsDone_.fetch_add(1, kRelaxed);
    ThrowIfCancelled();
}
