"""Objects made by __new__ alone, without __init__, as pickle's copyreg makes them: records, their
arrays and the parcel are whole default values; a Batch refuses every use with TypeError."""

import copy
import pickle

import numpy as np
import pytest

import vantorel_graphics as vg
from conftest import RECORD_NAMES


def made_by_new(cls):
    return cls.__new__(cls)


@pytest.mark.parametrize("name", RECORD_NAMES)
def test_a_record_made_by_new_is_the_default_record(name):
    cls = vg.RECORDS[name]
    record = made_by_new(cls)
    assert vg.encode(record) == vg.encode(cls())
    assert record == cls() and repr(record) == repr(cls()) and record.to_dict() == cls().to_dict()
    assert pickle.loads(pickle.dumps(made_by_new(cls))) == cls()
    # Its first use need not be encode: a field read first gives the default too.
    assert made_by_new(cls).to_dict() == cls().to_dict()


def test_arrays_of_records_and_the_parcel_made_by_new_are_empty_defaults():
    array_type = type(vg.IspStatistics128BinBatch2().entries)
    entries = made_by_new(array_type)
    assert len(entries) == 2 and entries[1] == vg.IspStatistics128Bin()
    parcel = made_by_new(vg._native.Parcel)
    assert (parcel.size, parcel.position, parcel.marshal()) == (0, 0, b"")


def test_a_field_written_into_a_record_made_by_new_stays():
    record = made_by_new(vg.SfInfo)
    record.cropRect2.value3 = 7
    record.value1 = -1
    assert vg.decode(vg.SfInfo, vg.encode(record)) == vg.SfInfo(value1=-1, cropRect2=vg.CropRect(value3=7))


HOLLOW_BATCH_USES = [
    ("len", len),
    ("iteration", list),
    ("an index", lambda batch: batch[0]),
    ("a slice", lambda batch: batch[1:]),
    ("offsets", lambda batch: batch.offsets),
    ("a column", lambda batch: batch.column("value1")),
    ("columns", lambda batch: batch.columns()),
    ("record_class", lambda batch: batch.record_class),
    ("to_dataframe", lambda batch: batch.to_dataframe()),
    ("encode", vg.encode),
    ("__getstate__", lambda batch: batch.__getstate__()),
    ("pickle", pickle.dumps),
    ("copy", copy.copy),
    ("sources", lambda batch: batch.sources),
    ("files", lambda batch: batch.files),
    ("a mask", lambda batch: batch[np.array([True])]),
    ("an index list", lambda batch: batch[[0]]),
    ("concat", lambda batch: vg.concat([batch])),
    ("to_numpy", lambda batch: batch.to_numpy()),
]


@pytest.mark.parametrize("use", [use for _, use in HOLLOW_BATCH_USES], ids=[name for name, _ in HOLLOW_BATCH_USES])
def test_a_batch_made_by_new_refuses_every_use(use):
    with pytest.raises(TypeError, match=r"this Batch was made by Batch.__new__ alone .* Batch\(cls, count\)"):
        use(made_by_new(vg.Batch))


@pytest.mark.parametrize("use", [lambda decoder: decoder.feed(b"\x14\0\0\0"), lambda decoder: decoder.close(),
                                 lambda decoder: decoder.pending, lambda decoder: decoder.position],
                         ids=["feed", "close", "pending", "position"])
def test_a_stream_decoder_made_by_new_refuses_every_use(use):
    with pytest.raises(TypeError, match=r"StreamDecoder.__new__ alone .* StreamDecoder\(cls, errors=\.\.\.\)"):
        use(made_by_new(vg.StreamDecoder))


def test_a_batch_made_by_new_says_so_and_can_still_be_made_whole_by_unpickling():
    batch = made_by_new(vg.Batch)
    assert repr(batch) == "<Batch made without __init__>" and batch.failure is None
    whole = made_by_new(vg.Batch)
    whole.__setstate__(vg.Batch(vg.CropRect, 2).__getstate__())
    assert len(whole) == 2 and list(whole.offsets) == [0, 20]


@pytest.mark.parametrize("count, error, message", [
    (2**63, OverflowError, "count 9223372036854775808 does not fit in 64 bits"),
    (-1, ValueError, "count must be 0 or more, got -1"),
    ("2", TypeError, "count must be an integer, got str"),
    (2.0, TypeError, "count must be an integer, got float"),
])
def test_batch_count_is_refused_naming_the_argument(count, error, message):
    with pytest.raises(error, match=message):
        vg.Batch(vg.CropRect, count)


@pytest.mark.parametrize("protocol", [0, 1])
def test_pickle_protocols_that_make_the_common_base_class_are_refused(protocol):
    # copyreg makes pybind11's base class itself for these protocols, which once ended the process.
    for value in (vg.CropRect(), vg.Batch(vg.CropRect, 1), vg.IspStatistics128BinBatch2().entries):
        with pytest.raises(TypeError, match="pybind11_object is only the base of classes made in C"):
            pickle.dumps(value, protocol)
