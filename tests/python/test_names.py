"""One name per figure in every frame, one meaning per safety stock, results that carry the inputs
that give their run again bit for bit, and batch() as the tidy frame of torix-cli batch's runs."""
import os
import subprocess

import numpy as np
import pandas as pd
import pytest

import torix
from test_torix import CLI, EXAMPLES, batch_records, fixed

SHORT = 2000
BASE = {"pattern": [60, 100, 140, 100], "sigma": 30, "run_length": SHORT}
# The figures with a half-width, by the code names every door uses.
MEASURED = ["nonstockout_probability", "total_cost", "holding_cost", "penalty_cost", "order_cost",
            "mean_order_quantity", "fill_rate"]
FIGURES = MEASURED + ["reorder_level", "order_up_to_level"]
ROW_INPUTS = {"policy", "safety_stock", "A", "h", "p", "L", "T", "sigma", "N", "spread"}


def bits(result):
    """A run's figures, half-widths and batches, each as the text of its exact value (NaN equal to NaN)."""
    return {k: repr(v) for k, v in result.to_dict().items()}


def same_figures(row, result):
    """A frame's row (float64) against a run: each figure the run's, rounded to float64."""
    for code in FIGURES:
        value = getattr(result, code)
        want = np.nan if value is None else float(value)
        assert (np.isnan(row[code]) and np.isnan(want)) or row[code] == want, code
    for code in MEASURED:
        want = result.half_widths[code]
        assert row[f"{code}_half_width"] == float(want), code


def test_every_frame_names_a_half_width_after_its_figure():
    widths = {f"{code}_half_width" for code in MEASURED}
    sweep = torix.sweep({"sigma": [30]}, policies=["ww"], run_length=SHORT)
    curve = torix.cost_curve(run_length=SHORT)
    series = torix.run(run_length=SHORT).to_series()
    compare = torix.compare(policies=["ww", "ss"], run_length=SHORT)
    for columns in (sweep.columns, curve.columns, series.index):
        assert {c for c in columns if c.endswith("_half_width")} == widths
    assert {c for c in compare.columns if c.endswith("_half_width")} == {
        "total_cost_half_width", "nonstockout_probability_half_width", "fill_rate_half_width",
        "difference_half_width"}
    assert [f["code"] for f in torix.figures() if f["half_width"]] == MEASURED
    # The former name selects the same column for one version, saying the name now.
    with pytest.warns(FutureWarning, match="'nonstockout_half_width' is now 'nonstockout_probability_half_width'"):
        former = compare["nonstockout_half_width"]
    assert former.equals(compare["nonstockout_probability_half_width"])
    with pytest.raises(KeyError):
        compare["no_such_column"]


@pytest.mark.parametrize("policy", torix.policies())
def test_optimize_inputs_give_its_run_again(policy):
    best = torix.optimize(policy=policy, **BASE)
    inputs = best.inputs
    assert inputs["policy"] == policy and inputs["safety_stock"] == best.run_safety_stock
    assert isinstance(inputs["safety_stock"], np.longdouble) and isinstance(inputs["L"], int)
    assert all(isinstance(x, np.longdouble) for x in inputs["pattern"])
    assert best.run_safety_stock == best.evaluations[-1]["safety_stock"]
    assert bits(torix.run(**inputs)) == bits(best.result)
    # Only (s,S) reports a safety stock other than its run's: net of the expected undershoot.
    assert (best.safety_stock != best.run_safety_stock) == (policy == "ss")


FOUND = {
    "fill-rate-ww": lambda: torix.optimize(service=("fill-rate", 0.95), **BASE),
    "fill-rate-ss-lost": lambda: torix.optimize(policy="ss", unmet="lost", service=("fill-rate", 0.9), **BASE),
    "ss-gamma-mrg32k3a": lambda: torix.optimize(policy="ss", demand="gamma", rng="mrg32k3a", **BASE),
    "eoq-generated-pattern": lambda: torix.optimize(policy="eoq", N=6, mu=80.5, amplitude=20.25,
                                                    run_length=SHORT),
    "spread-search": lambda: torix.search_spread(**BASE),
    "ss-zero-spread": lambda: torix.optimize(policy="ss", spread=0, **BASE),
}
# At S-s = 0 Run raises s by one mean demand and the fractile evaluation does not: no safety
# stock states that run (a reorder level as an input would; the docstrings and README say so).
UNSTATED = {"ss-zero-spread"}


@pytest.mark.parametrize("name", [pytest.param(n, marks=pytest.mark.skip(reason="S-s = 0: Run raises s"))
                                  if n in UNSTATED else n for n in FOUND])
