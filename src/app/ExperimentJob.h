#pragma once
// Work of the experiments window (a comparison, a sweep) on a thread of its own, so the
// window stays free while it runs; the same outcomes as a window command (CommandJob).
//
// The work gets the job's progress object, through which it reports and meets a stop; it
// writes what it computes into values its caller owns, which the caller reads only once
// Finish has returned Completed. What the work threw is the failure's message.

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "model/CommandProgress.h"

class ExperimentJob {
public:
    enum class Outcome { Completed, Failed, Cancelled };
    struct Result {
        Outcome outcome = Outcome::Completed;
        std::string message;  // the failure's, or "Cancelled"
    };
    using Work = std::function<void(CommandProgress& progress)>;

    // Starts the work on its thread; std::system_error when the system refuses one.
    // `ended`, when given, is called on the work's thread as soon as it has ended.
    explicit ExperimentJob(Work work, std::function<void()> ended = {});
    // Asks for a stop and waits for the thread.
    ~ExperimentJob();
    ExperimentJob(const ExperimentJob&) = delete;
    ExperimentJob& operator=(const ExperimentJob&) = delete;

    CommandProgress::Counts Counts() const { return progress_.Read(); }
    double ElapsedSeconds() const;
    void Cancel() { progress_.RequestCancel(); }
    bool Ended() const { return ended_.load(std::memory_order_acquire); }
    // Waits for the end.
    Result Finish();

private:
    void Run();

    Work work_;
    std::function<void()> whenEnded_;
    CommandProgress progress_;
    Result result_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::atomic<bool> ended_{false};
    std::thread thread_;  // last: starts once everything above is in place
};
