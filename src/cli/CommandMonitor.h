#pragma once
// While a command runs in the command-line tool: shows its progress on standard error as
// one line rewritten in place (only for a window command, when standard error is a terminal
// and progress is wanted), and turns Ctrl-C (SIGINT) and SIGTERM into a stop request.
//
// The signals are taken by a thread of the monitor with sigtimedwait, not by a handler:
// BlockStopSignals must run first on the main thread, before any other thread exists, so
// that every thread started later inherits the blocked mask. The destructor wakes the thread
// with a signal of its own (SIGUSR1, sent to that thread alone), so a command ends as soon
// as its work is done, not at the next redraw of the line. When the system refuses the
// monitor its thread (a process limit), the command runs without it: no progress line, and
// the stop signals end the program at once, as they do by default. A command that has not
// stopped a second after a stop signal is blocked where it cannot see the request (writing to
// a pipe nobody reads): the monitor then ends the program with the status of a stop.

#include <atomic>
#include <functional>
#include <ostream>
#include <thread>

#include "app/WindowCommands.h"
#include "model/CommandProgress.h"

void BlockStopSignals();

// From now on Ctrl-C and SIGTERM end the program at once with the status of a stop (130), for
// the last writes to standard output once the work and its files are done (no monitor runs):
// a reader that never reads would block them for good.
void EndOnStopSignals();

class CommandMonitor {
public:
    CommandMonitor(const WindowCommand& command, CommandProgress& progress, bool showProgress);
    // Only the stop signals, for a command that shows no progress (merge).
    explicit CommandMonitor(CommandProgress& progress);
    // Stops watching and clears the progress line.
    ~CommandMonitor();
    CommandMonitor(const CommandMonitor&) = delete;
    CommandMonitor& operator=(const CommandMonitor&) = delete;

private:
    CommandMonitor(const WindowCommand* command, CommandProgress& progress, bool showProgress);
    void Watch();

    const WindowCommand* command_;  // none: no progress line
    CommandProgress& progress_;
    bool show_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// Runs a command of the typed core with the stop signals watched: `work` is handed a
// progress object that Ctrl-C and SIGTERM stop. Returns the exit status: 0 done; 130 when
// stopped ("Cancelled" on err); 1 on any other failure, with its message on err.
int RunWatched(const std::function<void(CommandProgress&)>& work, std::ostream& err);
