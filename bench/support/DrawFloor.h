#pragma once
// The floor of a run: 100000 demand draws (mean 100, sd 50) from a restarted stream,
// what any run of the window's defaults must spend. `draw` is the gamma variate.

#include <benchmark/benchmark.h>

#include "model/ModelState.h"
#include "stats/RandomStreams.h"

template <typename Draw>
void DrawFloor(Draw draw)
{
    StreamArray streams{};
    InitStreams(streams, 2);
    Real sum = 0;
    for (int t = 0; t < 100000; ++t)
        sum += draw(streams[1], 100, 50);
    benchmark::DoNotOptimize(sum);
}
