#pragma once
// A core command called from Python: it runs on a thread of its own with the GIL released,
// while the calling thread wakes every 50 ms to let Python handle its signals (Ctrl-C stops
// the command through its progress object, and the KeyboardInterrupt is raised once it has
// stopped) and to report progress to an optional callable progress(done, total).

#include <functional>

#include <pybind11/pybind11.h>

#include "model/CommandProgress.h"

// Runs `work` to its end and rethrows what it threw. When no thread can be started, runs
// it on the calling thread, still without the GIL (no Ctrl-C then).
void RunCancellable(const std::function<void(CommandProgress&)>& work, const pybind11::object& progress);
