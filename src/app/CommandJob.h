#pragma once
// A window command run on a thread of its own, so the window stays free while it runs.
//
// The command works on copies of the form's model state, controls and chart data, with the
// form's jobs and choices (MainForm::Choices). Once it has ended, Finish applies what it
// changed to the form on the calling thread: the form then holds what running the command
// there would have left, a failed command's partial writes included. A cancelled command
// changes nothing (a file command keeps the whole lines it wrote).

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/ErrorPlace.h"
#include "app/MainForm.h"
#include "app/MemoryControls.h"
#include "app/WindowCommands.h"

class CommandJob {
public:
    enum class Outcome { Completed, Failed, Cancelled };
    struct Result {
        Outcome outcome;
        std::string message;  // the failure's, the file command's report, or "Cancelled"
        ErrorPlace place;     // what a failure names
        std::vector<std::string> demandNotes;  // a completed Run's or Optimize's (MainForm::DemandNotes)
    };

    // Starts the command on its thread; std::system_error when the system refuses one.
    // `ended`, when given, is called on the command's thread as soon as it has ended (Ended()
    // is true by then), so a caller can finish at once instead of looking from time to time.
    CommandJob(const WindowCommand& command, const MainForm& form, std::function<void()> ended = {});
    // Asks for a stop and waits for the thread.
    ~CommandJob();
    CommandJob(const CommandJob&) = delete;
    CommandJob& operator=(const CommandJob&) = delete;

    const WindowCommand& command() const { return command_; }
    CommandProgress::Counts Counts() const { return progress_.Read(); }
    double ElapsedSeconds() const;

    void Cancel() { progress_.RequestCancel(); }
    bool Ended() const { return ended_.load(std::memory_order_acquire); }
    // Waits for the end, then applies the command's effect to `form` (see above).
    Result Finish(MainForm& form);

private:
    void Work();

    const WindowCommand& command_;
    std::unique_ptr<ModelState> model_;
    MemoryControls before_, after_;
    ChartData charts_;
    int jobs_;
    ModelChoices choices_;
    CommandProgress progress_;
    Result result_{Outcome::Completed, {}, {}, {}};
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::atomic<bool> ended_{false};
    std::function<void()> whenEnded_;
    std::thread thread_;  // last: starts once everything above is in place
};
