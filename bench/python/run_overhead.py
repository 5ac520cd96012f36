"""A default Run called from Python (keywords read, a thread started, the result converted)
beside the same Run called from C++ in the same process, alternately, so that the machine's
slow and fast spells fall on both; then a pure-Python (s,S) simulation of the same length as a
yardstick of what a Python simulator costs.

    PYTHONPATH=build/python python3 bench/python/run_overhead.py [ITERATIONS]
"""
import math
import random
import sys
import time

import torix
from torix import _torix

iterations = int(sys.argv[1]) if len(sys.argv) > 1 else 20
python_total = core_total = 0.0
python_best = core_best = math.inf
for _ in range(iterations):
    start = time.perf_counter()
    torix.run()
    python = time.perf_counter() - start
    core = _torix._time_core_run()
    python_total += python
    core_total += core
    python_best = min(python_best, python)
    core_best = min(core_best, core)
print(f"default Run, Python over C++: {python_total / core_total:.4f} (best {python_best / core_best:.4f}), "
      f"C++ {core_total / iterations * 1e3:.1f} ms per Run")


def python_ss(periods, s=441.0, S=582.0, lead_time=3, mean=100.0, sd=50.0, h=1.0, p=19.0, A=100.0):
    """(s,S) on gamma demand, reviewed every period, written plainly in Python."""
    rng = random.Random(1)
    shape, scale = (mean / sd) ** 2, sd * sd / mean
    stock, pipeline, cost = S, [0.0] * lead_time, 0.0
    for _ in range(periods):
        stock += pipeline.pop(0) if lead_time else 0.0
        position = stock + sum(pipeline)
        order = S - position if position <= s else 0.0
        if lead_time:
            pipeline.append(order)
        else:
            stock += order
        stock -= rng.gammavariate(shape, scale)
        cost += (A if order else 0.0) + (h * stock if stock > 0 else -p * stock)
    return cost / periods


start = time.perf_counter()
python_ss(100_000)
yardstick = time.perf_counter() - start
start = time.perf_counter()
torix.run(policy="ss")
ours = time.perf_counter() - start
print(f"(s,S) over 10^5 periods: pure Python {yardstick:.3f} s, torix {ours:.3f} s, ratio {yardstick / ours:.1f}")
