#include "cli/CommandMonitor.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <optional>
#include <unistd.h>
#include <pthread.h>
#include <string>
#include <system_error>

#include "app/ProgressText.h"
#include "cli/Commands.h"

namespace {

// How often the progress line is redrawn. Without the line the thread sleeps until a
// signal comes.
constexpr long kTickNanoseconds = 200'000'000;

// How long a command may take to stop once asked before the program ends without it.
constexpr std::chrono::milliseconds kStopGrace{800};

// Sent by the destructor to the monitor's own thread (pthread_kill), so that the thread
// wakes at once when the command ends instead of at its next tick. It is blocked on
// that thread from its start and never delivered, only taken by sigtimedwait.
constexpr int kWakeSignal = SIGUSR1;

sigset_t StopSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

sigset_t WakeSignal()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, kWakeSignal);
    return set;
}

// Carriage return, the text, and the rest of the terminal line erased.
void ShowLine(const std::string& text)
{
    std::fprintf(stderr, "\r%s\033[K", text.c_str());
    std::fflush(stderr);
}

}  // namespace

void BlockStopSignals()
{
    const sigset_t set = StopSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void EndOnStopSignals()
{
    struct sigaction action {};
    action.sa_handler = [](int) { _exit(kCancelledStatus); };
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    const sigset_t set = StopSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

CommandMonitor::CommandMonitor(const WindowCommand& command, CommandProgress& progress, bool showProgress)
    : CommandMonitor(&command, progress, showProgress)
{
}

CommandMonitor::CommandMonitor(CommandProgress& progress) : CommandMonitor(nullptr, progress, false) {}

CommandMonitor::CommandMonitor(const WindowCommand* command, CommandProgress& progress, bool showProgress)
    : command_(command), progress_(progress), show_(showProgress && command != nullptr)
{
    // The thread inherits the calling thread's mask: the wake signal is blocked on it
    // before it exists, so a wake sent at any time waits for its sigtimedwait.
    const sigset_t wake = WakeSignal();
    sigset_t callerMask;
    pthread_sigmask(SIG_BLOCK, &wake, &callerMask);
    try {
        thread_ = std::thread([this] { Watch(); });
        pthread_sigmask(SIG_SETMASK, &callerMask, nullptr);
    } catch (const std::system_error&) {
        pthread_sigmask(SIG_SETMASK, &callerMask, nullptr);
        // The command goes on without the watch: the stop signals take their default action.
        show_ = false;
        const sigset_t set = StopSignals();
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    }
}

CommandMonitor::~CommandMonitor()
{
    stopping_.store(true);
    if (thread_.joinable()) {
        pthread_kill(thread_.native_handle(), kWakeSignal);
        thread_.join();
    }
    if (show_)
        ShowLine("");
}

void CommandMonitor::Watch()
{
    sigset_t set = StopSignals();
    sigaddset(&set, kWakeSignal);
    const timespec tick{0, kTickNanoseconds};
    const auto start = std::chrono::steady_clock::now();
    std::optional<std::chrono::steady_clock::time_point> stopAsked;
    while (!stopping_.load()) {
        const int taken = sigtimedwait(&set, nullptr, show_ || stopAsked ? &tick : nullptr);
        if (taken == SIGINT || taken == SIGTERM) {
            progress_.RequestCancel();
            stopAsked = stopAsked.value_or(std::chrono::steady_clock::now());
        }
        // A command stops within milliseconds of the request, a file command after its line;
        // one still running most of a second later is blocked (a write to a pipe nobody reads) and
        // would never see it.
        if (stopAsked && std::chrono::steady_clock::now() - *stopAsked > kStopGrace && !stopping_.load())
            _exit(kCancelledStatus);
        if (show_ && !stopping_.load()) {
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ShowLine(DescribeProgress(*command_, progress_.Read(), elapsed).text);
        }
    }
}

int RunWatched(const std::function<void(CommandProgress&)>& work, std::ostream& err)
{
    CommandProgress progress;
    try {
        const CommandMonitor monitor(progress);
        work(progress);
    } catch (const CommandCancelled& e) {
        err << e.what() << '\n';
        return kCancelledStatus;
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 1;
    }
    return 0;
}
