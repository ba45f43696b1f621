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
    length: int  # an array's length; 0 for anything else


@functools.lru_cache(maxsize=None)
def fields(record_name: str) -> tuple[Field, ...]:
    """The fields of the record named so, in wire order."""
    return _all_fields()[record_name]


@functools.lru_cache(maxsize=None)
def _all_fields() -> dict[str, tuple[Field, ...]]:
    words = _native.field_kinds()
    return {
        record["name"]: tuple(
            Field(field["name"], field["kind"], text, field.get("type", field.get("element", "")),
                  field.get("length", 0))
            for field, (_, text) in zip(record["fields"], words[record["name"]]))
        for record in _native.schema()["records"]
    }


@functools.lru_cache(maxsize=None)
def leaf_kinds(record_name: str) -> dict[str, str]:
    """The wire kind of each leaf (a scalar or primitive-array field anywhere in the record) by
    its path: contained records and each element of a record array are walked into."""
    kinds: dict[str, str] = {}

    def walk(name: str, prefix: str) -> None:
        for field in fields(name):
            path = prefix + field.name
            if field.kind == "record":
                walk(field.type, path + ".")
            elif field.kind == "record array":
                for index in range(field.length):
                    walk(field.type, f"{path}[{index}].")
            else:
                kinds[path] = field.words

    walk(record_name, "")
    return kinds


def record_array_classes(record_classes: Iterable[type]) -> set[type]:
    """The classes of the record arrays that the records hold."""
    return {type(getattr(cls(), field.name))
            for cls in record_classes for field in fields(cls.__name__) if field.kind == "record array"}
