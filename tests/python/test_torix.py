"""The Python package as a notebook uses it: figures against torix-cli's, files byte for
byte, errors, Ctrl-C, threads and progress."""
import ast
import os
import signal
import subprocess
import threading
import warnings
from decimal import Decimal, ROUND_HALF_UP
from fractions import Fraction

import numpy as np
import pytest

import torix

CLI = os.environ["TORIX_CLI"]
EXAMPLES = os.path.join(os.path.dirname(__file__), "..", "..", "examples")
SHORT = 3000


def fixed(x, decimals):
    """x with `decimals` digits, a tie away from zero: the rule of the window's fields,
    applied to the exact binary value."""
    mantissa, exponent = np.frexp(np.longdouble(x))
    exact = Fraction(int(np.ldexp(mantissa, 64))) * Fraction(2) ** (int(exponent) - 64)
    value = Decimal(exact.numerator) / Decimal(exact.denominator)
    return str(value.quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP))


def cli(*args):
    out = subprocess.run([CLI, *args, "--quiet"], capture_output=True, text=True, check=True).stdout
    return dict(line.split("\t", 1) for line in out.splitlines())


def cli_options(inputs):
    options = []
    for key, value in inputs.items():
        if key == "pattern":
            options += ["--N", str(len(value)), "--pattern", " ".join(map(str, value))]
        elif key in ("policy", "rng", "demand"):
            options += ["--" + key, value]
        else:
            options += [next(p for p in CLI_OPTIONS if p[0] == key)[1], str(value)]
    return options


CLI_OPTIONS = [("A", "--A"), ("h", "--h"), ("p", "--p"), ("sigma", "--sigma"), ("L", "--L"), ("T", "--T"),
               ("safety_stock", "--safety-stock"), ("spread", "--S-s"), ("run_length", "--run-length")]

SCENARIOS = {
    "default-ww": {"run_length": SHORT},
    "ss-cyclic": {"policy": "ss", "pattern": [60, 140, 100, 80], "L": 1, "run_length": SHORT},
    "sm-no-noise": {"policy": "sm", "sigma": 0, "run_length": SHORT},
    "luc-long-lead": {"policy": "luc", "L": 6, "T": 12, "A": 250, "run_length": SHORT},
    "eoq-rule": {"policy": "eoq", "pattern": [50, 150], "safety_stock": 30, "run_length": SHORT},
    "ss-mrg32k3a": {"policy": "ss", "rng": "mrg32k3a", "run_length": SHORT},
    "ww-gamma": {"demand": "gamma", "sigma": 100, "run_length": SHORT},
    "ss-normal-mrg32k3a": {"policy": "ss", "demand": "normal", "rng": "mrg32k3a", "run_length": SHORT},
}


def expect_long_run_as_cli(result, texts):
    assert texts["P{X>=0}"] == fixed(result.nonstockout_probability, 3)
    assert texts["Total Cost"] == fixed(result.total_cost, 3)
    assert texts["Holding Cost"] == fixed(result.holding_cost, 3)
    assert texts["Penalty Cost"] == fixed(result.penalty_cost, 3)
    assert texts["Order cost"] == fixed(result.order_cost, 3)
    moq = result.mean_order_quantity
    assert texts["MOQ"] == ("N/A" if np.isnan(moq) else fixed(moq, 3))
    assert texts["s"].strip() == ("N/A" if result.reorder_level is None else fixed(result.reorder_level, 2))


@pytest.mark.parametrize("name", SCENARIOS)
def test_run_gives_the_figures_of_torix_cli(name):
    inputs = SCENARIOS[name]
    expect_long_run_as_cli(torix.run(**inputs), cli("run", *cli_options(inputs)))


@pytest.mark.parametrize("name", ["default-ww", "ss-cyclic", "ss-mrg32k3a", "ww-gamma"])
def test_optimize_gives_the_figures_of_torix_cli(name):
    inputs = SCENARIOS[name]
    optimized = torix.optimize(**inputs)
    texts = cli("optimize", *cli_options(inputs))
    expect_long_run_as_cli(optimized.result, texts)
    assert texts["Safety stock"].strip() == fixed(optimized.safety_stock, 2)
    assert len(optimized.evaluations) == 2


