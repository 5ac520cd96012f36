#pragma once
// How far a command has got, in words and as a fraction, for a progress bar or a
// terminal line: "Run: period 1200000 of 2000000, about 3 s left".

#include <string>
#include <string_view>

#include "app/WindowCommands.h"
#include "model/CommandProgress.h"

struct ProgressView {
    std::string text;
    double fraction = -1;  // 0..1; -1 while not known
};

// The time left is estimated from the time so far once a little of the work is done.
ProgressView DescribeProgress(const WindowCommand& command, const CommandProgress::Counts& counts,
                              double elapsedSeconds);
// The same for work that is no command of the main window: its caption, how its progress
// is counted and, in runs, how many it makes.
ProgressView DescribeProgress(std::string_view caption, ProgressUnit unit, int runs,
                              const CommandProgress::Counts& counts, double elapsedSeconds);
