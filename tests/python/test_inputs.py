"""Inputs as the Python door reads them: the same numbers as torix-cli's options, bit for bit, and
every hostile value a ValueError or TypeError naming its keyword, never pybind11's internals, an
unnamed arithmetic fault or a NaN result."""
import os
import subprocess
import warnings
from decimal import Decimal
from fractions import Fraction

import numpy as np
import pytest

import torix
from test_torix import fixed

CLI = os.environ["TORIX_CLI"]
SHORT = 1000
NAN, INF = float("nan"), float("inf")


def cli_lines(*args):
    done = subprocess.run([CLI, *args, "--quiet"], capture_output=True, text=True)
    return done.returncode, done.stdout, done.stderr


# (call, the keyword the message must name, a further part of the message)
HOSTILE = [
    (lambda: torix.run(A=NAN), "A: nan", "not a number"),
    (lambda: torix.run(h=INF), "h: inf", "not a number"),
    (lambda: torix.run(p=NAN), "p: nan", "not a number"),
    (lambda: torix.run(p=-INF), "p: -inf", "not a number"),
    (lambda: torix.run(sigma=INF), "sigma: inf", "not a number"),
    (lambda: torix.run(mu=NAN, N=4), "mu: nan", "not a number"),
    (lambda: torix.run(amplitude=NAN), "amplitude: nan", "not a number"),
    (lambda: torix.run(safety_stock=NAN), "safety_stock: nan", "not a number"),
    (lambda: torix.run(spread=-INF, policy="ss"), "spread: -inf", "not a number"),
    (lambda: torix.run(safety_stock=np.longdouble("nan")), "safety_stock: nan", "not a number"),
    (lambda: torix.run(A=np.float32("inf")), "A: inf", "not a number"),
    (lambda: torix.run(pattern=[60, NAN, 100]), "pattern: nan", "not a number"),
    (lambda: torix.run(pattern=[[1, 2], [3, 4]]), "pattern: [1, 2]", "not a number"),
    (lambda: torix.run(pattern="60 100"), "pattern: '60 100'", "not a sequence"),
    (lambda: torix.run(A=10 ** 5000), "A: an integer of 16610 bits", "beyond"),
    (lambda: torix.run(N=-10 ** 5000), "N: an integer of 16610 bits", "beyond"),
    (lambda: torix.run(N=10 ** 30), "N: " + str(10 ** 30), "out of range 1..100"),
    (lambda: torix.run(T=2 ** 63), "T: 9223372036854775808", "out of range"),
    (lambda: torix.run(L=-2 ** 63), "L: -9223372036854775808", "out of range"),
    (lambda: torix.run(run_length=10 ** 100), "run_length: 1" + "0" * 100, "out of range"),
    (lambda: torix.run(L=True), "L: True", "not a whole number"),
    (lambda: torix.run(T=12.0), "T: 12.0", "not a whole number"),
    (lambda: torix.run(policy=3), "policy: 3", "not a policy name"),
    (lambda: torix.run(policy=None), "policy: None", "not a policy name"),
    (lambda: torix.run(policy="xyz"), "policy: 'xyz'", "not one of"),
    (lambda: torix.run(A=-100), "A = -100", "economic order quantity"),
    (lambda: torix.run(h=-1), "h = -1", "economic order quantity"),
    (lambda: torix.run(pattern=[-5, -10]), "D = -7.50", "economic order quantity"),
    (lambda: torix.run(pattern=[60, 100, 140, 100], N=3), "pattern has 4 values but N is 3", ""),
    (lambda: torix.run(pattern=[60, 100], N=10 ** 20), "N: " + str(10 ** 20), "out of range"),
    (lambda: torix.optimize(A=-1, policy="ss"), "A = -1", "economic order quantity"),
    (lambda: torix.eoq(A=NAN), "A: nan", "not a number"),
    (lambda: torix.eoq(A=INF), "A: inf", "not a number"),
    (lambda: torix.eoq(h=INF), "h: inf", "not a number"),
    (lambda: torix.eoq(A=-5), "A = -5", "economic order quantity"),
    (lambda: torix.eoq(pattern=[0, 0]), "mean demand is 0", ""),
    (lambda: torix.instance([10, NAN, 30]), "requirements: nan", "not a number"),
    (lambda: torix.instance([10, 20, 30], A=-5), "A = -5", "economic order quantity"),
    (lambda: torix.instance([10, 20, 30], rule=2), "rule: 2", "not a policy name"),
    (lambda: torix.compare(policies="ww", run_length=SHORT), "policies: 'ww'", "not a sequence"),
    (lambda: torix.compare(policies=["ww", 3], run_length=SHORT), "policies: 3", "not a policy name"),
    (lambda: torix.compare(optimize="yes", run_length=SHORT), "optimize: 'yes'", "not a bool"),
    (lambda: torix.sweep("sigma=1"), "vary: 'sigma=1'", "not a mapping"),
    (lambda: torix.sweep({"sigma": [10, NAN]}), "sigma: nan", "not a number"),
    (lambda: torix.sweep({"sigma": [10]}, policies=[None]), "policies: None", "not a policy name"),
    (lambda: torix.sweep({"sigma": [10]}, jobs=2 ** 70), "jobs: " + str(2 ** 70), "within 32 bits"),
    (lambda: torix.run(replications=2 ** 40), "replications: " + str(2 ** 40), "within 32 bits"),
    (lambda: torix.run(precision=NAN), "precision: nan", ""),
    (lambda: torix.run_batch_file("in.dat", "out.xla", run_length=2 ** 64), "run_length: " + str(2 ** 64), ""),
]