@pytest.mark.parametrize("name", ["default-ww", "ss-cyclic"])
def test_a_fill_rate_target_gives_the_figures_of_torix_cli(name, tmp_path):
    inputs = SCENARIOS[name]
    found = torix.optimize(service=("fill-rate", 0.97), **inputs)
    table = tmp_path / "e.tsv"
    texts = cli("optimize", *cli_options(inputs), "--service", "fill-rate", "0.97", "--extended",
                "--evaluations", str(table))
    expect_long_run_as_cli(found.result, texts)
    assert texts["Safety stock"].strip() == fixed(found.safety_stock, 2)
    assert texts["Fill rate"] == fixed(found.result.fill_rate, 3)
    rows = [line.split("\t") for line in table.read_text().splitlines()[1:]]
    assert [(fixed(e["safety_stock"], 4), fixed(e["fill_rate"], 6)) for e in found.evaluations] == \
        [(row[0], row[3]) for row in rows]
    assert found.evaluations[-1]["fill_rate"] >= 0.97
    assert all("fill_rate" not in e for e in torix.optimize(**inputs).evaluations)


@pytest.mark.parametrize("service, error, message", [
    (("fill-rate", 0), ValueError, "the fill-rate target must lie above 0 and at most 1"),
    (("fill-rate", 1.01), ValueError, "the fill-rate target must lie above 0 and at most 1"),
    (("cost", 0.9), ValueError, "not \"cost\""),
    ("fill-rate", TypeError, "expected (\"fill-rate\", TARGET)"),
])
def test_fill_rate_target_errors(service, error, message):
    with pytest.raises(error) as raised:
        torix.optimize(service=service, run_length=100)
    assert message in str(raised.value)


def test_eoq_and_instance_give_the_figures_of_torix_cli():
    spreads = torix.eoq(A=80, h=2, pattern=[90, 110])
    texts = cli("eoq", "--A", "80", "--h", "2", "--N", "2", "--pattern", "90 110")
    assert texts["S-s"].strip() == fixed(spreads["spread"], 2)
    assert texts["ST-st"].strip() == fixed(spreads["time_spread"], 2)

    plan = torix.instance([30, 0, 45, 10], A=60, h=1, rule="sm")
    texts = cli("instance", "--T", "4", "--requirements", "30 0 45 10", "--A", "60", "--h", "1", "--policy", "sm")
    assert texts["Order qty"].split("\t") == [f"{x:8.2f}" for x in plan["order"]]
    assert texts["Total Cost"].strip() == fixed(plan.attrs["total_cost"], 2)
    assert texts["EOQ Cost"].strip() == fixed(plan.attrs["eoq_cost"], 2)


def batch_records(path):
    """The records of a batch input file, as torix.batch takes them."""
    with open(path) as f:
        tokens = f.read().split()
    records = []
    while tokens:
        tag, *values = tokens[:9]
        n = int(values[7])
        records.append({"policy": tag, "safety_stock": float(values[0]), "A": float(values[1]),
                        "h": float(values[2]), "p": float(values[3]), "L": int(values[4]), "T": int(values[5]),
                        "sigma": float(values[6]), "pattern": [float(v) for v in tokens[9:9 + n]]})
        tokens = tokens[9 + n:]
    return records


