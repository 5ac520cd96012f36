"""The DataFrame of compare(): it still answers to a column's former name for one version, with a
FutureWarning naming the column's name now, so scripts keep running while they are updated."""
import warnings

import pandas as pd


class RenamedColumnsFrame(pd.DataFrame):
    """A DataFrame whose frame[former] gives frame[now] for the renamed columns it is told of
    (attrs["former_columns"], former name to name now)."""

    @property
    def _constructor(self):
        return RenamedColumnsFrame

    def __getitem__(self, key):
        former = self.attrs.get("former_columns", {})
        if isinstance(key, str) and key in former and key not in self.columns:
            warnings.warn(f"column '{key}' is now '{former[key]}'", FutureWarning, stacklevel=2)
            key = former[key]
        return super().__getitem__(key)
