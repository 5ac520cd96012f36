#include "cli/CommandMonitor.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string>
#include <system_error>

#include "app/ProgressText.h"

namespace {

// How often the line is redrawn and the stop signals looked for.
constexpr long kTickNanoseconds = 200'000'000;

sigset_t StopSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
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

CommandMonitor::CommandMonitor(const WindowCommand& command, CommandProgress& progress, bool showProgress)
    : CommandMonitor(&command, progress, showProgress)
{
}

CommandMonitor::CommandMonitor(CommandProgress& progress) : CommandMonitor(nullptr, progress, false) {}

CommandMonitor::CommandMonitor(const WindowCommand* command, CommandProgress& progress, bool showProgress)
    : command_(command), progress_(progress), show_(showProgress && command != nullptr)
{
    try {
        thread_ = std::thread([this] { Watch(); });
    } catch (const std::system_error&) {
        // The command goes on without the watch: the stop signals take their default action.
        show_ = false;
        const sigset_t set = StopSignals();
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    }
}

CommandMonitor::~CommandMonitor()
{
    stopping_.store(true);
    if (thread_.joinable())
        thread_.join();
    if (show_)
        ShowLine("");
}

void CommandMonitor::Watch()
{
    const sigset_t set = StopSignals();
    const timespec tick{0, kTickNanoseconds};
    const auto start = std::chrono::steady_clock::now();
    while (!stopping_.load()) {
        if (sigtimedwait(&set, nullptr, &tick) > 0)
            progress_.RequestCancel();
        if (show_ && !stopping_.load()) {
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ShowLine(DescribeProgress(*command_, progress_.Read(), elapsed).text);
        }
    }
}