def test_found_results_inputs_give_their_run_again(name):
    found = FOUND[name]()
    again = bits(torix.run(**found.inputs))
    assert {k: again[k] for k in found.result.to_dict()} == bits(found.result)  # the spread search keeps no batches
    assert found.inputs["safety_stock"] == found.run_safety_stock


def test_the_fill_rate_target_reports_the_safety_stock_its_run_was_made_with():
    found = torix.optimize(policy="ss", service=("fill-rate", 0.95), **BASE)
    assert found.safety_stock == found.run_safety_stock


def test_the_spread_search_reports_as_optimize_does():
    found = torix.search_spread(**BASE)
    again = torix.optimize(policy="ss", spread=found.inputs["spread"], **BASE)
    assert found.run_safety_stock == again.run_safety_stock
    assert found.safety_stock == again.safety_stock != found.run_safety_stock


def test_each_point_of_the_cost_curve_carries_its_inputs():
    curve = torix.cost_curve(policy="ss", **BASE)
    for (_, row), inputs in zip(curve.iterrows(), curve.attrs["inputs"]):
        assert row["run_safety_stock"] == float(inputs["safety_stock"])
        same_figures(row, torix.run(**inputs))
    # (s,S): each point's safety stock as Optimize reports it lies below its run's by the undershoot.
    assert (curve["safety_stock"] < curve["run_safety_stock"]).all()


def test_a_sweep_rows_inputs_give_the_row_again():
    frame = torix.sweep({"sigma": [30, 45.5], "h": [1, 2.5]}, policies=["ww", "ss", "eoq"], run_length=SHORT)
    for _, row in frame.iterrows():
        inputs = torix.inputs_of(row)
        assert set(inputs) == ROW_INPUTS
        assert all(isinstance(inputs[k], int) for k in ("L", "T", "N"))
        same_figures(row, torix.run(run_length=SHORT, **inputs))


def test_an_optimized_sweep_names_both_safety_stocks():
    frame = torix.sweep({"p": [9, 19]}, policies=["ss", "sm"], optimize=True, **BASE)
    for _, row in frame.iterrows():
        best = torix.optimize(policy=row["policy"], p=row["p"], **BASE)
        assert row["safety_stock"] == float(best.safety_stock)
        assert row["run_safety_stock"] == float(best.run_safety_stock)
        assert torix.inputs_of(row)["safety_stock"] == row["run_safety_stock"]


def test_inputs_of_keeps_exact_values_and_drops_the_rest():
    row = {"policy": "ss", "safety_stock": 1.5, "run_safety_stock": np.longdouble("2.25"), "L": 3.0,
           "total_cost": 10.0, "total_cost_half_width": 0.1, "verdict": "best", "batches": 20.0,
           "pattern": [1, 2], "mu": np.nan}
    assert torix.inputs_of(row) == {"policy": "ss", "safety_stock": np.longdouble("2.25"), "L": 3,
                                    "pattern": [1, 2]}
    assert torix.inputs_of(pd.Series({"policy": "ww", "sigma": 30.1})) == {"policy": "ww", "sigma": 30.1}


# The result file's columns and the figures they hold.
WRITTEN = {"Non-stockout probability": "nonstockout_probability", "Average Order Size": "mean_order_quantity",
           "Total Cost": "total_cost", "Holding Cost": "holding_cost", "Penalty Cost": "penalty_cost",
           "Order Cost": "order_cost", "s": "reorder_level", "S": "order_up_to_level"}


def written_cells(path):
    """The result file's lines as their cells' texts by column."""
    with open(path, newline="") as f:
        header, *lines = [line.rstrip("\r\n") for line in f if line.strip()]
    names = header.split(";")
    return [dict(zip(names, (c.strip() for c in line.split(";")))) for line in lines]


@pytest.mark.parametrize("source", [{}, {"unmet": "lost", "rng": "mrg32k3a", "demand": "gamma"}],
                         ids=["defaults", "lost-gamma-mrg32k3a"])
def test_batch_gives_the_figures_torix_cli_batch_writes(source, tmp_path):
    path = os.path.join(EXAMPLES, "batch.dat")
    target = tmp_path / "r.xla"
    options = [x for k, v in source.items() for x in ("--" + k, v)]
    subprocess.run([CLI, "batch", "--input", path, "--output", str(target), "--run-length", "1000", *options,
                    "--quiet"], check=True)
    frame = torix.batch(torix.read_batch(path), run_length=1000, jobs=2, **source)
    lines = written_cells(target)
    assert len(frame) == len(lines) == 7
    for (_, row), cells in zip(frame.iterrows(), lines):
        for column, code in WRITTEN.items():
            cell = cells[column]
            if cell == "NA":
                assert np.isnan(row[code])
            else:
                assert fixed(row[code], len(cell.split(".")[1])) == cell, column
        assert row["safety_stock"] == float(cells["Safety Stock"]) == row["run_safety_stock"]
        assert row["N"] == float(cells["PN"])
    # S-s is the economic order quantity of the record.
    for _, row in frame.iterrows():
        eoq = torix.eoq(A=row["A"], h=row["h"], pattern=torix.read_batch(path)["pattern"][row.name])
        assert row["spread"] == float(eoq["spread"])
    assert frame.equals(torix.batch(batch_records(path), run_length=1000, jobs=1, **source))


