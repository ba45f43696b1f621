"""A batch as columns: a numpy structured array that views the records' own memory, and an
xarray Dataset of the leaves' views. Each leaf is one column; nothing walks the records."""

from __future__ import annotations

import functools
from typing import Any, NamedTuple

import numpy as np

from . import _layout, _native


class Leaf(NamedTuple):
    path: str  # in the inspector's spelling: "bins", "cropRect2.value3", "entries[1].array11"
    offset: int  # its byte in the record's memory
    dtype: np.dtype[Any]
    length: int  # 0 for a scalar
    kind: str  # its wire kind as the inspector spells it: "int32", "array of 128 int32"

    @property
    def shape(self) -> tuple[int, ...]:
        """Its shape in one record."""
        return (self.length,) if self.length else ()


@functools.lru_cache(maxsize=None)
def leaves(cls: type) -> tuple[Leaf, ...]:
    """Every leaf of the record class, in wire order."""
    _, native = _native._record_layout(cls)
    kinds = _layout.leaf_kinds(cls.__name__)
    return tuple(Leaf(path, offset, np.dtype(dtype), length, kinds[path]) for path, offset, dtype, length in native)


@functools.lru_cache(maxsize=None)
def record_dtype(cls: type) -> np.dtype[Any]:
    """The structured dtype of the record's memory: a field per leaf at its own byte."""
    size, _ = _native._record_layout(cls)
    fields = leaves(cls)
    return np.dtype({"names": [leaf.path for leaf in fields],
                     "formats": [(leaf.dtype, leaf.shape) if leaf.length else leaf.dtype for leaf in fields],
                     "offsets": [leaf.offset for leaf in fields], "itemsize": size})


def to_numpy(batch: Any) -> np.ndarray[Any, np.dtype[Any]]:
    """A structured array over the batch's memory, a field per leaf named by its path (arrays as
    sub-array fields): a view, so writes change the records, and it keeps the batch alive."""
    return _native._record_bytes(batch).view(record_dtype(batch.record_class))


def from_numpy(cls: Any, array: Any) -> Any:
    """A batch of the class holding a structured array's fields, one per leaf path as to_numpy
    names them, in dtypes that cast safely to the leaves' own; other fields are left out."""
    cls = _native.record_class(cls)
    array = np.asarray(array)
    if array.dtype.names is None or array.ndim != 1:
        raise TypeError(f"from_numpy takes a one-dimensional structured array, got {array.ndim} dimensions "
                        f"of {array.dtype}")
    batch = _native.Batch(cls, len(array))
    for leaf in leaves(cls):
        if leaf.path not in array.dtype.names:
            raise ValueError(f"the array has no field '{leaf.path}', a leaf of {cls.__name__}")
        field = array.dtype.fields[leaf.path][0]
        if field.shape != leaf.shape or not np.can_cast(field.base, leaf.dtype, "safe"):
            raise TypeError(f"field '{leaf.path}' is {field.base} {field.shape}: {cls.__name__}.{leaf.path} holds "
                            f"{leaf.dtype} {leaf.shape}")
        batch.column(leaf.path)[...] = array[leaf.path]
    return batch


def to_xarray(batch: Any) -> Any:
    """An xarray Dataset of the leaves' columns (views, not copies) along a `record` dimension,
    each array leaf with a dimension of its own; offset, source and time (from a log) are
    coordinates."""
    import xarray

    variables = {}
    for leaf in leaves(batch.record_class):
        dims = ("record", f"{leaf.path}_index") if leaf.length else ("record",)
        variables[leaf.path] = xarray.Variable(dims, batch.column(leaf.path), attrs={"wire_kind": leaf.kind})
    coords = {"offset": ("record", batch.offsets), "source": ("record", batch.sources)}
    times = getattr(batch, "times", None)
    if times is not None:
        coords["time"] = ("record", times)
    return xarray.Dataset(variables, coords=coords,
                          attrs={"record_type": batch.record_class.__name__, "files": list(batch.files)})