def test_file_commands_write_the_files_of_torix_cli(tmp_path):
    source = os.path.join(EXAMPLES, "batch.dat")
    ours, theirs = tmp_path / "ours.xla", tmp_path / "theirs.xla"
    assert torix.run_batch_file(source, ours, run_length=1000, jobs=2) == 7
    subprocess.run([CLI, "batch", "--input", source, "--output", str(theirs), "--run-length", "1000", "--quiet"],
                   check=True)
    assert ours.read_bytes() == theirs.read_bytes()

    frame = torix.read_result(theirs)
    assert list(frame["Policy"]) == ["W_W", "s_S", "EOQ", "S_M", "LUC", "PPB", "W_W"]
    assert frame["pattern"][0] == [50, 100, 150, 100]
    assert len(frame["pattern"][6]) == 12

    # read_batch gives the records as the rules read them, policies by name, and back to batch.
    records = torix.read_batch(source)
    expected = batch_records(source)
    assert list(records["policy"]) == ["ww", "ss", "eoq", "sm", "luc", "ppb", "ww"]
    for row, want in zip(records.to_dict("records"), expected):
        assert {k: v for k, v in row.items() if k not in ("policy", "pattern")} == \
            {k: v for k, v in want.items() if k not in ("policy", "pattern")}
        assert list(row["pattern"]) == want["pattern"]
    assert torix.batch(records, run_length=1000).equals(torix.batch(batch_records(source), run_length=1000))


def test_file_commands_draw_from_the_source_asked(tmp_path):
    source = os.path.join(EXAMPLES, "batch.dat")
    ours, theirs, plain = tmp_path / "ours.xla", tmp_path / "theirs.xla", tmp_path / "plain.xla"
    torix.run_batch_file(source, ours, run_length=2000, rng="mrg32k3a", demand="gamma")
    subprocess.run([CLI, "batch", "--input", source, "--output", str(theirs), "--run-length", "2000",
                    "--rng", "mrg32k3a", "--demand", "gamma", "--quiet"], check=True)
    assert ours.read_bytes() == theirs.read_bytes()
    # The defaults named are the defaults.
    torix.run_batch_file(source, plain, run_length=2000)
    subprocess.run([CLI, "batch", "--input", source, "--output", str(theirs), "--run-length", "2000",
                    "--rng", "stream", "--demand", "chain", "--quiet"], check=True)
    assert plain.read_bytes() == theirs.read_bytes() != ours.read_bytes()

    # Each Wagner-Whitin line is torix.run of its record on that source.
    frame = torix.read_result(ours)
    for record, row in zip(batch_records(source), frame.to_dict("records")):
        if record["policy"] != "W_W":
            continue
        inputs = {k: v for k, v in record.items() if k != "policy"}
        r = torix.run(policy="ww", run_length=2000, rng="mrg32k3a", demand="gamma", **inputs)
        assert f"{row['Total Cost']:.2f}" == fixed(r.total_cost, 2)
        assert f"{row['Non-stockout probability']:.3f}" == fixed(r.nonstockout_probability, 3)

    # Parts drawn from different sources are not parts of one run.
    parts = [tmp_path / "p1", tmp_path / "p2"]
    subprocess.run([CLI, "batch", "--input", source, "--output", str(parts[0]), "--part", "1/2", "--run-length",
                    "500", "--rng", "mrg32k3a", "--quiet"], check=True)
    subprocess.run([CLI, "batch", "--input", source, "--output", str(parts[1]), "--part", "2/2", "--run-length",
                    "500", "--quiet"], check=True)
    merged = subprocess.run([CLI, "merge", "--output", str(tmp_path / "m.xla"), *map(str, parts)],
                            capture_output=True, text=True)
    assert merged.returncode == 1 and "not parts of one" in merged.stderr
    with pytest.raises(ValueError, match="rng: 'lcg' is not one of stream|mrg32k3a"):
        torix.run_batch_file(source, ours, rng="lcg")


FILE_COMMANDS = [(torix.run_batch_file, "batch", "batch.dat"),
                 (torix.run_from_input_file, "run-from-input", "run-from-input.dat"),
                 (torix.opt_partial_file, "opt-partial", "opt-partial.dat")]
FRACTILE_REFUSAL = ("The fractile safety stock is that of backorders: lost sales (unmet = lost) can be run, "
                    "not optimized")


def cli_file(command, source, target, *options):
    subprocess.run([CLI, command, "--input", source, "--output", str(target), "--run-length", "1000", *options,
                    "--quiet"], check=True)


