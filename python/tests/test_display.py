"""How records show in notebooks: the HTML tree, IPython's pretty text, and help()."""

import html
import html.parser
import pydoc
import re
import xml.etree.ElementTree as ElementTree

import pytest
from IPython.lib.pretty import pretty

import vantorel_graphics as vg
from vantorel_graphics import _display

from conftest import RECORD_NAMES, graphics_parcel, sample_bytes


class Cells(html.parser.HTMLParser):
    """The text of every table cell, row by row, and every tag met."""

    def __init__(self, text):
        super().__init__()
        self.rows, self.tags, self.in_cell = [], set(), False
        self.feed(text)

    def handle_starttag(self, tag, attrs):
        self.tags.add(tag)
        if tag == "tr":
            self.rows.append([])
        elif tag in ("td", "th"):
            self.rows[-1].append("")
            self.in_cell = True

    def handle_endtag(self, tag):
        self.in_cell = self.in_cell and tag not in ("td", "th")

    def handle_data(self, data):
        if self.in_cell:
            self.rows[-1][-1] += data


def leaves(value, path=""):
    """(path, value) of every scalar and primitive array in a record's to_dict form."""
    if isinstance(value, dict):
        for name, field in value.items():
            yield from leaves(field, f"{path}.{name}" if path else name)
    elif isinstance(value, list) and value and isinstance(value[0], dict):
        for index, element in enumerate(value):
            yield from leaves(element, f"{path}[{index}]")
    else:
        yield path, value


def shows(text, value):
    """Whether a value cell shows the value: whole, or a long array by its ends and range."""
    if not isinstance(value, list):
        return text == str(value)
    if len(value) <= _display.SHOWN_VALUES:
        return text == str(value)
    return (text.startswith(f"[{value[0]}, ") and text.split("…")[1].startswith(f", {value[-2]}, {value[-1]}]")
            and f"min {min(value)}, max {max(value)}" in text)


@pytest.mark.parametrize("name", RECORD_NAMES)
def test_the_html_tree_shows_every_leaf_with_its_value(name):
    record = vg.decode(name, sample_bytes(name))
    page = record._repr_html_()
    ElementTree.fromstring(page)  # well formed
    cells = Cells(page)
    assert "script" not in cells.tags
    header, *body = cells.rows
    assert header == ["field", "kind", "value"]
    shown = {path: value for path, _, value in body if value}
    expected = dict(leaves(record.to_dict()))
    assert shown.keys() == expected.keys()
    assert all(shows(shown[path], value) for path, value in expected.items()), shown


def test_the_html_tree_names_kinds_and_nests_records():
    body = Cells(vg.SfInfo()._repr_html_()).rows[1:]
    assert body[:3] == [["value1", "int32", "0"], ["cropRect2", "record CropRect", ""],
                        ["cropRect2.value1", "int32", "0"]]
    face = Cells(vg.DolbyFaceBeautyData()._repr_html_()).rows
    assert ["faceDetections", "record array of 15 DolbyFaceDetection", ""] in face
    assert ["faceDetections[14]", "record DolbyFaceDetection", ""] in face


@pytest.mark.parametrize("name", ["IspStatistics1024BinBatch4", "IspStatisticsBatch"])
def test_long_arrays_are_summarised(name):
    record = vg.decode(name, sample_bytes(name))
    assert len(record._repr_html_()) < len(repr(record)) / 4
    assert len(pretty(record)) < len(repr(record)) / 4


@pytest.mark.parametrize("text", ['<script>alert("x")</script>', "a & b", "<td>", "'\""])
def test_table_cells_and_headers_are_escaped(text):
    page = _display.table([text, "kind"], [[text, "<b>"]], [2])
    assert Cells(page).rows == [[text, "kind"], [text, "<b>"]]
    assert "<script" not in page


def test_pretty_text_names_every_field_and_wraps():
    record = vg.IspStatistics128BinBatch2()
    record.entries[1].bins[:] = range(128)
    text = pretty(record)
    assert text.startswith("IspStatistics128BinBatch2(entries=[IspStatistics128Bin(value1=0,")
    assert "bins=[0, 1, 2, …, 126, 127] (min 0, max 127)" in text
    assert all(len(line) <= 100 for line in text.splitlines())
    assert pretty(vg.CropRect(value3=-7)) == "CropRect(value1=0, value2=0, value3=-7, value4=0)"
    assert pretty(vg.SfInfo().cropRect2) == "CropRect(value1=0, value2=0, value3=0, value4=0)"


