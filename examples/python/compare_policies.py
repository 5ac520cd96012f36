"""Total cost of the six policies over the forecast error's standard deviation, each at its
cost-optimal safety stock, on the same demand draws. Writes the table and a plot.

    PYTHONPATH=build/python python3 examples/python/compare_policies.py [OUT.png] [RUN_LENGTH]
"""
import sys

import matplotlib.pyplot as plt
import pandas as pd

import torix

out = sys.argv[1] if len(sys.argv) > 1 else "compare_policies.png"
run_length = int(sys.argv[2]) if len(sys.argv) > 2 else 100_000
pattern = [60, 100, 140, 100]  # one cycle of demand

rows = []
for sigma in range(10, 55, 10):
    for policy in torix.policies():
        best = torix.optimize(policy=policy, sigma=sigma, pattern=pattern, run_length=run_length)
        rows.append({"sigma": sigma, "policy": policy, "safety_stock": float(best.safety_stock),
                     **best.result.to_series().to_dict()})
table = pd.DataFrame(rows)
print(table.pivot(index="sigma", columns="policy", values="total_cost").round(2).to_string())

figure, axes = plt.subplots()
for policy, group in table.groupby("policy"):
    axes.plot(group["sigma"], group["total_cost"], marker="o", label=policy)
axes.set_xlabel("standard deviation of the forecast error")
axes.set_ylabel("total cost per period")
axes.legend()
figure.savefig(out)
print(f"plot written to {out}")
