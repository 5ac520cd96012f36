"""TORIX: inventory control of one item with cyclic demand forecast with error.

Every figure is the engine's extended (80-bit) value as a numpy.longdouble; series are numpy
arrays; tables are pandas DataFrames (float64). Inputs are named and defaulted as in the
window and torix-cli (see ``parameters()``): A, h, p, N, sigma, mu, amplitude, L, spread, T,
safety_stock, run_length, with ``policy`` (one of ``policies()``) and ``pattern`` (the N
demand values; without it the window's generated pattern of N, mu and amplitude), ``rng``
(the uniforms of the demand draws: 'stream', the default, or 'mrg32k3a') and ``demand`` (the
distribution of a period's demand: 'chain', the default, 'gamma' or 'normal') and ``unmet``
(demand the stock cannot meet: 'backorder', the default, or 'lost').

Where the default demand sources draw other demand than the inputs ask for (the chain beyond
its accurate sigma / mean, a run longer than the stream's period), a command issues a
DemandWarning per note, with the text torix-cli writes on standard error; the figures are
those of the run as made. ``warnings.simplefilter("ignore", torix.DemandWarning)`` silences them.

Safety stocks: ``safety_stock`` is the safety stock as Optimize reports it (what the window
shows); for (s,S) at the cost optimum that is the reorder level net of the lead-time demand and of
the expected undershoot of s, (D^2 + sigma^2) / 2D. ``run_safety_stock`` is the safety stock the
run was made with (s = L D + it), the one ``run(safety_stock=...)`` takes. They differ for (s,S)
found by Optimize, the spread search, the cost curve and optimized sweeps and comparisons;
everywhere else they are equal. A result of optimize() or search_spread() carries ``inputs``,
the keyword arguments with which ``run(**result.inputs)`` gives its run's figures again, bit
for bit (not for (s,S) at S-s = 0, where Run raises s by one mean demand and Optimize's run does
not); ``inputs_of(row)`` gives those of a row of a sweep, batch or compare frame.

Errors: ValueError (an input out of range or not a number, named), ZeroDivisionError,
OverflowError and FloatingPointError (the arithmetic faults), OSError (files). Ctrl-C
stops a running command (KeyboardInterrupt). Commands release the GIL.
"""

from dataclasses import dataclass, field
import os
import warnings

import numpy as np

from . import _torix
from ._torix import parameters, policies

__all__ = ["DemandWarning", "RunResult", "OptimizeResult", "SpreadResult", "run", "transient", "optimize",
           "search_spread", "compare", "eoq", "instance", "run_batch_file", "run_from_input_file", "opt_partial_file", "read_result", "read_batch",
           "batch", "sweep", "cost_curve", "inputs_of", "figures", "parameters", "policies"]


def figures():
    """The figures of a long run as every door names them: code (the attribute and column
    name; its half-width is CODE_half_width), caption (torix-cli's line and the window's field),
    unit, definition, and whether it has a half-width."""
    return _torix.figures()


_FIGURES = tuple(f["code"] for f in _torix.figures())
_MEASURED = tuple(f["code"] for f in _torix.figures() if f["half_width"])
# Columns renamed, former name to name now: still answered for one version (see CHANGELOG.md).
_FORMER_COLUMNS = {"nonstockout_half_width": f"{_FIGURES[0]}_half_width"}


class DemandWarning(UserWarning):
    """A note that a run draws other demand than its inputs ask for, naming what avoids it."""


def _noted(d):
    """The result of a command, its demand notes issued as warnings at the caller's call."""
    for text in d.pop("notes"):
        warnings.warn(text, DemandWarning, stacklevel=3)
    return d


