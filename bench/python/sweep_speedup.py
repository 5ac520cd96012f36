"""torix.sweep over 100 design points on two threads beside the same 100 points called one
after another (torix.run in a loop), alternately, so that the machine's slow and fast spells
fall on both; then the sweep on one thread, to separate the threads' gain from the shared
demand's.

    PYTHONPATH=build/python python3 bench/python/sweep_speedup.py [ITERATIONS]
"""
import math
import sys
import time

import torix

iterations = int(sys.argv[1]) if len(sys.argv) > 1 else 3
VARY = {"sigma": [10 + 5 * i for i in range(10)], "h": [0.5 + 0.25 * i for i in range(10)]}
RUN_LENGTH = 20_000


def one_after_another():
    for sigma in VARY["sigma"]:
        for h in VARY["h"]:
            torix.run(policy="ww", sigma=sigma, h=h, run_length=RUN_LENGTH)


def sweep(jobs):
    torix.sweep(VARY, policies=["ww"], run_length=RUN_LENGTH, jobs=jobs)


totals = {"loop": 0.0, "sweep2": 0.0, "sweep1": 0.0}
best = {k: math.inf for k in totals}
for _ in range(iterations):
    for name, work in (("loop", one_after_another), ("sweep2", lambda: sweep(2)), ("sweep1", lambda: sweep(1))):
        start = time.perf_counter()
        work()
        seconds = time.perf_counter() - start
        totals[name] += seconds
        best[name] = min(best[name], seconds)
print(f"100 points, Wagner-Whitin, {RUN_LENGTH} periods each: one after another over sweep on 2 threads "
      f"{totals['loop'] / totals['sweep2']:.2f} (best {best['loop'] / best['sweep2']:.2f}); "
      f"sweep on 1 thread over 2 threads {totals['sweep1'] / totals['sweep2']:.2f}")