@pytest.mark.parametrize("function, command, example", FILE_COMMANDS, ids=[c for _, c, _ in FILE_COMMANDS])
def test_file_commands_take_unmet_as_torix_cli(function, command, example, tmp_path):
    source = os.path.join(EXAMPLES, example)
    ours, theirs, plain = tmp_path / "ours.xla", tmp_path / "theirs.xla", tmp_path / "plain.xla"
    # unmet="backorder" is the default, byte for byte.
    function(source, ours, run_length=1000, unmet="backorder")
    cli_file(command, source, plain)
    assert ours.read_bytes() == plain.read_bytes()
    if command == "batch":
        function(source, ours, run_length=1000, jobs=2, unmet="lost", rng="mrg32k3a")
        cli_file(command, source, theirs, "--unmet", "lost", "--rng", "mrg32k3a")
        assert ours.read_bytes() == theirs.read_bytes() != plain.read_bytes()
        frame = torix.batch(batch_records(source), run_length=1000, unmet="lost", rng="mrg32k3a")
        written = torix.read_result(theirs)
        assert [fixed(x, 2) for x in frame["total_cost"]] == [f"{x:.2f}" for x in written["Total Cost"]]
        return
    # The fractile rule refuses lost sales before the result file is touched.
    ours.write_text("earlier result")
    with pytest.raises(ValueError) as refused:
        function(source, ours, run_length=1000, unmet="lost")
    assert str(refused.value) == FRACTILE_REFUSAL
    assert ours.read_text() == "earlier result"
    with pytest.raises(ValueError, match="not optimized"):
        function(source, tmp_path / "new.xla", unmet="lost")
    assert not (tmp_path / "new.xla").exists()


@pytest.mark.parametrize("keywords, error, message", [
    ({"unmet": "lose"}, ValueError, "unmet: 'lose' is not one of backorder|lost"),
    ({"unmet": 1}, ValueError, "unmet: 1 is not a string"),
    ({"unmett": "lost"}, TypeError, "unexpected keyword argument 'unmett'"),
    ({"sigma": 10}, TypeError, "unexpected keyword argument 'sigma'"),
])
def test_file_command_keyword_errors(keywords, error, message, tmp_path):
    with pytest.raises(error, match=message):
        torix.run_batch_file(os.path.join(EXAMPLES, "batch.dat"), tmp_path / "r.xla", **keywords)
    assert not (tmp_path / "r.xla").exists()


def cli_notes(*args):
    """What torix-cli writes on standard error, one note a line."""
    return subprocess.run([CLI, *args, "--quiet"], capture_output=True, text=True, check=True).stderr.splitlines()


def demand_warnings(call):
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        result = call()
    assert all(w.category is torix.DemandWarning and w.filename == __file__ for w in caught)
    return result, [str(w.message) for w in caught]


VOLATILE = {"sigma": 150, "run_length": 1000}


@pytest.mark.parametrize("call, args", [
    (lambda: torix.run(**VOLATILE), ["run", *cli_options(VOLATILE)]),
    (lambda: torix.run(replications=2, **VOLATILE), ["run", *cli_options(VOLATILE), "--replications", "2"]),
    (lambda: torix.optimize(policy="ss", **VOLATILE), ["optimize", "--policy", "ss", *cli_options(VOLATILE)]),
    (lambda: torix.compare(policies=["ww", "sm"], **VOLATILE), ["compare", "--policies", "ww,sm",
                                                               *cli_options(VOLATILE)]),
    (lambda: torix.sweep({"sigma": [50, 150, 200]}, policies=["ww", "ss"], run_length=500),
     ["sweep", "--vary", "sigma=50,150,200", "--policies", "ww,ss", "--run-length", "500"]),
    (lambda: torix.sweep({"mu": [200, 100]}, **VOLATILE), ["sweep", "--vary", "mu=200,100", *cli_options(VOLATILE)]),
], ids=["run", "replications", "optimize", "compare", "sweep", "sweep-second-point"])
def test_demand_notes_are_warnings_with_the_text_of_torix_cli(call, args):
    _, texts = demand_warnings(call)
    notes = cli_notes(*args)
    assert len(notes) == 1 and notes[0].startswith("Note: sigma / mean reaches")
    assert texts == notes


