/*
 * Runs the work on its own thread, turning its return or exception into result_ before ended_ is
 * set.
 */
#include "app/ExperimentJob.h"

#include <exception>

ExperimentJob::ExperimentJob(Work work, std::function<void()> ended)
    : work_(std::move(work)), whenEnded_(std::move(ended)), thread_([this] { Run(); })
{
}

ExperimentJob::~ExperimentJob()
{
    Cancel();
    if (thread_.joinable())
        thread_.join();
}

double ExperimentJob::ElapsedSeconds() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void ExperimentJob::Run()
{
    try {
        work_(progress_);
        result_ = {Outcome::Completed, {}};
    } catch (const CommandCancelled& e) {
        result_ = {Outcome::Cancelled, e.what()};
    } catch (const std::exception& e) {
        result_ = {Outcome::Failed, e.what()};
    }
    // Release here pairs with the acquire in Ended(): whoever sees true also sees the finished
    // result_.
    ended_.store(true, std::memory_order_release);
    if (whenEnded_)
        whenEnded_();
}

ExperimentJob::Result ExperimentJob::Finish()
{
    // False once joined, so a later call returns the same result.
    if (thread_.joinable())
        thread_.join();
    return result_;
}