@dataclass(frozen=True)
class RunResult:
    """The per-period figures of a long run of one policy; s and S (reorder_level,
    order_up_to_level) for (s,S) only; the net-stock distribution as bin upper edges
    (levels) and their counts of periods. fill_rate: the share of the demand met from stock
    on hand in its period (NaN without demand). half_widths: the 95 % half-width of each of
    the six figures and of the fill rate by batch means within the run (None with fewer than
    2 batches), from `batches` batches of `batch_periods` periods (whole pattern cycles); with
    replications (run(replications=R), R > 1) the figures are the means of R runs on
    independent random numbers and the half-widths are over them (batches 0). run_length: the
    periods of each run made last (longer than asked when a precision target doubled it);
    target_met: whether that target was met (None without one)."""
    nonstockout_probability: np.longdouble
    total_cost: np.longdouble
    holding_cost: np.longdouble
    penalty_cost: np.longdouble
    order_cost: np.longdouble
    mean_order_quantity: np.longdouble
    reorder_level: object
    order_up_to_level: object
    fill_rate: np.longdouble
    levels: np.ndarray = field(repr=False)
    counts: np.ndarray = field(repr=False)
    half_widths: dict = None
    batches: int = None
    batch_periods: int = None
    replications: int = None
    run_length: int = None
    target_met: bool = None

    def to_dict(self):
        """The nine figures (in the order of figures()), the half-width of each of the six and of the
        fill rate as NAME_half_width, batches and batch_periods (not the distribution)."""
        d = {name: getattr(self, name) for name in _FIGURES}
        if self.half_widths is not None:
            d.update({f"{name}_half_width": self.half_widths[name] for name in _MEASURED})
            d.update(batches=self.batches, batch_periods=self.batch_periods)
        if self.replications:
            d.update(replications=self.replications, run_length=self.run_length)
        return d

    def to_series(self):
        import pandas as pd
        return pd.Series({k: (np.nan if v is None else float(v)) for k, v in self.to_dict().items()})

    def distribution(self):
        """The net-stock distribution: level, count and share of the periods."""
        import pandas as pd
        total = self.counts.sum()
        return pd.DataFrame({"level": self.levels.astype(float), "count": self.counts,
                             "share": self.counts / total if total else self.counts * 0.0})

    def __str__(self):
        lines = [f"{name:24} {_text(getattr(self, name))}{self._plus_minus(name)}" for name in _FIGURES]
        if self.replications:
            lines.append(f"{'(95 %, replications)':24} {self.replications} replications of {self.run_length} periods")
        elif self.half_widths is not None:
            lines.append(f"{'(95 %, batch means)':24} {self.batches} batches of {self.batch_periods} periods")
        if self.target_met is not None:
            lines.append(f"{'precision target':24} {'met' if self.target_met else 'not met'} at {self.run_length} periods")
        return "\n".join(lines)

    def _plus_minus(self, name):
        if self.half_widths is None or name not in self.half_widths:
            return ""
        return f" \u00b1 {_text(self.half_widths[name], 4)}"


@dataclass(frozen=True)
class OptimizeResult:
    """Optimize: safety_stock, the safety stock it reports (for (s,S) at the cost optimum net of
    the expected undershoot, as the window shows it; for a fill-rate target the one found);
    run_safety_stock, the one its run was made with (the last evaluation's); the run; every
    run evaluated; and inputs, the keyword arguments with which run(**inputs) gives the run's
    figures bit for bit (not for (s,S) at S-s = 0: there Run raises s by one mean demand, the
    fractile evaluation does not)."""
    safety_stock: np.longdouble
    result: RunResult
    evaluations: list
    run_safety_stock: np.longdouble = None
    inputs: dict = field(default=None, repr=False)

    def __str__(self):
        return (f"{'safety_stock':24} {_text(self.safety_stock)}\n"
                f"{'run_safety_stock':24} {_text(self.run_safety_stock)}\n{self.result}")


