"""Capture files as Dask collections: a DataFrame of the scalar leaves and an Array of one leaf,
one partition (or chunk) per file, read by ``read_captures`` wherever the scheduler runs the task:
threads, processes or a ``distributed`` cluster whose workers have this package installed.

Importing this module imports Dask, and tells Dask's memory accounting a Batch's real size.
"""

from __future__ import annotations

import math
import os
from typing import Any

import dask
import dask.array
import dask.base
import dask.dataframe
import dask.sizeof
import numpy as np
import numpy.typing as npt

from . import _captures, _native

__all__ = ["WORKER_ENVIRONMENT", "column", "configure_workers", "read_captures"]

# What a worker process's allocator needs to decode quickly, set before it starts. Dask sets
# MALLOC_TRIM_THRESHOLD_=65536 for its workers, and any such setting fixes glibc's mmap threshold at
# 128 KiB: every batch is then mapped afresh and each decode faults in new pages (a decode-and-sum
# loop ran 6x slower). Batches up to 32 MiB come from the heap instead, and up to 256 MiB of freed
# heap stays with the process for the next one.
WORKER_ENVIRONMENT = {"MALLOC_MMAP_THRESHOLD_": "33554432", "MALLOC_TRIM_THRESHOLD_": "268435456"}


# A Batch counts in Dask's memory accounting by what it holds natively: its __sizeof__, which
# Dask's default, sys.getsizeof, reads too on a worker that never imports this module.
dask.sizeof.sizeof.register(_native.Batch)(lambda batch: batch.__sizeof__())


def configure_workers() -> None:
    """Gives the worker processes that Dask starts from here on (a LocalCluster's, a nanny's)
    WORKER_ENVIRONMENT, beside the rest of Dask's own pre-spawn environment."""
    key = "distributed.nanny.pre-spawn-environ"
    dask.config.set({key: {**dask.config.get(key, default={}), **WORKER_ENVIRONMENT}})


def _record_name(cls: Any) -> str:
    """The record type by name: a task carries the name and looks its class up where it runs."""
    return str(_native.record_class(cls).__name__)


def _frame(batch: Any, sources: npt.NDArray[np.int32]) -> Any:
    frame = batch.to_dataframe()
    frame["source"] = sources
    frame["offset"] = batch.offsets.copy()
    return frame


def _frame_of(path: str, source: int, name: str) -> Any:
    batch = _captures.read_captures([path], name)
    return _frame(batch, np.full(len(batch), source, np.int32))


def _meta(name: str) -> Any:
    """The DataFrame's columns and dtypes, from an empty batch: no file is read."""
    return _frame(_native.Batch(name, 0), np.empty(0, np.int32))


def _files(paths_or_glob: _captures.Paths) -> list[str]:
    """The files, with absolute paths: a worker may run in another folder."""
    return [os.path.abspath(path) for path in _captures.capture_files(paths_or_glob)]


def read_captures(paths_or_glob: _captures.Paths, cls: Any) -> Any:
    """A dask DataFrame with a row per record of the files and a column per scalar leaf, with
    `source` (the file's index in the sorted glob or the list) and `offset` (its frame's byte in
    the file); one partition per
    file, in order. A file that fails raises DecodeError naming it when the partition computes."""
    name = _record_name(cls)
    files = _files(paths_or_glob)
    return dask.dataframe.from_map(_frame_of, files, range(len(files)), name=name, meta=_meta(name),
                                   label=f"read-captures-{name}", enforce_metadata=False)


def _column_of(path: str, name: str, leaf: str, expected: float) -> npt.NDArray[Any]:
    values = _captures.read_captures([path], name).column(leaf)
    if not math.isnan(expected) and len(values) != expected:
        raise ValueError(f"{path} holds {len(values)} records of {name}, not the {int(expected)} its size gives "
                         "for full frames")
    return np.ascontiguousarray(values)


def column(paths_or_glob: _captures.Paths, cls: Any, path: str) -> Any:
    """A dask Array of one leaf of every record of the files: (N,) for a scalar, (N, length) for an
    array, one chunk per file (an empty file too). The chunk sizes come from the file sizes when
    every file is a whole number of full frames, else they are unknown until computed."""
    name = _record_name(cls)
    files = _files(paths_or_glob)
    empty = _native.Batch(name, 0).column(path)  # refuses an unknown leaf, naming those it may mean
    counts = _captures.full_frame_counts(files, name)
    sizes: list[float] = [math.nan] * len(files) if counts is None else [float(count) for count in counts]
    key = f"read-column-{dask.base.tokenize(files, name, path, sizes)}"
    inner = (0,) * (empty.ndim - 1)
    graph = {(key, index, *inner): (_column_of, file, name, path, size)
             for index, (file, size) in enumerate(zip(files, sizes))}
    chunks = (tuple(sizes if counts is None else counts), *((length,) for length in empty.shape[1:]))
    return dask.array.Array(graph, key, chunks, dtype=empty.dtype)
