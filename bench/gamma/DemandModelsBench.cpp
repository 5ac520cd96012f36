// The demand models' draws in floors: 100000 draws of a model at mean 100 and deviation
// sigma (the argument), timed beside the floor (the chain's 100000 draws at the window's
// defaults, sigma 50) in every iteration. "floors" is the ratio of the totals, "best_floors"
// that of the fastest iterations.
#include <benchmark/benchmark.h>

#include "bench/support/DrawFloor.h"
#include "bench/support/SideBySide.h"
#include "stats/DemandDraws.h"
#include "stats/GammaVariate.h"

namespace {

void DrawsInFloors(benchmark::State& state, DemandModel model)
{
    const Real sigma = static_cast<Real>(state.range(0));
    Timings floor, draws;
    for (auto _ : state) {
        floor.Time([] { DrawFloor(GammaVariate); });
        draws.Time([&] {
            DemandDraws source(DemandSource{UniformSource::Stream, model});
            DrawFloor([&](Real& stream, Real mean, Real) { return source.Next(stream, mean, sigma); });
        });
    }
    SetRatios(state, "floors", "best_floors", draws, floor);
}

void BM_ChainInFloors(benchmark::State& state) { DrawsInFloors(state, DemandModel::Chain); }
void BM_ExactGammaInFloors(benchmark::State& state) { DrawsInFloors(state, DemandModel::Gamma); }
void BM_NormalInFloors(benchmark::State& state) { DrawsInFloors(state, DemandModel::Normal); }

// sigma/mu 0.01 (shape 10^4), 0.1, 0.5 (the defaults), 1, 2 and 4 (shape 1/16).
#define TORIX_SIGMAS Arg(1)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Arg(400)
BENCHMARK(BM_ChainInFloors)->TORIX_SIGMAS->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExactGammaInFloors)->TORIX_SIGMAS->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NormalInFloors)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(5);
#undef TORIX_SIGMAS

}  // namespace
