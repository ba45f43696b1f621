"""Each record's fields in wire order with their wire kinds, from the layout the module
measures: what help texts and notebook displays walk."""

from __future__ import annotations

import functools
from typing import Iterable, NamedTuple

from . import _native


class Field(NamedTuple):
    name: str
    kind: str  # "int32", "int64", "byte", "array", "record" or "record array"
    words: str  # the kind as the inspector spells it: "array of 128 int32", "record CropRect"
    type: str  # the embedded record or an array's element; empty for a scalar


@functools.lru_cache(maxsize=None)
def fields(record_name: str) -> tuple[Field, ...]:
    """The fields of the record named so, in wire order."""
    return _all_fields()[record_name]


@functools.lru_cache(maxsize=None)
def _all_fields() -> dict[str, tuple[Field, ...]]:
    words = _native.field_kinds()
    return {
        record["name"]: tuple(
            Field(field["name"], field["kind"], text, field.get("type", field.get("element", "")))
            for field, (_, text) in zip(record["fields"], words[record["name"]]))
        for record in _native.schema()["records"]
    }


def record_array_classes(record_classes: Iterable[type]) -> set[type]:
    """The classes of the record arrays that the records hold."""
    return {type(getattr(cls(), field.name))
            for cls in record_classes for field in fields(cls.__name__) if field.kind == "record array"}
