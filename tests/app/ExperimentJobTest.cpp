// Experiment work on a thread of its own: its outcomes, the stop it meets, the call at its end.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <thread>

#include "app/ExperimentJob.h"

namespace {

TEST(ExperimentJob, OutcomesOfTheWork)
{
    struct Case {
        const char* what;
        ExperimentJob::Work work;
        ExperimentJob::Outcome outcome;
        std::string message;
    };
    const Case cases[] = {
        {"completed", [](CommandProgress&) {}, ExperimentJob::Outcome::Completed, ""},
        {"failed", [](CommandProgress&) { throw std::invalid_argument("No policy to compare"); },
         ExperimentJob::Outcome::Failed, "No policy to compare"},
        {"stopped", [](CommandProgress& p) {
             p.RequestCancel();
             p.ThrowIfCancelled();
         }, ExperimentJob::Outcome::Cancelled, "Cancelled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::atomic<bool> called{false};
        ExperimentJob job(c.work, [&called] { called = true; });
        const ExperimentJob::Result result = job.Finish();
        EXPECT_TRUE(job.Ended());
        EXPECT_TRUE(called);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.message, c.message);
    }
}

// Work that would report for ever: Cancel, or the job's end, stops it at its next report.
void ReportForEver(CommandProgress& p, std::atomic<bool>& started)
{
    started = true;
    for (std::int64_t done = 0;; ++done)
        p.PeriodsDone(done);
}

TEST(ExperimentJob, CancelOrTheJobsEndStopsTheWork)
{
    std::atomic<bool> started{false};
    {
        ExperimentJob job([&](CommandProgress& p) { ReportForEver(p, started); });
        while (!started)
            std::this_thread::yield();
        job.Cancel();
        EXPECT_EQ(job.Finish().outcome, ExperimentJob::Outcome::Cancelled);
    }
    started = false;
    {
        ExperimentJob job([&](CommandProgress& p) { ReportForEver(p, started); });
        while (!started)
            std::this_thread::yield();
    }  // returns only once the work has stopped
    EXPECT_TRUE(started);
}

}  // namespace
