#pragma once
// How far a long command has got, and a request to stop it. The command's thread reports
// through it: the engine every kPeriodsPerReport periods of a run, the file commands after
// each record. Any other thread may read the counts and ask for a stop, which the command
// meets at its next report by throwing CommandCancelled. A command given no progress
// object (nullptr) reports nothing and cannot be stopped.

#include <atomic>
#include <cstdint>
#include <functional>
#include <stdexcept>

struct ModelState;

class CommandCancelled : public std::runtime_error {
public:
    CommandCancelled() : std::runtime_error("Cancelled") {}
};

// Rare enough that the check costs nothing beside a period of the engine, frequent
// enough that a stop is met within a few milliseconds.
inline constexpr std::int64_t kPeriodsPerReport = 2048;

class CommandProgress {
public:
    struct Counts {
        std::int64_t periodsDone = 0, periodsTotal = 0;  // of the run under way
        int runsStarted = 0;
        int recordsDone = 0, recordsTotal = 0;           // recordsTotal 0: not known
    };
    Counts Read() const;

    void RequestCancel() { cancel_.store(true, std::memory_order_relaxed); }
    bool CancelRequested() const { return cancel_.load(std::memory_order_relaxed); }
    // Throws CommandCancelled once a stop has been asked for.
    void ThrowIfCancelled() const;

    // Reports of the engine: a run of `periods` periods begins, `done` of them are done,
    // the run has ended with its results in `m`.
    void RunStarted(std::int64_t periods);
    void PeriodsDone(std::int64_t done);  // also ThrowIfCancelled
    void RunFinished(const ModelState& m)
    {
        if (runFinished_)
            runFinished_(m);
    }

    // Called on the running thread after every finished run while set. The worker threads
    // of a file command finish runs too: only a command that runs on one thread sets it.
    using RunListener = std::function<void(const ModelState& m)>;
    void SetRunListener(RunListener listener) { runFinished_ = std::move(listener); }

    // Reports of the file commands.
    void RecordsExpected(int total) { recordsTotal_.store(total, std::memory_order_relaxed); }
    void RecordFinished();  // also ThrowIfCancelled

private:
    RunListener runFinished_;
    std::atomic<bool> cancel_{false};
    std::atomic<std::int64_t> periodsDone_{0}, periodsTotal_{0};
    std::atomic<int> runsStarted_{0}, recordsDone_{0}, recordsTotal_{0};
};

// Sets a run listener for the life of a scope, however the scope is left.
class RunListening {
public:
    RunListening(CommandProgress& progress, CommandProgress::RunListener listener) : progress_(progress)
    {
        progress_.SetRunListener(std::move(listener));
    }
    ~RunListening() { progress_.SetRunListener({}); }
    RunListening(const RunListening&) = delete;
    RunListening& operator=(const RunListening&) = delete;

private:
    CommandProgress& progress_;
};
