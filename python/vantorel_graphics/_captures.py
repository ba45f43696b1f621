"""Capture files read into one batch: each file mapped into memory, never held twice, and its
frames read straight into their place in a batch sized from the file sizes; a file whose frames
are not all full (or that fails) is read on its own and joined in."""

from __future__ import annotations

import concurrent.futures
import contextlib
import errno
import glob
import mmap
import os
import stat
from typing import Any, Callable, Iterator, Optional, Sequence, TypeVar, Union, overload

import numpy as np

from . import _native

_T = TypeVar("_T")
Paths = Union[str, "os.PathLike[str]", Sequence[Union[str, "os.PathLike[str]"]]]


def capture_files(paths: Paths) -> list[str]:
    """The files named: a glob's matches in sorted order, or the paths given, in theirs. Refuses
    none at all, a path that is missing and one that is a directory, naming it."""
    if isinstance(paths, str):
        files = sorted(glob.glob(paths))
        if not files:
            raise FileNotFoundError(errno.ENOENT, "no capture file matches the pattern", paths)
    else:
        files = [os.fspath(paths)] if isinstance(paths, os.PathLike) else [os.fspath(path) for path in paths]
        if not files:
            raise ValueError("read_captures needs at least one capture file, got an empty list")
    for path in files:
        if stat.S_ISDIR(os.stat(path).st_mode):
            raise IsADirectoryError(errno.EISDIR, "a directory, not a capture file", path)
    return files


@contextlib.contextmanager
def mapped(path: str) -> Iterator[Union[bytes, mmap.mmap]]:
    """The file's bytes, mapped read-only (an empty file cannot be mapped: it is b"")."""
    with open(path, "rb") as file:
        if os.fstat(file.fileno()).st_size == 0:
            yield b""
            return
        with mmap.mmap(file.fileno(), 0, access=mmap.ACCESS_READ) as data:
            yield data


def frame_size(cls: Any) -> int:
    """Bytes of one record's complete frame."""
    return len(_native.encode(_native.record_class(cls)()))


def full_frame_counts(files: Sequence[str], cls: Any) -> Optional[list[int]]:
    """How many records each file holds when every frame in it is full, as its size says; None
    when some file's size is no whole number of frames."""
    frame = frame_size(cls)
    sizes = [os.path.getsize(path) for path in files]
    if any(size % frame for size in sizes):
        return None
    return [size // frame for size in sizes]


def _in_order(read: Callable[[int], _T], count: int, workers: Optional[int]) -> list[_T]:
    """read(0) ... read(count - 1), on `workers` threads at a time when asked for."""
    if workers is None:
        return [read(index) for index in range(count)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        return list(pool.map(read, range(count)))


def _checked_workers(workers: Optional[int]) -> Optional[int]:
    if workers is None:
        return None
    if isinstance(workers, bool) or not isinstance(workers, int):
        raise TypeError(f"workers must be an integer or None, got {type(workers).__name__}")
    if workers < 1:
        raise ValueError(f"workers must be 1 or more, got {workers}")
    return workers


def _from_file(cls: Any, files: tuple[str, ...], source: int, errors: str) -> Any:
    """One file read on its own by decode_batch, its records marked as the file's. A failure that
    is to be raised is kept as the batch's failure for now, so that the files before it come first."""
    path = files[source]
    with mapped(path) as data:
        try:
            part = _native.decode_batch(cls, data, errors="stop" if errors == "raise" else errors)
        except ValueError as error:  # a file larger than one batch reads
            raise ValueError(f"{path}: {error}") from None
    _native._set_origins(part, part.offsets, np.full(len(part), source, np.int32), files)
    return part


def _in_file(error: Any, path: str, before: Any) -> Any:
    """The DecodeError again, naming the file and holding the records read before it."""
    return type(error)(error.status, error.path, error.offset, error.record, error.index, before, error.trailing,
                       file=path)


@overload
def read_captures(paths: Paths, cls: type[_T], errors: str = ..., workers: Optional[int] = ...) -> _native.Batch[_T]:
    ...


@overload
def read_captures(paths: Paths, cls: str, errors: str = ..., workers: Optional[int] = ...) -> _native.Batch[Any]:
    ...


def read_captures(paths: Paths, cls: Any, errors: str = "raise", workers: Optional[int] = None) -> Any:
    """Reads capture files, a list of paths or a glob (its matches sorted), into one Batch whose
    ``files`` lists them and ``sources`` gives each record's file, ``offsets`` counting within it.
    ``errors`` is decode_batch's; a failure names its file (``DecodeError.file``), its ``index``
    and ``offset`` counted within that file. ``workers=N`` reads N files at a time on threads,
    with the same result."""
    cls = _native.record_class(cls)
    _native.decode_batch(cls, b"", errors=errors)  # refuses an unknown errors= as decode_batch does
    workers = _checked_workers(workers)
    files = tuple(capture_files(paths))
    counts = full_frame_counts(files, cls)
    if counts is None:
        return _joined(cls, files, errors, workers, [None] * len(files))
    batch = _native._placed_batch(cls, counts, files)
    starts = np.concatenate([[0], np.cumsum(counts)]).tolist()

    def read(index: int) -> bool:
        with mapped(files[index]) as data:
            return bool(_native._read_into(batch, starts[index], counts[index], data))

    exact = _in_order(read, len(files), workers)
    if all(exact):
        return batch
    placed = [batch[starts[i]:starts[i + 1]] if whole else None for i, whole in enumerate(exact)]
    return _joined(cls, files, errors, workers, placed)


def _joined(cls: Any, files: tuple[str, ...], errors: str, workers: Optional[int], placed: list[Any]) -> Any:
    """The files' records as one batch, from the parts already read and the rest each read on its
    own, up to the first file that fails unless errors="skip"."""
    missing = [index for index, part in enumerate(placed) if part is None]
    for index, part in zip(missing, _in_order(lambda i: _from_file(cls, files, missing[i], errors), len(missing),
                                              workers)):
        placed[index] = part
    for source, part in enumerate(placed):
        if part.failure is not None and errors in ("raise", "stop"):
            error = _in_file(part.failure, files[source], _native.concat(placed[:source + 1]))
            if errors == "raise":
                raise error
            joined = error.batch
            _native._set_failure(joined, error)
            return joined
    return _native.concat(placed)
