/*
 * Turns a command's counts into one progress line and a fraction for a bar. Each unit of counting
 * picks its own words and its own share of the work, and a caption with no unit stands alone with
 * its fraction unknown. The time left is added last, since it is worked out from that fraction and
 * the elapsed time.
 */
#include "app/ProgressText.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this share of the work done, or this much time, an estimate is mostly noise.
constexpr double kFractionBeforeEstimate = 0.02;
constexpr double kSecondsBeforeEstimate = 1.0;

double Share(double done, double total)
{
    // A total of 0 means the size is not known, hence -1 rather than an empty bar.
    return total > 0 ? std::clamp(done / total, 0.0, 1.0) : -1;
}

std::string Count(const char* unit, long long n, long long total)
{
    std::string text = std::string(unit) + " " + std::to_string(n);
    if (total > 0)
        text += " of " + std::to_string(total);
    return text;
}

std::string TimeLeft(double seconds)
{
    // Rounded before it is split, so 59.6 becomes 60 and reads "1 min 0 s", not "60 s".
    const long long s = std::llround(seconds);
    if (s < 60)
        return std::to_string(s) + " s";
    return std::to_string(s / 60) + " min " + std::to_string(s % 60) + " s";
}

}  // namespace

ProgressView DescribeProgress(const WindowCommand& command, const CommandProgress::Counts& c,
                              double elapsedSeconds)
{
    return DescribeProgress(command.caption, command.unit, command.runs, c, elapsedSeconds);
}

ProgressView DescribeProgress(std::string_view caption, ProgressUnit unit, int runs,
                              const CommandProgress::Counts& c, double elapsedSeconds)
{
    ProgressView view;
    std::string what;
    const double inRun = Share(static_cast<double>(c.periodsDone), static_cast<double>(c.periodsTotal));
    switch (unit) {
    case ProgressUnit::None: break;
    case ProgressUnit::Periods:
        what = Count("period", c.periodsDone, c.periodsTotal);
        view.fraction = inRun;
        break;
    case ProgressUnit::Runs: {
        const int run = std::clamp(c.runsStarted, 1, runs);
        what = Count("run", run, runs);
        // Finished runs plus the part of the current one: run 3 of 4, half done, is (2 + 0.5) / 4
        // = 0.625. The max keeps an unknown share of -1 from taking a whole run away.
        view.fraction = Share(run - 1 + std::max(inRun, 0.0), runs);
        break;
    }
    case ProgressUnit::Records: {
        // The record under way; once all are done, the last one.
        const int total = c.recordsTotal;
        const int record = total > 0 ? std::min(c.recordsDone + 1, total) : c.recordsDone + 1;
        what = Count("record", record, total);
        view.fraction = Share(c.recordsDone, total);
        break;
    }
    }
    view.text = std::string(caption) + (what.empty() ? "" : ": " + what);
    // An unknown fraction of -1 fails the first test, which also keeps the division away from 0.
    // With 30 s gone at 0.25, 30 * 0.75 / 0.25 gives "1 min 30 s".
    if (view.fraction >= kFractionBeforeEstimate && elapsedSeconds >= kSecondsBeforeEstimate &&
        view.fraction < 1)
        view.text += ", about " + TimeLeft(elapsedSeconds * (1 - view.fraction) / view.fraction) + " left";
    return view;
}
