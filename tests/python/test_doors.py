"""The same question through every door gives the same figures, bit for bit: torix-cli's --json,
the Python module and a scenario file written by torix-cli and run again; and Optimize's run is
reproduced by Run at the safety stock the run was made with."""
import json
import os
import subprocess

import numpy as np
import pytest

import torix

CLI = os.environ["TORIX_CLI"]
SHORT = 2000

OPTIONS = {"A": "--A", "h": "--h", "p": "--p", "N": "--N", "sigma": "--sigma", "mu": "--mu",
           "amplitude": "--amplitude", "L": "--L", "T": "--T", "spread": "--S-s",
           "safety_stock": "--safety-stock", "run_length": "--run-length", "policy": "--policy",
           "rng": "--rng", "demand": "--demand", "unmet": "--unmet"}

# Policies, patterns longer than one period (N following the pattern), decimal inputs, lost
# sales, the exact demand models.
SCENARIOS = {
    "ww-defaults": {},
    "sm-decimal-stock": {"policy": "sm", "safety_stock": 134.67},
    "ww-decimal-stock": {"policy": "ww", "safety_stock": 134.67, "sigma": 30.1},
    "ss-cyclic": {"policy": "ss", "pattern": [60, 100, 140, 100], "sigma": 30},
    "ss-decimal-spread": {"policy": "ss", "spread": 87.81, "safety_stock": 99.99},
    "luc-long-lead": {"policy": "luc", "L": 6, "T": 12, "A": 250.5},
    "ppb-pattern": {"policy": "ppb", "pattern": [50.25, 150.75], "h": 0.7},
    "eoq-rule": {"policy": "eoq", "pattern": [80, 120, 150, 90], "safety_stock": 30},
    "ww-generated-N4": {"policy": "ww", "N": 4, "mu": 120.5, "amplitude": 33.3},
    "sm-generated-N12": {"policy": "sm", "N": 12, "T": 12, "L": 2},
    "ww-lost": {"policy": "ww", "unmet": "lost", "safety_stock": 50},
    "ss-lost": {"policy": "ss", "unmet": "lost", "safety_stock": 20.5},
    "ww-gamma": {"demand": "gamma", "rng": "mrg32k3a", "sigma": 80},
    "ss-gamma-cyclic": {"policy": "ss", "demand": "gamma", "rng": "mrg32k3a", "pattern": [70, 130]},
    "sm-normal": {"policy": "sm", "demand": "normal", "rng": "mrg32k3a", "sigma": 20},
    "luc-mrg": {"policy": "luc", "rng": "mrg32k3a", "p": 9.5},
    "ppb-negative-p": {"policy": "ppb", "p": -1},
    "eoq-zero-sigma": {"policy": "eoq", "sigma": 0, "pattern": [100, 0, 200]},
    "ww-zero-demand-value": {"policy": "ww", "pattern": [0, 180.5, 95]},
    "ss-long-horizon": {"policy": "ss", "T": 40, "L": 9, "sigma": 12.75},
}


def options(inputs):
    args = []
    for key, value in inputs.items():
        args += [OPTIONS[key] if key != "pattern" else "--pattern",
                 " ".join(map(repr, value)) if key == "pattern" else
                 (repr(value) if isinstance(value, float) else str(value))]
    return args


def cli_json(*args):
    done = subprocess.run([CLI, *args, "--json", "--quiet"], capture_output=True, text=True, check=True)
    return json.loads(done.stdout)


def same(exact, value):
    """An exact decimal of torix-cli against a Python figure: the very same extended number."""
    if value is None:
        return exact is None
    if np.isnan(value):
        return exact["exact"] == "nan"
    return np.longdouble(exact["exact"]) == value


FIGURES = ["nonstockout_probability", "total_cost", "holding_cost", "penalty_cost", "order_cost",
           "mean_order_quantity", "fill_rate", "reorder_level", "order_up_to_level"]


@pytest.mark.parametrize("name", SCENARIOS)
def test_every_door_gives_the_same_bits(name, tmp_path):
    inputs = {"run_length": SHORT, **SCENARIOS[name]}
    by_cli = cli_json("run", *options(inputs))
    scenario = tmp_path / "s.scenario"
    scenario.write_text(subprocess.run([CLI, "scenario", *options(inputs)], capture_output=True, text=True,
                                       check=True).stdout)
    by_file = cli_json("run", "--scenario", str(scenario))
    by_python = torix.run(**inputs)
    assert by_cli["figures"] == by_file["figures"]
    assert by_cli["inputs"] == by_file["inputs"]
    for figure in FIGURES:
        assert same(by_cli["figures"][figure], getattr(by_python, figure)), figure
    for figure, width in by_python.half_widths.items():
        assert same(by_cli["precision"]["half_widths"][figure], width), figure
    assert by_cli["precision"]["batches"] == by_python.batches


@pytest.mark.parametrize("policy", ["ww", "sm", "ss", "luc", "ppb", "eoq"])
def test_optimize_is_reproduced_by_run_at_its_runs_safety_stock(policy):
    inputs = {"policy": policy, "run_length": SHORT, "pattern": [60, 100, 140, 100], "sigma": 30}
    best = cli_json("optimize", *options(inputs))
    again = cli_json("run", *options(inputs), "--safety-stock", best["run_safety_stock"]["exact"])
    assert again["figures"] == best["figures"]
    # Python: the run's own safety stock is the last evaluation's.
    found = torix.optimize(**inputs)
    rerun = torix.run(**inputs, safety_stock=found.evaluations[-1]["safety_stock"])
    assert rerun.total_cost == found.result.total_cost
    assert np.longdouble(best["run_safety_stock"]["exact"]) == found.evaluations[-1]["safety_stock"]
    assert np.longdouble(best["safety_stock"]["exact"]) == found.safety_stock