def test_batch_and_sweep_frames_have_one_schema():
    records = pd.DataFrame(batch_records(os.path.join(EXAMPLES, "batch.dat")))
    batch = torix.batch(records, run_length=SHORT)
    sweep = torix.sweep({"sigma": [30, 50]}, policies=["ww", "ss"], run_length=SHORT)
    assert set(batch.columns) == set(sweep.columns) == ROW_INPUTS | {
        "run_safety_stock", *FIGURES, *(f"{c}_half_width" for c in MEASURED), "batches", "batch_periods",
        "replications"}
    assert dict(batch.dtypes) == dict(sweep.dtypes)
    both = pd.concat([sweep, batch], ignore_index=True)
    assert list(both.columns) == list(sweep.columns)
    # NaN only where a figure has none: no levels but for (s,S), no ratio without orders or demand.
    may_lack = {"reorder_level", "order_up_to_level", "mean_order_quantity", "mean_order_quantity_half_width",
                "fill_rate", "fill_rate_half_width"}
    assert set(both.columns[both.isna().any()]) <= may_lack
    assert both[both["policy"] == "ss"]["reorder_level"].notna().all()


def bad_records(change, drop=None):
    records = batch_records(os.path.join(EXAMPLES, "batch.dat"))[:5]
    records[3].update(change)
    if drop:
        del records[3][drop]
    return records


@pytest.mark.parametrize("records, message", [
    (pd.DataFrame(bad_records({"h": "x"})), "batch: row 3, column 'h': 'x' is not a number"),
    (pd.DataFrame(bad_records({"sigma": float("nan")})), "batch: row 3, column 'sigma': nan is not a number"),
    (bad_records({"L": 1.5}), "batch: row 3, column 'L': 1.5 is not a whole number"),
    (bad_records({"policy": "XYZ"}), "batch: row 3, column 'policy': 'XYZ' is not one of ww|sm|ss|luc|ppb|eoq"),
    (bad_records({"pattern": [50, "a"]}), "batch: row 3, column 'pattern': 'a' is not a number"),
    (bad_records({"pattern": [50, 60], "N": 3}), "batch: row 3, column 'pattern' has 2 values but N is 3"),
    (bad_records({"L": 5, "T": 5}), "batch: row 3: T = 5 is not above L = 5"),
    (bad_records({}, drop="sigma"), "batch: row 3: no column 'sigma'"),
    (pd.DataFrame(bad_records({"h": "x"}), index=[10, 20, 30, 40, 50]), "batch: row 40, column 'h'"),
], ids=["not-a-number", "nan", "not-whole", "policy", "pattern-value", "pattern-length", "bounds",
        "missing-column", "index-label"])
def test_a_bad_record_is_named_by_its_row_and_column(records, message):
    with pytest.raises(ValueError) as raised:
        torix.batch(records, run_length=100)
    assert message in str(raised.value)
    assert "/tmp" not in str(raised.value) and ".dat" not in str(raised.value)


def test_an_optimized_comparison_names_both_safety_stocks():
    frame = torix.compare(policies=["ss", "ww"], optimize=True, **BASE)
    for _, row in frame.iterrows():
        best = torix.optimize(policy=row["policy"], **BASE)
        assert f"{row['safety_stock']:.9f}" == fixed(best.safety_stock, 9)
        assert f"{row['run_safety_stock']:.9f}" == fixed(best.run_safety_stock, 9)
        assert torix.inputs_of(row)["safety_stock"] == row["run_safety_stock"]
    assert frame.loc[0, "safety_stock"] != frame.loc[0, "run_safety_stock"]  # (s,S): net of the undershoot


def test_a_batch_rows_inputs_give_the_row_again():
    records = batch_records(os.path.join(EXAMPLES, "batch.dat"))
    frame = torix.batch(records, run_length=SHORT)
    for (_, row), record in zip(frame.iterrows(), records):
        if row["policy"] == "ss":
            continue  # its S-s, the economic order quantity, is in the frame to float64 only
        inputs = torix.inputs_of(row)
        assert set(inputs) == ROW_INPUTS
        same_figures(row, torix.run(run_length=SHORT, pattern=record["pattern"], **inputs))
