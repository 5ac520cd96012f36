"""torix.sweep over 100 design points on two threads beside the same 100 points called one
after another (torix.run in a loop) and beside the sweep on one thread, alternately, so that
the machine's slow and fast spells fall on all three. Two designs: 100 levels of sigma (every
point draws its own demand: the threads' gain alone) and 10 of sigma by 10 of h (points of
the same sigma share their demand on a thread).

    PYTHONPATH=build/python python3 bench/python/sweep_speedup.py [ITERATIONS]
"""
import math
import sys
import time

import torix

iterations = int(sys.argv[1]) if len(sys.argv) > 1 else 3
RUN_LENGTH = 20_000
DESIGNS = {
    "100 sigma levels": {"sigma": [10 + 0.5 * i for i in range(100)]},
    "10 sigma x 10 h": {"sigma": [10 + 5 * i for i in range(10)], "h": [0.5 + 0.25 * i for i in range(10)]},
}


def points(vary):
    names = list(vary)
    combos = [[]]
    for name in names:
        combos = [c + [v] for c in combos for v in vary[name]]
    return [dict(zip(names, c)) for c in combos]


for title, vary in DESIGNS.items():
    sides = {"loop": lambda: [torix.run(policy="ww", run_length=RUN_LENGTH, **p) for p in points(vary)],
             "sweep1": lambda: torix.sweep(vary, policies=["ww"], run_length=RUN_LENGTH, jobs=1),
             "sweep2": lambda: torix.sweep(vary, policies=["ww"], run_length=RUN_LENGTH, jobs=2)}
    totals = {k: 0.0 for k in sides}
    best = {k: math.inf for k in sides}
    for _ in range(iterations):
        for name, work in sides.items():
            start = time.perf_counter()
            work()
            seconds = time.perf_counter() - start
            totals[name] += seconds
            best[name] = min(best[name], seconds)
    print(f"{title}, Wagner-Whitin, {RUN_LENGTH} periods each: one after another over the sweep on 2 threads "
          f"{totals['loop'] / totals['sweep2']:.2f} (best {best['loop'] / best['sweep2']:.2f}); "
          f"sweep on 1 thread over 2 threads {totals['sweep1'] / totals['sweep2']:.2f} "
          f"(best {best['sweep1'] / best['sweep2']:.2f})")