@dataclass(frozen=True)
class SpreadResult:
    """The spread search of (s,S): the spread S-s chosen, safety_stock as Optimize would report
    it for the run (net of the expected undershoot), run_safety_stock (the fractile safety stock
    the run was made with), the run, and inputs for run(**inputs) as in OptimizeResult."""
    spread: np.longdouble
    safety_stock: np.longdouble
    result: RunResult
    run_safety_stock: np.longdouble = None
    inputs: dict = field(default=None, repr=False)

    def __str__(self):
        return f"{'spread':24} {_text(self.spread)}\n{'safety_stock':24} {_text(self.safety_stock)}\n{self.result}"


def _text(x, decimals=3):
    return "N/A" if x is None or np.isnan(x) else np.format_float_positional(x, precision=decimals, unique=False)


def run(**inputs) -> RunResult:
    return RunResult(**_noted(_torix.run(**inputs)))


def transient(**inputs) -> RunResult:
    return RunResult(**_noted(_torix.transient(**inputs)))


def optimize(**inputs) -> OptimizeResult:
    d = _noted(_torix.optimize(**inputs))
    return OptimizeResult(d["safety_stock"], RunResult(**d["result"]), d["evaluations"], d["run_safety_stock"],
                          d["inputs"])


def search_spread(**inputs) -> SpreadResult:
    d = _noted(_torix.search_spread(**inputs))
    return SpreadResult(d["spread"], d["safety_stock"], RunResult(**d["result"]), d["run_safety_stock"], d["inputs"])


def compare(policies=None, optimize=False, **inputs):
    """The policies (default: all, see policies()) on the same demand, each at the safety
    stock given or, with optimize=True, at its own fractile safety stock: a DataFrame with
    the columns of torix-cli compare --table (policy, safety_stock, total_cost,
    total_cost_half_width, nonstockout_probability, nonstockout_probability_half_width,
    difference to the best, difference_half_width paired batch by batch and simultaneous over
    the comparisons (Bonferroni), verdict "best", "worse" or "", batches, batch_periods,
    fill_rate, fill_rate_half_width, run_safety_stock). With optimize=True, safety_stock is the
    one Optimize reports (for (s,S) net of the expected undershoot), run_safety_stock the one
    the run was made with (both to the table's 9 decimals; optimize() gives them exactly). The former column name nonstockout_half_width still selects its
    column for one version, with a FutureWarning."""
    import io
    import pandas as pd
    from ._frames import RenamedColumnsFrame
    if "policy" in inputs:
        raise TypeError("compare() takes policies=[...], not policy")
    table = _noted(_torix.compare(policies, optimize, **inputs))["table"]
    frame = RenamedColumnsFrame(pd.read_csv(io.StringIO(table), sep="\t", keep_default_na=False, na_values=["NA"]))
    frame.attrs["former_columns"] = dict(_FORMER_COLUMNS)
    return frame


def eoq(**inputs):
    """The spread S-s = sqrt(2 A D / h) and the same in periods of mean demand D."""
    return _torix.eoq(**inputs)


def instance(requirements, **inputs):
    """The plan of one lot-sizing rule (rule="ww", "sm", "luc", "ppb", "eoq"; "ss": order
    up to S = spread whenever the stock would fall to 0) on the requirements: a DataFrame
    with a row per period; its attrs hold order_cost, holding_cost, total_cost, eoq_cost."""
    import pandas as pd
    d = _torix.instance(requirements, **inputs)
    frame = pd.DataFrame({"period": np.arange(1, len(d["order"]) + 1),
                          **{k: d[k].astype(float) for k in ("requirement", "order", "start_inventory",
                                                             "end_inventory")}})
    frame.attrs.update({k: d[k] for k in ("order_cost", "holding_cost", "total_cost", "eoq_cost")})
    return frame


def _default(keyword):
    return next(int(r["default"]) if r["whole"] else float(r["default"])
                for r in parameters() if r["keyword"] == keyword)