def test_demand_warnings_leave_the_results_and_can_be_filtered(tmp_path):
    assert issubclass(torix.DemandWarning, UserWarning)
    noted, texts = demand_warnings(lambda: torix.run(**VOLATILE))
    expect_long_run_as_cli(noted, cli("run", *cli_options(VOLATILE)))
    # The other long-run commands note the same scenario alike.
    for call in (lambda: torix.transient(**VOLATILE), lambda: torix.search_spread(**VOLATILE),
                 lambda: torix.cost_curve(**VOLATILE)):
        assert demand_warnings(call)[1] == texts
    # None at the defaults, nor where the demand is drawn as asked.
    with warnings.catch_warnings():
        warnings.simplefilter("error", torix.DemandWarning)
        torix.run(run_length=1000)
        torix.run(demand="gamma", **VOLATILE)
        torix.sweep({"sigma": [10, 50]}, run_length=500)
        torix.run_batch_file(os.path.join(EXAMPLES, "batch.dat"), tmp_path / "r.xla", run_length=200)
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        warnings.simplefilter("ignore", torix.DemandWarning)
        quiet = torix.run(**VOLATILE)
    assert caught == []
    assert quiet.to_dict() == noted.to_dict()


@pytest.mark.parametrize("text, error, message", [
    ("XYZ 0 100 1 19 3 10 50 1 50\n", OSError, "Unknown policy tag"),
    ("W_W 0 x 1 19 3 10 50 1 50\n", OSError, "Invalid numeric input"),
    ("W_W 0 100 1 19 3 10 50 0\n", ValueError, "N = 0 is out of range"),
], ids=["tag", "number", "N"])
def test_read_batch_refuses_what_batch_refuses(tmp_path, text, error, message):
    source = tmp_path / "bad.dat"
    source.write_text("W_W 0 100 1 19 3 10 50 1 50\n" + text)
    with pytest.raises(error, match=message) as raised:
        torix.read_batch(str(source))
    assert "record 2" in str(raised.value)


@pytest.mark.parametrize("call, error, message", [
    (lambda: torix.run(N=0), ValueError, "N = 0 is out of range: N must lie between 1 and 100"),
    (lambda: torix.run(L=10), ValueError, "T = 10 is not above L = 10: the horizon T must exceed the lead time L"),
    (lambda: torix.run(run_length=0), ValueError, "Run length = 0 is out of range: the run length must be at least 1"),
    (lambda: torix.run(sigma="x"), ValueError, "sigma: 'x' is not a number"),
    (lambda: torix.run(L=1.5), ValueError, "L: 1.5 is not a whole number"),
    (lambda: torix.run(pattern=[1, "a"]), ValueError, "pattern: 'a' is not a number"),
    (lambda: torix.run(policy="xyz"), ValueError, "policy: 'xyz' is not one of ww|sm|ss|luc|ppb|eoq"),
    (lambda: torix.run(lead_time=3), TypeError, "unexpected keyword argument 'lead_time'"),
    (lambda: torix.run(rng="lcg"), ValueError, "rng: 'lcg' is not one of stream|mrg32k3a"),
    (lambda: torix.run(demand=2), ValueError, "demand: 2 is not a string"),
    (lambda: torix.eoq(h=0), ZeroDivisionError, "Division by zero"),
    (lambda: torix.run_batch_file("/nonexistent/in.dat", "/tmp/out.xla"), OSError, "/nonexistent/in.dat"),
], ids=["N", "T-above-L", "run-length", "not-a-number", "not-whole", "pattern", "policy", "keyword", "rng", "demand",
        "division-by-zero", "missing-file"])
def test_errors_are_python_exceptions_with_the_messages(call, error, message):
    with pytest.raises(error) as raised:
        call()
    assert message in str(raised.value)


def test_ctrl_c_stops_a_running_command():
    timer = threading.Timer(0.3, lambda: os.kill(os.getpid(), signal.SIGINT))
    timer.start()
    with pytest.raises(KeyboardInterrupt):
        torix.run(run_length=2_000_000_000)
    timer.join()
    assert torix.run(run_length=SHORT).total_cost > 0  # the module works on afterwards


