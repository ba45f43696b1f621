"""A batch in HDF5: a group with one chunked dataset per leaf path, the record type and the
layout as attributes, and where each record came from; read back into an equal batch."""

from __future__ import annotations

import contextlib
import json
import os
from typing import Any, Iterator, Optional, TypeVar, Union, overload

import numpy as np

from . import _columnar, _native

# The version of the group's layout below; a reader refuses any other.
LAYOUT_VERSION = 1
# Per-record datasets beside the leaves: no leaf path starts with an underscore.
OFFSETS, SOURCES = "_offsets", "_sources"
# Rows per chunk: about a MiB of a leaf's dataset.
CHUNK_BYTES = 1 << 20

PathOrGroup = Union[str, "os.PathLike[str]", Any]
_T = TypeVar("_T")


def leaf_layout(cls: type) -> str:
    """The leaves as the group stores them, in JSON: path, dtype and length each."""
    return json.dumps([[leaf.path, leaf.dtype.name, leaf.length] for leaf in _columnar.leaves(cls)])


@contextlib.contextmanager
def _group(path_or_group: PathOrGroup, mode: str) -> Iterator[Any]:
    """An h5py group as given, or the root of the file at the path, opened in `mode`."""
    import h5py

    if isinstance(path_or_group, (str, os.PathLike)):
        try:
            file = h5py.File(path_or_group, mode)
        except OSError as error:  # h5py's own words do not always name the file
            raise type(error)(f"{os.fspath(path_or_group)}: {error}") from None
        with file:
            yield file
    elif isinstance(path_or_group, h5py.Group):
        yield path_or_group
    else:
        raise TypeError(f"expected a path or an h5py Group, got {type(path_or_group).__name__}")


def to_hdf5(batch: Any, path_or_group: PathOrGroup, compression: Optional[str] = "gzip") -> None:
    """Writes the batch into an h5py group, or into a new file at a path (replacing one there)."""
    cls = batch.record_class
    with _group(path_or_group, "w") as group:
        group.attrs["record_type"] = cls.__name__
        group.attrs["layout_version"] = LAYOUT_VERSION
        group.attrs["leaves"] = leaf_layout(cls)
        group.attrs["files"] = json.dumps(list(batch.files))
        columns = [(leaf.path, batch.column(leaf.path)) for leaf in _columnar.leaves(cls)]
        for name, values in columns + [(OFFSETS, batch.offsets), (SOURCES, batch.sources)]:
            row = max(values[:1].nbytes, 1)
            chunks = (max(1, min(len(values), CHUNK_BYTES // row)), *values.shape[1:])
            # Unlimited along the records, so that an empty batch is chunked too.
            group.create_dataset(name, data=values, chunks=chunks, maxshape=(None, *values.shape[1:]),
                                 compression=compression)


@overload
def read_hdf5(path_or_group: PathOrGroup, cls: None = ...) -> _native.Batch[Any]:
    ...


@overload
def read_hdf5(path_or_group: PathOrGroup, cls: type[_T]) -> _native.Batch[_T]:
    ...


def read_hdf5(path_or_group: PathOrGroup, cls: Any = None) -> Any:
    """The batch that to_hdf5 wrote into the group (or the file's root group); refuses a group of
    another record type than `cls`, when given, or of another layout."""
    with _group(path_or_group, "r") as group:
        where = f"HDF5 group '{group.name}' of {group.file.filename}"
        name = group.attrs.get("record_type")
        if name is None:
            raise ValueError(f"{where} holds no batch: it has no record_type attribute")
        name = str(name)
        if name not in _native.RECORDS:
            raise ValueError(f"{where} holds '{name}', which is no record type")
        found = _native.RECORDS[name]
        if cls is not None and _native.record_class(cls) is not found:
            raise TypeError(f"{where} holds {name}, not {_native.record_class(cls).__name__}")
        version = group.attrs.get("layout_version")
        if version != LAYOUT_VERSION:
            raise ValueError(f"{where} is in layout version {version}; this package reads version {LAYOUT_VERSION}")
        if group.attrs.get("leaves") != leaf_layout(found):
            raise ValueError(f"{where} holds {name} in another layout of its fields than this package's")
        count = _count(group, where, OFFSETS)
        batch = _native.Batch(found, count)
        for leaf in _columnar.leaves(found):
            if _count(group, where, leaf.path) != count:
                raise ValueError(f"{where}: dataset '{leaf.path}' holds another number of records than {count}")
            batch.column(leaf.path)[...] = group[leaf.path][...]
        _native._set_origins(batch, group[OFFSETS][...], group[SOURCES][...], tuple(json.loads(group.attrs["files"])))
        return batch


def _count(group: Any, where: str, name: str) -> int:
    if name not in group:
        raise ValueError(f"{where} has no dataset '{name}'")
    return int(group[name].shape[0])
