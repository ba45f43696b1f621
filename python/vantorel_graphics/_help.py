"""Docstrings for the record classes, written from their field lists, so that
``help(vg.IspStatistics128Bin)`` lists every field with its wire kind."""

from __future__ import annotations

from typing import Iterable

from ._layout import fields

# What reading each kind of field gives back, beside its wire kind.
_READS_AS = {
    "array": "a numpy view of the record's own memory",
    "record": "a view of the contained record that keeps this record alive",
    "record array": "a sequence of views of its elements that keeps this record alive",
}


def document(classes: Iterable[type]) -> None:
    """Writes each record class's docstring and one for each of its field properties."""
    for cls in classes:
        record_fields = fields(cls.__name__)
        width = max(len(field.name) for field in record_fields)
        lines = [f"The record {getattr(cls, 'DESCRIPTOR')}.", "", "Fields, in wire order, with their wire kinds:"]
        lines += [f"    {field.name.ljust(width)}  {field.words}" for field in record_fields]
        lines += ["", "Keyword arguments of the constructor set fields by name; the others keep their defaults."]
        cls.__doc__ = "\n".join(lines)
        for field in record_fields:
            accessor = cls.__dict__[field.name]
            reads_as = _READS_AS.get(field.kind)
            doc = field.words if reads_as is None else f"{field.words}: {reads_as}"
            setattr(cls, field.name, property(accessor.fget, accessor.fset, accessor.fdel, doc))