def _file_command(kind, input, output, run_length, jobs, progress, source):
    run_length = _default("run_length") if run_length is None else run_length
    jobs = min(os.cpu_count() or 1, _torix.max_jobs()) if jobs is None else jobs
    return _torix.run_file(kind, os.fspath(input), os.fspath(output), run_length, jobs, progress, **source)


def run_batch_file(input, output, run_length=None, jobs=None, progress=None, **source) -> int:
    """Run batch on an input file into a result file, as torix-cli batch; returns the records written.
    rng= and demand= (as for run) draw every record's demand from another source; unmet="lost"
    loses what each record's stock cannot meet."""
    return _file_command(_torix.FileCommandKind.RUN_BATCH, input, output, run_length, jobs, progress, source)


def run_from_input_file(input, output, run_length=None, jobs=None, progress=None, **source) -> int:
    """Run from input, as torix-cli run-from-input; returns the records written. rng= and demand=
    as for run_batch_file; unmet="lost" is refused (ValueError) before the result file is touched:
    the fractile safety stocks are those of backorders."""
    return _file_command(_torix.FileCommandKind.RUN_FROM_INPUT, input, output, run_length, jobs, progress, source)


def opt_partial_file(input, output, run_length=None, jobs=None, progress=None, **source) -> int:
    """Opt from partial input, as torix-cli opt-partial; returns the records written. rng=, demand=
    and unmet= as for run_from_input_file."""
    return _file_command(_torix.FileCommandKind.OPT_FROM_PARTIAL_INPUT, input, output, run_length, jobs, progress,
                         source)


def read_result(path):
    """A result file of a file command as a DataFrame: its named columns as numbers ("NA" is
    NaN), the demand pattern of each line as a list in the column "pattern"."""
    import pandas as pd
    with open(path, newline="") as f:
        header, *lines = [line.rstrip("\r\n") for line in f if line.strip()]
    names = header.split(";")
    named = [n for n in names if n]
    rows = []
    for line in lines:
        cells = [c.strip() for c in line.split(";")]
        if cells and cells[-1] == "":
            cells.pop()
        row = {n: _number(c) for n, c in zip(named[:-1], cells)} if names[-1] == "Demand process" else None
        if row is None:
            rows.append({f"field{i + 1}": _number(c) for i, c in enumerate(cells)})
            continue
        row["pattern"] = [_number(c) for c in cells[len(named) - 1:]]
        rows.append(row)
    return pd.DataFrame(rows)


def read_batch(path):
    """The records of a batch input file as a DataFrame with the columns torix.batch takes
    (policy, safety_stock, A, h, p, L, T, sigma, pattern), read as torix-cli batch reads them:
    torix.batch(torix.read_batch(path)) gives the result lines of torix-cli batch on the file."""
    import pandas as pd
    return pd.DataFrame(_torix.read_batch(path),
                        columns=["policy", "safety_stock", "A", "h", "p", "L", "T", "sigma", "pattern"])


def _number(text):
    if text == "NA":
        return np.nan
    try:
        return float(text)
    except ValueError:
        return text


def batch(records, run_length=None, jobs=None, progress=None, **demand_source):
    """Run batch on records (a DataFrame or a list of dicts with policy, safety_stock, A, h,
    p, L, T, sigma and pattern, N optional; policy by name or batch tag), each run exactly as
    torix-cli batch runs its record (S-s the economic order quantity), on jobs threads
    (default: the cores). Returns the tidy frame of sweep(): one row per record, its inputs
    (policy by name, safety_stock and run_safety_stock, A, h, p, L, T, sigma, N, spread: the S-s
    it ran with), the figures at full precision, each figure's half-width (NAME_half_width),
    batches and batch_periods (float64). A bad record raises ValueError naming its row (the
    frame's index label, or the list position) and column. rng=, demand= and unmet= as for
    run_batch_file. (Before, batch() gave the result file's lines: run_batch_file and
    read_result still do.)"""
    run_length = _default("run_length") if run_length is None else run_length
    jobs = min(os.cpu_count() or 1, _torix.max_jobs()) if jobs is None else jobs
    if hasattr(records, "to_dict"):
        labels, rows = list(records.index), records.to_dict("records")
    else:
        rows = list(records)
        labels = list(range(len(rows)))
    return _frame(_torix.batch(rows, labels, run_length, jobs, progress, **demand_source))


