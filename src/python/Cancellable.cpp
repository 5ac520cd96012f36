/*
 * Runs a command on a worker thread while the calling thread waits in ticks, retaking the GIL
 * between them for Python's signals and the progress callable. The worker sets done under the
 * mutex; failure is read only after the join.
 */
#include "python/Cancellable.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace py = pybind11;

namespace {

constexpr auto kTick = std::chrono::milliseconds(50);

// (done, total): records for a file command, else periods of the run under way; at the
// end, all of them.
void Report(const py::object& progress, const CommandProgress::Counts& c, bool finished = false)
{
    if (progress.is_none())
        return;
    if (c.recordsTotal > 0)
        progress(c.recordsDone, c.recordsTotal);
    else
        progress(finished ? c.periodsTotal : c.periodsDone, c.periodsTotal);
}

}  // namespace

void RunCancellable(const std::function<void(CommandProgress&)>& work, const py::object& progress)
{
    CommandProgress commandProgress;
    std::exception_ptr failure;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread thread;
    {
        py::gil_scoped_release released;
        try {
            thread = std::thread([&] {
                try {
                    work(commandProgress);
                } catch (...) {
                    failure = std::current_exception();
                }
                const std::lock_guard lock(mutex);
                done = true;
                finished.notify_all();
            });
        } catch (const std::system_error&) {
            // What work throws leaves straight from here, and no progress is reported.
            work(commandProgress);  // no thread to be had: here, uninterruptible
            return;
        }
    }
    std::exception_ptr interrupted;
    for (;;) {
        bool over;
        {
            py::gil_scoped_release released;
            std::unique_lock lock(mutex);
            over = finished.wait_for(lock, kTick, [&] { return done; });
        }
        if (over)
            break;
        // After an interruption the loop just waits for the worker, which still uses this frame's
        // locals; signals and progress are left alone.
        if (interrupted)
            continue;
        try {
            if (PyErr_CheckSignals() != 0)
                throw py::error_already_set();
            Report(progress, commandProgress.Read());
        } catch (...) {
            // An exception from the progress callable lands here too and cancels the command just
            // as Ctrl-C does.
            interrupted = std::current_exception();
            commandProgress.RequestCancel();
        }
    }
    {
        py::gil_scoped_release released;
        thread.join();
    }
    // The interruption takes precedence over whatever the stopped worker threw.
    if (interrupted)
        std::rethrow_exception(interrupted);
    if (failure)
        std::rethrow_exception(failure);
    Report(progress, commandProgress.Read(), true);
}