@pytest.fixture(scope="module")
def histograms():
    """25 histograms, each field distinct per record, as decode_batch reads them back."""
    batch = vg.Batch(vg.IspStatistics128Bin, 25)
    batch.column("value1")[:] = range(100, 125)
    batch.column("bins")[:] = [[row * 1000 + column for column in range(128)] for row in range(25)]
    return vg.decode_batch(vg.IspStatistics128Bin, vg.encode(batch))


def test_the_batch_html_shows_its_first_rows_by_column(histograms):
    page = histograms._repr_html_()
    ElementTree.fromstring(page)
    assert page.startswith("<div><strong>Batch of 25 IspStatistics128Bin</strong>, the first 10 shown")
    header, *body = Cells(page).rows
    assert header == ["record", "byte", *histograms.columns()]
    assert len(body) == _display.SHOWN_ROWS
    for index, row in enumerate(body):
        cells = dict(zip(header, row))
        assert (cells["record"], cells["byte"], cells["value1"]) == (
            str(index), str(histograms.offsets[index]), str(100 + index))
        assert shows(cells["bins"], [index * 1000 + column for column in range(128)])


@pytest.mark.parametrize("count", [0, 3])
def test_a_short_batch_shows_whole(count):
    page = vg.Batch(vg.CropRect, count)._repr_html_()
    assert page.startswith(f"<div><strong>Batch of {count} CropRect</strong>\n")
    assert len(Cells(page).rows) == 1 + count


def test_the_batch_html_says_why_a_read_stopped(histograms):
    cut = vg.encode(histograms)[:-5]
    stopped = vg.decode_batch(vg.IspStatistics128Bin, cut, errors="stop")
    assert len(Cells(stopped._repr_html_()).rows) == 1 + _display.SHOWN_ROWS
    assert f"<p>Stopped: {html.escape(str(stopped.failure))}</p>" in stopped._repr_html_()
    assert histograms.failure is None and "Stopped" not in histograms._repr_html_()


def test_the_batch_pretty_text_is_its_one_line_repr(histograms):
    assert pretty(histograms) == repr(histograms) == "<Batch of 25 IspStatistics128Bin>"
    assert pretty([histograms[:2]]) == "[<Batch of 2 IspStatistics128Bin>]"


def inspector_kinds():
    """Each record's fields and their kinds in words, from `graphics-parcel schema`."""
    kinds, record = {}, None
    for line in graphics_parcel("schema").stdout.decode().splitlines():
        if line and not line.startswith((" ", "#")):
            record = kinds.setdefault(line.split()[0], [])
        elif line.startswith("  @"):
            _, field, kind = line.split(maxsplit=2)
            record.append((field, kind))
    return kinds


@pytest.mark.parametrize("name", RECORD_NAMES)
def test_help_lists_every_field_with_its_wire_kind(name):
    cls = vg.RECORDS[name]
    text = pydoc.render_doc(cls, renderer=pydoc.plaintext)
    assert cls.DESCRIPTOR in text
    for field, kind in inspector_kinds()[name]:
        assert re.search(rf"^ \|\s+{re.escape(field)} +{re.escape(kind)}$", text, re.MULTILINE), field
        assert getattr(cls, field).__doc__.startswith(kind)


def documented(thing):
    """A docstring without the signature lines pybind11 writes into it."""
    lines = (thing.__doc__ or "").splitlines()
    return "\n".join(line for line in lines if not re.match(r"\w+\(.*\) -> ", line)).strip()


def test_help_describes_the_functions_and_the_batch():
    for thing in (vg.decode, vg.encode, vg.decode_batch, vg.decode_all, vg.Batch, vg.Batch.column,
                  vg.Batch.columns, vg.Batch.to_dataframe, vg.Batch.offsets, vg.Batch.failure,
                  vg.Batch.record_class):
        assert documented(thing), thing