def test_threads_at_once_give_the_figures_of_one_after_another():
    policies = torix.policies()
    alone = [torix.run(policy=p, run_length=SHORT) for p in policies]
    together = [None] * len(policies)

    def work(i):
        together[i] = torix.run(policy=policies[i], run_length=SHORT)

    threads = [threading.Thread(target=work, args=(i,)) for i in range(len(policies))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert [r.to_dict() for r in together] == [r.to_dict() for r in alone]


def test_progress_sees_the_periods_of_the_run():
    seen = []
    torix.run(run_length=3_000_000, progress=lambda done, total: seen.append((done, total)))
    assert seen and seen[-1] == (3_000_000, 3_000_000)
    assert all(total == 3_000_000 and 0 <= done <= total for done, total in seen)


def test_a_sweep_gives_the_runs_of_its_points_in_design_order():
    frame = torix.sweep({"sigma": [30, 50], "L": [1, 3]}, policies=["ss", "ww"], run_length=SHORT, jobs=2)
    assert list(frame[["sigma", "L", "policy"]].itertuples(index=False, name=None)) == [
        (sigma, lead, policy) for sigma in (30, 50) for lead in (1, 3) for policy in ("ss", "ww")]
    for row in frame.itertuples():
        alone = torix.run(policy=row.policy, sigma=row.sigma, L=int(row.L), run_length=SHORT)
        assert row.total_cost == float(alone.total_cost)
        assert row.nonstockout_probability == float(alone.nonstockout_probability)
        assert row.total_cost_half_width == float(alone.half_widths["total_cost"])
    assert frame.equals(torix.sweep({"sigma": [30, 50], "L": [1, 3]}, policies=["ss", "ww"], run_length=SHORT,
                                    jobs=1))


def test_an_optimized_sweep_reports_the_safety_stocks_of_optimize():
    frame = torix.sweep({"p": [9, 19]}, policies=["sm"], optimize=True, run_length=SHORT)
    for row in frame.itertuples():
        assert row.safety_stock == float(torix.optimize(policy="sm", p=row.p, run_length=SHORT).safety_stock)


def test_the_cost_curve_passes_through_optimizes_run():
    curve = torix.cost_curve(policy="ss", run_length=SHORT)
    best = torix.optimize(policy="ss", run_length=SHORT)
    assert len(curve) == 21
    fractile = curve.iloc[curve.attrs["fractile"]]
    assert fractile["run_safety_stock"] == float(best.evaluations[1]["safety_stock"])
    assert fractile["safety_stock"] == float(best.safety_stock)  # (s,S): as Optimize reports it
    assert fractile["total_cost"] == float(best.evaluations[1]["total_cost"])
    assert curve.attrs["lowest"] == int(curve["total_cost"].idxmin())


@pytest.mark.parametrize("call, error, message", [
    (lambda: torix.sweep({"sigma": [10]}, policy="ww"), TypeError, "policies=[...]"),
    (lambda: torix.sweep({"lead": [1]}), ValueError, "vary: 'lead' is not an input"),
    (lambda: torix.sweep({"L": [1, 10]}, run_length=SHORT), ValueError, "L = 10: T = 10 is not above L = 10"),
    (lambda: torix.sweep({"mu": [50]}, pattern=[1, 2]), ValueError, "cannot be swept: the pattern is typed"),
    (lambda: torix.sweep({"h": [1]}, jobs=0), ValueError, "jobs"),
], ids=["policy", "unknown-input", "point-out-of-bounds", "typed-pattern", "jobs"])
def test_sweep_errors(call, error, message):
    with pytest.raises(error) as raised:
        call()
    assert message in str(raised.value)


def test_results_print_and_convert():
    result = torix.run(policy="ss", run_length=SHORT)
    assert isinstance(result.total_cost, np.longdouble)
    assert "total_cost" in str(result) and "reorder_level" in str(result)
    series = result.to_series()
    assert series["total_cost"] == float(result.total_cost)
    shares = result.distribution()["share"]
    assert abs(shares.sum() - 1) < 1e-12


def test_the_stub_and_the_help_name_every_input():
    stub = (os.path.join(os.path.dirname(torix.__file__), "__init__.pyi"))
    with open(stub) as f:
        text = f.read()
    ast.parse(text)
    for row in torix.parameters():
        assert f"{row['keyword']}: " in text
        assert row["help"] in torix.run.__doc__


def test_results_carry_the_half_widths_of_torix_cli():
    inputs = SCENARIOS["ss-cyclic"]
    result = torix.run(**inputs)
    out = subprocess.run([CLI, "run", *cli_options(inputs), "--intervals", "--quiet"], capture_output=True,
                         text=True, check=True).stdout
    lines = {line.split("\t")[0]: line.split("\t")[1:] for line in out.splitlines() if " \u00b1\t" in line}
    captions = {"nonstockout_probability": "P{X>=0}", "total_cost": "Total Cost", "holding_cost": "Holding Cost",
                "penalty_cost": "Penalty Cost", "order_cost": "Order cost", "mean_order_quantity": "MOQ"}
    for name, caption in captions.items():
        cells = lines[caption + " \u00b1"]
        assert cells[0] == fixed(result.half_widths[name], 4)
        assert cells[1] == f"{result.batches} batches of {result.batch_periods} periods"
    # 3000 periods of a cycle of 4: batches of 4 periods doubled until fewer than 40 fit.
    assert (result.batches, result.batch_periods) == (23, 128)
    d = result.to_dict()
    assert d["total_cost_half_width"] == result.half_widths["total_cost"] and d["batches"] == 23
    assert result.to_series()["total_cost_half_width"] > 0
    assert "\u00b1" in str(result)
    assert torix.optimize(**inputs).result.half_widths["total_cost"] > 0


def test_the_fill_rate_is_that_of_torix_cli_extended():
    inputs = SCENARIOS["ss-cyclic"]
    result = torix.run(**inputs)
    out = subprocess.run([CLI, "run", *cli_options(inputs), "--intervals", "--extended", "--quiet"],
                         capture_output=True, text=True, check=True).stdout
    lines = {line.split("\t")[0]: line.split("\t")[1:] for line in out.splitlines()}
    assert lines["Fill rate"][0].strip() == fixed(result.fill_rate, 3)
    assert lines["Fill rate \u00b1"][0] == fixed(result.half_widths["fill_rate"], 4)
    d = result.to_dict()
    assert d["fill_rate"] == result.fill_rate and d["fill_rate_half_width"] == result.half_widths["fill_rate"]
    # By hand: (s,S) without noise from net stock 50, s 50, S 250: 500 of 600 met.
    by_hand = torix.run(policy="ss", sigma=0, L=0, safety_stock=50, spread=200, run_length=6)
    assert by_hand.fill_rate == np.longdouble(500) / np.longdouble(600)
    frame = torix.sweep({"sigma": [30, 50]}, policies=["ww"], run_length=SHORT)
    assert {"fill_rate", "fill_rate_half_width"} <= set(frame.columns)


def test_lost_sales_are_those_of_torix_cli():
    inputs = {"policy": "ss", "L": 1, "run_length": SHORT}
    lost = torix.run(unmet="lost", **inputs)
    out = subprocess.run([CLI, "run", *cli_options(inputs), "--unmet", "lost", "--quiet"], capture_output=True,
                         text=True, check=True).stdout
    assert out.splitlines()[1] == "Total Cost\t" + fixed(lost.total_cost, 3)
    assert lost.total_cost != torix.run(**inputs).total_cost
    assert torix.run(unmet="backorder", **inputs).to_dict() == torix.run(**inputs).to_dict()
    with pytest.raises(ValueError, match="not optimized"):
        torix.optimize(unmet="lost", run_length=100)
    found = torix.optimize(unmet="lost", service=("fill-rate", 0.9), **inputs)
    texts = cli("optimize", *cli_options(inputs), "--unmet", "lost", "--service", "fill-rate", "0.9")
    assert texts["Safety stock"].strip() == fixed(found.safety_stock, 2)
    expect_long_run_as_cli(found.result, texts)
    with pytest.raises(ValueError, match="unmet"):
        torix.run(unmet="lose", run_length=100)


def test_a_run_too_short_for_two_batches_has_no_half_widths():
    result = torix.run(pattern=[50, 150], run_length=3)
    assert result.batches == 1 and result.half_widths["total_cost"] is None
    assert np.isnan(result.to_series()["total_cost_half_width"])


@pytest.mark.parametrize("name", ["ss-cyclic", "ss-mrg32k3a"])
def test_replications_and_a_precision_target_give_the_figures_of_torix_cli(name):
    inputs = SCENARIOS[name]
    for extra, options in (({"replications": 3}, ["--replications", "3"]),
                           ({"precision": "3%"}, ["--precision", "3%"]),
                           ({"replications": 2, "precision": 0.05}, ["--replications", "2", "--precision", "0.05"])):
        result = torix.run(**inputs, **extra)
        out = subprocess.run([CLI, "run", *cli_options(inputs), *options, "--quiet"], capture_output=True,
                             text=True, check=True).stdout
        texts = dict(line.split("\t", 1) for line in out.splitlines())
        expect_long_run_as_cli(result, texts)
        assert texts["Total Cost \u00b1"].split("\t")[0] == fixed(result.half_widths["total_cost"], 4)
        assert int(texts.get("Run length", str(SHORT))) == result.run_length
        assert (result.target_met is None) == ("precision" not in extra)
    assert result.replications == 2 and "replications of" in str(result)
    assert torix.run(**inputs, replications=1).total_cost == torix.run(**inputs).total_cost


@pytest.mark.parametrize("call, error, message", [
    (lambda: torix.run(replications=0), ValueError, "out of range"),
    (lambda: torix.run(replications=1000), ValueError, "period of 67099546 draws"),
    (lambda: torix.run(precision=0), ValueError, "precision"),
    (lambda: torix.run(precision="1%%"), ValueError, "precision"),
])
def test_replication_errors(call, error, message):
    with pytest.raises(error, match=message):
        call()


@pytest.mark.parametrize("optimize", [False, True], ids=["at-safety-stock", "optimized"])
def test_compare_gives_the_table_of_torix_cli(tmp_path, optimize):
    inputs = {"pattern": [60, 140, 100, 80], "L": 1, "run_length": SHORT}
    frame = torix.compare(policies=["ww", "ss", "eoq"], optimize=optimize, **inputs)
    table = tmp_path / "compare.tsv"
    subprocess.run([CLI, "compare", *cli_options(inputs), "--policies", "ww,ss,eoq", "--table", str(table),
                    *(["--optimize"] if optimize else []), "--quiet"], capture_output=True, check=True)
    with open(table) as f:
        header, *rows = [line.rstrip("\n").split("\t") for line in f]
    assert list(frame.columns) == header
    assert list(frame["policy"]) == ["ww", "ss", "eoq"]
    for (_, row), cells in zip(frame.iterrows(), rows):
        for column, cell in zip(header, cells):
            if cell == "NA":
                assert np.isnan(row[column])
            elif column in ("policy", "verdict"):
                assert row[column] == cell
            else:
                assert row[column] == float(cell)
    best = frame["total_cost"].idxmin()
    assert frame.loc[best, "verdict"] == "best"
    if optimize:
        return
    singles = [float(torix.run(policy=p, **inputs).total_cost) for p in ("ww", "ss", "eoq")]
    assert singles.index(min(singles)) == best
    with pytest.raises(ValueError, match="listed twice"):
        torix.compare(policies=["ww", "ww"], run_length=100)
    with pytest.raises(ValueError, match="policies: 'xx'"):
        torix.compare(policies=["xx"], run_length=100)
    with pytest.raises(TypeError, match="policies"):
        torix.compare(policy="ww", run_length=100)