@pytest.mark.parametrize("call, named, why", HOSTILE, ids=[h[1][:40] for h in HOSTILE])
def test_hostile_inputs_are_errors_naming_the_input(call, named, why):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        with pytest.raises((ValueError, TypeError)) as raised:
            call()
    message = str(raised.value)
    assert named in message and why in message
    assert "Unable to cast" not in message and "incompatible function arguments" not in message


@pytest.mark.parametrize("value", [134.67, 0.1, 1e-05, 2.5e+300 / 1e300, 200])
def test_a_python_number_is_read_as_its_decimal_text(value):
    """A float is read as torix-cli reads the same decimals: not widened from binary64."""
    exact = np.longdouble(repr(value))
    by_float = torix.run(policy="ww", safety_stock=value, run_length=SHORT)
    by_text = torix.run(policy="ww", safety_stock=exact, run_length=SHORT)
    assert by_float.total_cost == by_text.total_cost
    assert by_float.holding_cost == by_text.holding_cost


def test_safety_stock_134_67_gives_torix_clis_figures():
    status, out, _ = cli_lines("run", "--policy", "ww", "--safety-stock", "134.67", "--run-length", str(SHORT))
    assert status == 0
    shown = dict(line.split("\t", 1) for line in out.splitlines())
    result = torix.run(policy="ww", safety_stock=134.67, run_length=SHORT)
    for caption, figure in [("Total Cost", "total_cost"), ("Holding Cost", "holding_cost"),
                            ("Penalty Cost", "penalty_cost")]:
        assert shown[caption] == fixed(getattr(result, figure), 3)


@pytest.mark.parametrize("other", [Decimal("134.67"), Fraction(13467, 100), np.float64(134.67)])
def test_other_number_types_go_through_a_float(other):
    assert torix.run(safety_stock=other, run_length=SHORT).total_cost == \
        torix.run(safety_stock=134.67, run_length=SHORT).total_cost


def test_n_follows_the_pattern_as_in_torix_cli():
    """A pattern without N sets N; torix-cli does the same for --pattern alone."""
    pattern = [60, 100, 140, 100]
    python = torix.run(policy="ww", pattern=pattern, run_length=SHORT)
    assert python.total_cost == torix.run(policy="ww", pattern=pattern, N=4, run_length=SHORT).total_cost
    status, alone, _ = cli_lines("run", "--policy", "ww", "--pattern", "60 100 140 100", "--run-length", str(SHORT))
    _, with_n, _ = cli_lines("run", "--policy", "ww", "--pattern", "60 100 140 100", "--N", "4",
                             "--run-length", str(SHORT))
    assert status == 0 and alone == with_n
    shown = dict(line.split("\t", 1) for line in alone.splitlines())
    assert shown["Total Cost"] == fixed(python.total_cost, 3)
