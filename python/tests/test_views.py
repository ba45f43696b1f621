"""Arrays and contained records are views of the record's own memory."""

import gc

import numpy as np
import pytest

import vantorel_graphics as vg
from conftest import sample_bytes

DTYPES = {"byte": np.int8, "int32": np.int32, "int64": np.int64}


def array_fields(layout):
    return [(record, field) for record in layout.values() for field in record["fields"] if field["kind"] == "array"]


def test_every_primitive_array_is_a_writable_view_of_its_dtype_and_length(layout):
    for record, field in array_fields(layout):
        owner = vg.RECORDS[record["name"]]()
        view = getattr(owner, field["name"])
        where = f"{record['name']}.{field['name']}"
        assert isinstance(view, np.ndarray), where
        assert view.dtype == DTYPES[field["element"]] and view.shape == (field["length"],), where
        assert not view.flags.owndata and view.flags.writeable, where
        assert np.shares_memory(view, getattr(owner, field["name"])), where


def test_writing_through_a_view_changes_the_bytes():
    record = vg.IspStatistics128Bin()
    before = vg.encode(record)
    record.bins[3] = 7
    changed = vg.encode(record)
    assert changed != before
    assert vg.decode(vg.IspStatistics128Bin, changed).bins[3] == 7


def test_views_keep_their_record_alive():
    batch = vg.decode("IspStatistics128BinBatch2", sample_bytes("IspStatistics128BinBatch2"))
    expected = batch.entries[1].bins.copy()
    element = batch.entries[1]
    bins = element.bins
    entries = batch.entries
    del batch, element
    gc.collect()
    assert (bins == expected).all()
    bins[0] = 11
    assert entries[1].bins[0] == 11


def test_contained_records_and_elements_alias_their_owner():
    sf = vg.SfInfo()
    sf.cropRect2.value3 = 1920
    assert sf.cropRect2.value3 == 1920 and sf.to_dict()["cropRect2"]["value3"] == 1920
    batch = vg.IspStatistics128BinBatch4()
    batch.entries[-1].value8 = -5
    assert batch.entries[3].value8 == -5
    assert len(batch.entries) == 4 and [e.value8 for e in batch.entries] == [0, 0, 0, -5]
    for beyond in (4, -5):
        with pytest.raises(IndexError):
            batch.entries[beyond]


ASSIGNMENTS = {
    "a list": [1] * 128,
    "a tuple": tuple(range(128)),
    "a numpy array of the field's dtype": np.arange(128, dtype=np.int32),
    "a numpy array of another integer dtype": np.arange(128, dtype=np.int64),
}


@pytest.mark.parametrize("value", ASSIGNMENTS.values(), ids=ASSIGNMENTS.keys())
def test_assigning_a_whole_array_copies_it_in(value):
    record = vg.IspStatistics128Bin()
    view = record.bins
    record.bins = value
    assert list(view) == list(value)


def test_assigning_records_copies_them_in():
    rect = vg.CropRect(value1=1)
    sf = vg.SfInfo(cropRect2=rect)
    rect.value1 = 2
    assert sf.cropRect2.value1 == 1
    batch = vg.IspStatistics128BinBatch2()
    batch.entries = [vg.IspStatistics128Bin(value1=1), vg.IspStatistics128Bin(value1=2)]
    batch.entries[0] = batch.entries[1]
    assert [e.value1 for e in batch.entries] == [2, 2]


def test_a_large_array_is_read_without_copying():
    record = vg.decode("IspStatisticsBatch", sample_bytes("IspStatisticsBatch"))
    first, second = record.entries[2].array11, record.entries[2].array11
    assert first.nbytes == 4096 and np.shares_memory(first, second)


def test_record_arrays_iterate_and_compare_element_by_element():
    first = vg.IspStatistics128BinBatch4()
    first.entries[2].value1 = 3
    assert [entry.value1 for entry in first.entries] == [0, 0, 3, 0]
    assert list(first.entries) == [first.entries[i] for i in range(4)]
    second = vg.IspStatistics128BinBatch4(entries=list(first.entries))
    assert first.entries == second.entries and not first.entries != second.entries
    second.entries[3].bins[0] = 1
    assert first.entries != second.entries and not first.entries == second.entries
    assert first.entries != vg.IspStatistics128BinBatch2().entries