def inputs_of(row):
    """The keyword arguments of run() that reproduce a row of a sweep, batch or compare frame (a
    pandas Series or a dict): its inputs (policy, A, h, p, L, T, sigma, N, spread, and mu,
    amplitude, pattern, run_length, rng, demand, unmet where the row has them) with the safety
    stock its run was made with (run_safety_stock where the row has it, else safety_stock); the
    figure columns dropped. Whole numbers come back as int, floats as float (read as their
    decimal text, as the frame shows them), numpy.longdouble as it is. What the row does not
    hold (a sweep's base inputs: its pattern, run_length, rng, ...) is the caller's:
    run(**base, **inputs_of(row)). A frame holds float64: a row whose inputs are no short
    decimals (an optimized safety stock, a batch row's economic spread, which (s,S) runs
    on) gives its figures again only to that precision; results' .inputs are exact."""
    items = dict(row.items())
    words = {r["keyword"]: r["whole"] for r in parameters()}
    given = {"policy", "pattern", "rng", "demand", "unmet", *words}
    inputs = {}
    for key, value in items.items():
        if key not in given or value is None or (isinstance(value, float) and np.isnan(value)):
            continue
        if key in words and not isinstance(value, np.longdouble):
            value = int(value) if words[key] else float(value)
        inputs[key] = value
    if "run_safety_stock" in items:
        value = items["run_safety_stock"]
        inputs["safety_stock"] = value if isinstance(value, np.longdouble) else float(value)
    return inputs


def _flat(row):
    """A row of figures with each half-width as a column NAME_half_width (None: NaN)."""
    widths = row.pop("half_widths", None) or {}
    row.update({f"{name}_half_width": (np.nan if w is None else w) for name, w in widths.items()})
    return {k: (np.nan if v is None else v) for k, v in row.items()}


def cost_curve(**inputs):
    """The cost against the safety stock: 21 runs on the same demand around Optimize's fractile
    safety stock z, a step sigma*sqrt(L+1)/10 apart. A DataFrame with safety_stock (as Optimize
    would report it for that run: for (s,S) net of the expected undershoot) and
    run_safety_stock (the one the run was made with, s = L*D + it) first, then the figures and
    their half-widths (NAME_half_width); attrs fractile_safety_stock (z, a run's own), fractile
    and lowest, the row numbers of z and of the lowest total cost, and inputs, for each row the
    keyword arguments with which run() gives its figures again (as OptimizeResult.inputs)."""
    import pandas as pd
    d = _noted(_torix.cost_curve(**inputs))
    exact = [r.pop("inputs") for r in d["points"]]
    frame = pd.DataFrame([_flat(r) for r in d["points"]])
    first = ["safety_stock", "run_safety_stock"]
    frame = frame[[*first, *[c for c in frame.columns if c not in first]]].astype(float)
    frame.attrs.update({k: d[k] for k in ("fractile_safety_stock", "fractile", "lowest")})
    frame.attrs["inputs"] = exact
    return frame


