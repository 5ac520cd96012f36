#pragma once
// Work that several threads share, each taking the next piece until none is left: `own` on the
// calling thread and `helper` on up to threads - 1 more, as many as the system gives (one it
// refuses is done without: the others take its pieces). A helper's failures are its own to
// record. When `own` throws, `stop` tells the helpers to end, they are joined, and the
// exception goes on; otherwise every helper is joined before this returns.

#include <cstddef>
#include <functional>

void ShareAmongThreads(std::size_t threads, const std::function<void()>& helper, const std::function<void()>& own,
                       const std::function<void()>& stop);
