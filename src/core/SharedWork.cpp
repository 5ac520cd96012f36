/*
 * Starts the helper threads, does the calling thread's share, and joins every helper on both the
 * normal and the failing path.
 */
#include "core/SharedWork.h"

#include <system_error>
#include <thread>
#include <vector>

void ShareAmongThreads(std::size_t threads, const std::function<void()>& helper, const std::function<void()>& own,
                       const std::function<void()>& stop)
{
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(helper);
        } catch (const std::system_error&) {
            break;  // the threads that started, and this one, share the pieces
        }
    }
    try {
        own();
    } catch (...) {
        // Must come before the joins, which otherwise wait until the helpers run out of pieces.
        stop();
        for (std::thread& t : helpers)
            t.join();
        throw;
    }
    for (std::thread& t : helpers)
        t.join();
}