def sweep(vary, policies=None, optimize=False, jobs=None, progress=None, **inputs):
    """A full factorial design: every combination of the levels in vary (a dict of input
    keywords to their levels, the first varying slowest), each for every policy (default all)
    at its safety stock, or at its fractile safety stock with optimize=True. The policies of a
    point, and the points that differ only in inputs the demand does not depend on, see the
    same demand (common random numbers). Points run on jobs threads (default: the cores).
    Returns a tidy DataFrame: one row per point and policy, the factors, then the point's
    inputs (policy, safety_stock, run_safety_stock, A, h, p, L, T, sigma, N, spread), the
    figures, each figure's 95 % half-width (NAME_half_width), batches and batch_periods
    (float64); the columns of batch(). safety_stock is as Optimize reports it with
    optimize=True (for (s,S) net of the expected undershoot), run_safety_stock the one the run
    was made with; inputs_of(row) gives a row's keyword arguments for run()."""
    jobs = min(os.cpu_count() or 1, _torix.max_jobs()) if jobs is None else jobs
    return _frame(_noted(_torix.sweep(jobs, vary=vary, policies=policies, optimize=optimize, progress=progress,
                                      **inputs))["rows"])


def _frame(rows):
    """The tidy frame of runs' rows: every column but the policy float64."""
    import pandas as pd
    frame = pd.DataFrame([_flat(r) for r in rows])
    for column in frame.columns:
        if column != "policy":
            frame[column] = frame[column].astype(float)
    return frame


def _signature(extra="", policy=True):
    words = [f"{r['keyword']}: {'int' if r['whole'] else 'float'} = {r['default']}" for r in parameters()]
    return ", ".join([*(["policy: str = 'ww'"] if policy else []), "pattern: Sequence[float] | None = None",
                      *words, "rng: str = 'stream'", "demand: str = 'chain'", "unmet: str = 'backorder'"]) + extra


def _inputs_doc():
    return "\n".join(f"    {r['keyword']:13} {r['help']} (default {r['default']})" for r in parameters())


_REPEATS_SIGNATURE = ", replications: int = 1, precision: float | str | None = None"
_REPEATS_DOC = ("    replications  runs on independent random numbers, reported as their means with 95 % half-widths\n"
                "                  over them; replication 1 is the plain run (default 1)\n"
                "    precision     double the run length (at most 1024 times) until the total cost's half-width is\n"
                "                  within this share of it: 0.01 or \"1%\" (default None)\n")

_SERVICE_SIGNATURE = ", service: tuple[str, float] | None = None"
_SERVICE_DOC = ("    service       (\"fill-rate\", target): instead of the cost, the smallest safety stock (to 0.01\n"
                "                  units) whose fill rate reaches the target, above 0 and at most 1, found on one\n"
                "                  demand by doubling steps then bisection; lost sales allowed; each evaluation\n"
                "                  then has its fill_rate (default None: the cost-optimal safety stock)\n")

for _f, _what in ((run, "Run: the long run of the policy at its safety stock."),
                  (transient, "Transient: Run with the narrow net-stock histogram."),
                  (optimize, "Optimize: the cost-optimal (fractile) safety stock, or with service= the smallest "
                             "that meets a fill-rate target, and its run.\n\n"
                             "safety_stock is the one Optimize reports (for (s,S) at the cost optimum net of the "
                             "expected undershoot,\nas the window shows it); run_safety_stock the one its run was "
                             "made with; run(**result.inputs)\ngives result.result again bit for bit (not for (s,S) "
                             "at spread 0: Run raises s by one mean demand there)."),
                  (search_spread, "The (s,S) spread search around the EOQ, each spread at its fractile safety stock.\n\n"
                                  "run_safety_stock is that fractile safety stock, the one the run was made with; "
                                  "safety_stock is\nas Optimize reports it (net of the expected undershoot); "
                                  "run(**result.inputs) gives result.result again.")):
    _repeats, _service = _f is run, _f is optimize
    _extra = (_REPEATS_SIGNATURE if _repeats else "") + (_SERVICE_SIGNATURE if _service else "")
    _f.__doc__ = (f"{_f.__name__}({_signature(_extra + ', progress=None')})\n\n"
                  f"{_what}\n\n"
                  f"    policy        one of {', '.join(policies())} (default ww)\n"
                  f"    pattern       the N demand values of a cycle\n{_inputs_doc()}\n"
                  "    rng           uniforms of the demand draws: stream or mrg32k3a (default stream)\n"
                  "    demand        distribution of a period's demand: chain, gamma or normal (default chain)\n"
                  "    unmet         demand the stock cannot meet: backorder or lost (default backorder; lost\n"
                  "                  sales can be run, and optimized for a fill-rate target only)\n"
                  f"{_REPEATS_DOC if _repeats else ''}"
                  f"{_SERVICE_DOC if _service else ''}"
                  "    progress      a callable progress(done, total), called about every 50 ms")


