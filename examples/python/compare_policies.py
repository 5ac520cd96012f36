"""Total cost of the six policies over the forecast error's standard deviation, each at its
cost-optimal safety stock, on the same demand draws, with 95 % half-widths by batch means
as error bars. Writes the table and a plot.

    PYTHONPATH=build/python python3 examples/python/compare_policies.py [OUT.png] [RUN_LENGTH]
"""
import sys

import matplotlib.pyplot as plt
import pandas as pd

import torix

out = sys.argv[1] if len(sys.argv) > 1 else "compare_policies.png"
run_length = int(sys.argv[2]) if len(sys.argv) > 2 else 100_000
pattern = [60, 100, 140, 100]  # one cycle of demand

frames = []
for sigma in range(10, 55, 10):
    compared = torix.compare(optimize=True, sigma=sigma, pattern=pattern, run_length=run_length)
    frames.append(compared.assign(sigma=sigma))
table = pd.concat(frames, ignore_index=True)
print(table.pivot(index="sigma", columns="policy", values="total_cost").round(2).to_string())
print("significantly worse than the best of its sigma:")
print(table[table["verdict"] == "worse"].groupby("sigma")["policy"].apply(", ".join).to_string())

figure, axes = plt.subplots()
for policy, group in table.groupby("policy"):
    axes.errorbar(group["sigma"], group["total_cost"], yerr=group["total_cost_half_width"], marker="o",
                  capsize=3, label=policy)
axes.set_xlabel("standard deviation of the forecast error")
axes.set_ylabel("total cost per period (95 % interval)")
axes.legend()
figure.savefig(out)
print(f"plot written to {out}")
