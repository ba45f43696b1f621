"""Record arrays and batches as whole sequences: ``collections.abc.Sequence`` counts them,
and they take its ``index``, ``count``, ``in`` and ``reversed``. A record array's slice is a
list of views of its elements; a batch slices itself, and ``Batch[T]`` names a batch of T."""

from __future__ import annotations

import types
from collections import abc
from typing import Any, Iterable

_MIXINS = ("index", "count", "__contains__", "__reversed__")


def _with_slices(element_at: Any) -> Any:
    def __getitem__(self: Any, index: Any) -> Any:
        if isinstance(index, slice):
            return [element_at(self, at) for at in range(*index.indices(len(self)))]
        return element_at(self, index)

    __getitem__.__doc__ = element_at.__doc__
    return __getitem__


def complete(classes: Iterable[type], record_arrays: bool) -> None:
    for cls in classes:
        for name in _MIXINS:
            if name not in cls.__dict__:
                setattr(cls, name, getattr(abc.Sequence, name))
        if record_arrays:
            setattr(cls, "__getitem__", _with_slices(getattr(cls, "__getitem__")))
        else:
            # Batch[CropRect] in annotations, as the stubs make batches generic.
            setattr(cls, "__class_getitem__", classmethod(types.GenericAlias))
        abc.Sequence.register(cls)