_STUB_TYPES = {"inputs": "dict", "levels": "object", "counts": "object", "evaluations": "object", "result": "object",
               "half_widths": "dict[str, np.longdouble | None] | None", "batches": "int | None",
               "batch_periods": "int | None", "replications": "int | None", "run_length": "int | None",
               "target_met": "bool | None"}


def stub_text():
    """The type stub of this package (torix/__init__.pyi), written from the table of inputs."""
    long_run = _signature(", progress: Callable[[int, int], object] | None = None")
    lines = ["from typing import Callable, Sequence", "import numpy as np", "import pandas as pd", "",
             "class DemandWarning(UserWarning): ...", ""]
    for name, result in (("run", "RunResult"), ("transient", "RunResult"), ("optimize", "OptimizeResult"),
                         ("search_spread", "SpreadResult")):
        repeats = _REPEATS_SIGNATURE if name == "run" else _SERVICE_SIGNATURE if name == "optimize" else ""
        lines.append(f"def {name}(*, {_signature(repeats + ', progress: Callable[[int, int], object] | None = None')}) "
                     f"-> {result}: ...")
    lines.append(f"def compare(policies: Sequence[str] | None = None, optimize: bool = False, *, "
                 f"{_signature(', progress: Callable[[int, int], object] | None = None', policy=False)}) "
                 "-> pd.DataFrame: ...")
    lines.append(f"def eoq(*, {_signature()}) -> dict[str, np.longdouble]: ...")
    lines.append("def instance(requirements: Sequence[float], *, A: float = ..., h: float = ..., "
                 "rule: str = 'ww', spread: float = ...) -> pd.DataFrame: ...")
    for name in ("run_batch_file", "run_from_input_file", "opt_partial_file"):
        lines.append(f"def {name}(input: str, output: str, run_length: int | None = None, jobs: int | None = None, "
                     "progress: Callable[[int, int], object] | None = None, rng: str = 'stream', "
                     "demand: str = 'chain', unmet: str = 'backorder') -> int: ...")
    lines.append(f"def cost_curve(*, {long_run}) -> pd.DataFrame: ...")
    lines.append("def sweep(vary: dict[str, Sequence[float]], policies: Sequence[str] | None = None, "
                 "optimize: bool = False, jobs: int | None = None, "
                 f"progress: Callable[[int, int], object] | None = None, *, "
                 f"{_signature(policy=False)}) -> pd.DataFrame: ...")
    lines += ["def read_result(path: str) -> pd.DataFrame: ...", "def read_batch(path: str) -> pd.DataFrame: ...",
              "def batch(records, run_length: int | None = None, jobs: int | None = None, "
              "progress: Callable[[int, int], object] | None = None, rng: str = 'stream', "
              "demand: str = 'chain', unmet: str = 'backorder') -> pd.DataFrame: ...",
              "def inputs_of(row) -> dict: ...", "def figures() -> list[dict]: ...",
              "def parameters() -> list[dict]: ...", "def policies() -> list[str]: ...", ""]
    for cls in (RunResult, OptimizeResult, SpreadResult):
        lines.append(f"class {cls.__name__}:")
        lines += [f"    {n}: {_STUB_TYPES.get(n, 'np.longdouble')}" for n in cls.__dataclass_fields__]
        lines.append("")
    return "\n".join(lines)
