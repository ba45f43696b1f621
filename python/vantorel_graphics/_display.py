"""How records and batches show in notebooks: a record as an HTML tree of its fields, a
batch as its type, count and first rows, and both as IPython's pretty text.

Arrays longer than a few values are summarised, so that a cell ending in a record of 1024
bins stays a screenful. Every name and value is escaped; the HTML holds no script.
"""

from __future__ import annotations

import html
from typing import Any, Iterable, Iterator, NamedTuple, Sequence

import numpy.typing as npt

from ._layout import fields

SHOWN_VALUES = 8  # arrays up to this long show whole; longer ones are summarised
SHOWN_ROWS = 10  # a batch shows its first records


class Row(NamedTuple):
    depth: int
    path: str  # in the inspector's spelling: "sfInfo.cropRect2.value3", "entries[1].bins"
    kind: str  # the wire kind in words
    value: str  # empty for a record: the rows below it spell it out


def array_text(values: npt.NDArray[Any]) -> str:
    """The values, or for a long array its first and last ones and its range."""
    if values.size <= SHOWN_VALUES:
        return "[" + ", ".join(str(v) for v in values.tolist()) + "]"
    head = ", ".join(str(v) for v in values[:3].tolist())
    tail = ", ".join(str(v) for v in values[-2:].tolist())
    return f"[{head}, …, {tail}] (min {values.min()}, max {values.max()})"


def rows(record: Any, prefix: str = "", depth: int = 0) -> Iterator[Row]:
    """Every field of the record, contained records and record arrays unfolded."""
    for field in fields(type(record).__name__):
        path = prefix + field.name
        value = getattr(record, field.name)
        if field.kind == "record":
            yield Row(depth, path, field.words, "")
            yield from rows(value, path + ".", depth + 1)
        elif field.kind == "record array":
            yield Row(depth, path, field.words, "")
            for index in range(len(value)):
                yield Row(depth + 1, f"{path}[{index}]", f"record {field.type}", "")
                yield from rows(value[index], f"{path}[{index}].", depth + 2)
        elif field.kind == "array":
            yield Row(depth, path, field.words, array_text(value))
        else:
            yield Row(depth, path, field.words, str(value))


def table(header: Sequence[str], body: Sequence[Sequence[str]], indents: Sequence[int] = ()) -> str:
    """An HTML table of text cells, escaped; ``indents`` steps in the first cell of each row."""
    lines = ["<table>", "<thead><tr>" + "".join(f"<th>{html.escape(name)}</th>" for name in header) + "</tr></thead>",
             "<tbody>"]
    for number, cells in enumerate(body):
        indent = indents[number] if number < len(indents) else 0
        first = f' style="padding-left:{1.5 * indent}em"' if indent else ""
        lines.append(f"<tr><td{first}>" + "</td><td>".join(html.escape(text) for text in cells) + "</td></tr>")
    lines += ["</tbody>", "</table>"]
    return "\n".join(lines)


def record_html(record: Any) -> str:
    """The record as a tree of its fields: path, wire kind and value."""
    tree = list(rows(record))
    return (f"<div><strong>{html.escape(type(record).__name__)}</strong>\n"
            + table(["field", "kind", "value"], [(row.path, row.kind, row.value) for row in tree],
                    [row.depth for row in tree])
            + "\n</div>")


def record_pretty(record: Any, printer: Any, cycle: bool) -> None:
    """IPython's text for a record: its fields by name, wrapped to the width, arrays summarised."""
    name = type(record).__name__
    if cycle:
        printer.text(f"{name}(...)")
        return
    with printer.group(len(name) + 1, name + "(", ")"):
        for number, field in enumerate(fields(name)):
            if number:
                printer.text(",")
                printer.breakable()
            printer.text(field.name + "=")
            value = getattr(record, field.name)
            if field.kind == "array":
                printer.text(array_text(value))
            elif field.kind == "record array":
                record_array_pretty(value, printer, cycle)
            else:
                printer.pretty(value)


def record_array_pretty(elements: Any, printer: Any, cycle: bool) -> None:
    """IPython's text for a record array: its elements as a list."""
    with printer.group(1, "[", "]"):
        for index in range(len(elements)):
            if index:
                printer.text(",")
                printer.breakable()
            printer.pretty(elements[index])


def batch_html(batch: Any) -> str:
    """The batch's record type and count, and its first records as a table."""
    name = batch.record_class.__name__
    shown = min(len(batch), SHOWN_ROWS)
    paths = batch.columns()
    columns = [batch.column(path)[:shown] for path in paths]
    offsets = batch.offsets[:shown]
    body = [[str(index), str(offsets[index])]
            + [str(column[index]) if column.ndim == 1 else array_text(column[index]) for column in columns]
            for index in range(shown)]
    more = f", the first {shown} shown" if shown < len(batch) else ""
    heading = f"<div><strong>Batch of {len(batch)} {html.escape(name)}</strong>{more}"
    failure = "" if batch.failure is None else f"\n<p>Stopped: {html.escape(str(batch.failure))}</p>"
    return heading + "\n" + table(["record", "byte", *paths], body) + failure + "\n</div>"


def batch_pretty(batch: Any, printer: Any, cycle: bool) -> None:
    """IPython's text for a batch: its one-line repr."""
    printer.text(repr(batch))


def install(record_classes: Sequence[type], record_array_classes: Iterable[type], batch_class: type) -> None:
    """Gives records, record arrays and batches their notebook forms."""
    setattr(batch_class, "_repr_html_", batch_html)
    setattr(batch_class, "_repr_pretty_", batch_pretty)
    for cls in record_classes:
        setattr(cls, "_repr_html_", record_html)
        setattr(cls, "_repr_pretty_", record_pretty)
    for cls in record_array_classes:
        setattr(cls, "_repr_pretty_", record_array_pretty)
