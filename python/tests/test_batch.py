"""Batches: records of one type read from a stream into one native array, its columns and its failures."""

import copy
import gc
import json
import pickle
import subprocess
import sys

import numpy as np
import pytest

import vantorel_graphics as vg
from conftest import RECORD_NAMES, graphics_parcel, inspector_failure, inspector_warnings, sample_bytes

FRAME = len(vg.encode(vg.IspStatistics128Bin()))


def stream(count):
    """`count` IspStatistics128Bin with distinct values, made through the columns."""
    batch = vg.Batch(vg.IspStatistics128Bin, count)
    batch.column("value1")[:] = np.arange(count)
    batch.column("value7")[:] = -np.arange(count) * 2**40
    batch.column("bins")[:] = np.arange(count * 128).reshape(count, 128)
    return batch


def leaf_value(record, path):
    """The leaf at an inspector path, through the record's own attributes."""
    value = record
    for part in path.replace("]", "").replace("[", ".").split("."):
        value = value[int(part)] if part.isdigit() else getattr(value, part)
    return value


def schema_leaves(layout, name, prefix=""):
    """Every scalar and primitive-array path of a record, from the inspector's layout."""
    for field in layout[name]["fields"]:
        path = prefix + field["name"]
        if field["kind"] == "record":
            yield from schema_leaves(layout, field["type"], path + ".")
        elif field["kind"] == "record array":
            for index in range(field["length"]):
                yield from schema_leaves(layout, field["element"], f"{path}[{index}].")
        else:
            yield path


def test_encode_writes_the_bytes_decode_batch_reads():
    batch = stream(5)
    data = vg.encode(batch)
    assert data == b"".join(vg.encode(record) for record in batch)
    back = vg.decode_batch(vg.IspStatistics128Bin, data)
    assert len(back) == 5 and back.failure is None and back.record_class is vg.IspStatistics128Bin
    assert [r.to_dict() for r in back] == [r.to_dict() for r in batch]
    assert list(back.offsets) == list(batch.offsets) == [i * FRAME for i in range(5)]
    assert back.offsets.dtype == np.int64
    assert vg.decode_all("IspStatistics128Bin", data) == list(back)
    assert len(vg.decode_batch("CropRect", b"")) == 0 and len(vg.Batch("CropRect", 0)) == 0


def test_indexing_slicing_and_iteration():
    batch = vg.decode_batch(vg.IspStatistics128Bin, vg.encode(stream(6)))
    assert [batch[i].value1 for i in (0, 5, -1, -6)] == [0, 5, 5, 0]
    for beyond in (6, -7):
        with pytest.raises(IndexError, match=f"batch index {beyond} is out of range for 6 records"):
            batch[beyond]
    assert [r.value1 for r in batch] == list(range(6))
    part = batch[4:1:-2]
    assert [r.value1 for r in part] == [4, 2] and list(part.offsets) == [4 * FRAME, 2 * FRAME]
    # A slice is a batch of its own: a copy.
    part[0].value1 = 40
    assert batch[4].value1 == 4


def test_records_are_views_that_keep_the_batch_alive():
    batch = vg.decode_batch(vg.IspStatistics128Bin, vg.encode(stream(3)))
    record, bins, column = batch[1], batch[1].bins, batch.column("bins")
    del batch
    gc.collect()
    record.value1 = 17
    bins[0] = -1
    assert record.bins[0] == -1 and column[1, 0] == -1
    assert record.value1 == 17 and vg.decode(vg.IspStatistics128Bin, vg.encode(record)).value1 == 17


@pytest.mark.parametrize("name", RECORD_NAMES)
def test_every_leaf_is_a_column_of_the_records_values(name, layout):
    data = sample_bytes(name) * 3
    batch = vg.decode_batch(name, data)
    assert batch.columns() == list(schema_leaves(layout, name))
    for path in batch.columns():
        column = batch.column(path)
        expected = np.array([np.asarray(leaf_value(record, path)) for record in batch])
        assert column.shape == expected.shape and (column == expected).all(), path
        assert column.flags.writeable and not column.flags.owndata, path


@pytest.mark.parametrize("name, path, shape, dtype", [
    ("IspStatistics128Bin", "bins", (4, 128), np.int32),
    ("IspStatistics128Bin", "value7", (4,), np.int64),
    ("IspStatistics128Bin", "bins[127]", (4,), np.int32),
    ("SfInfo", "cropRect2.value3", (4,), np.int32),
    ("IspStatisticsBatch", "entries[1].array11", (4, 1024), np.int32),
    ("DolbyFaceBeautyData", "value1", (4,), np.int8),
])
def test_a_column_writes_through_to_the_records_and_their_bytes(name, path, shape, dtype):
    batch = vg.Batch(name, 4)
    column = batch.column(path)
    assert column.shape == shape and column.dtype == dtype
    column[2] = 5
    assert (np.asarray(leaf_value(batch[2], path)) == 5).all()
    assert (np.asarray(leaf_value(vg.decode_batch(name, vg.encode(batch))[2], path)) == 5).all()
    assert (np.asarray(leaf_value(batch[1], path)) == 0).all()


def test_unknown_columns_are_refused():
    batch = vg.Batch(vg.IspStatistics128Bin, 1)
    for path in ("value9", "bins[128]", "bins[x]", "value1[0]", "entries[0].bins", ""):
        with pytest.raises(KeyError, match="is no leaf of IspStatistics128Bin"):
            batch.column(path)


@pytest.mark.parametrize("name, path, hint", [
    ("IspStatistics128Bin", "valu1", "did you mean 'value1'"),
    ("SfInfo", "cropRect2", "did you mean 'cropRect2.value1', 'cropRect2.value2', 'cropRect2.value3'?"),
    ("IspStatisticsBatch", "entries[1]", "did you mean 'entries[1].value1', 'entries[1].value2',"),
    ("IspStatistics128Bin", "frame", None),
])
def test_an_unknown_column_names_the_leaves_it_may_mean(name, path, hint):
    with pytest.raises(KeyError) as raised:
        vg.Batch(name, 1).column(path)
    message = raised.value.args[0]
    assert message.startswith(f"'{path}' is no leaf of {name}") and message.endswith("; Batch.columns() lists them")
    assert (hint in message) if hint else ("did you mean" not in message)


def test_to_dataframe_has_the_offset_and_a_column_per_scalar_leaf_in_its_own_dtype():
    batch = stream(4)
    frame = batch.to_dataframe()
    assert list(frame.columns) == ["offset"] + [f"value{i}" for i in range(1, 9)]
    assert list(frame["offset"]) == list(batch.offsets)
    assert frame["value1"].dtype == np.int32 and frame["value7"].dtype == np.int64
    assert list(frame["value7"]) == list(batch.column("value7")) and len(frame) == 4


@pytest.mark.parametrize("name", RECORD_NAMES)
def test_to_dataframe_holds_every_scalar_column_of_every_record_type(name):
    batch = vg.decode_batch(name, sample_bytes(name) * 3)
    scalars = [path for path in batch.columns() if batch.column(path).ndim == 1]
    frame = batch.to_dataframe()
    assert list(frame.columns) == ["offset"] + scalars and len(frame) == len(batch)
    for path in scalars:
        column = batch.column(path)
        assert frame[path].dtype == column.dtype and (frame[path].to_numpy() == column).all(), path


def test_pandas_is_imported_only_when_a_dataframe_is_asked_for():
    code = ("import sys, vantorel_graphics as vg; b = vg.Batch('SfInfo', 2); b.column('value1'); b.columns();"
            "assert 'pandas' not in sys.modules; b.to_dataframe(); assert 'pandas' in sys.modules")
    subprocess.run([sys.executable, "-c", code], check=True)


def test_count_and_offset_choose_the_records():
    data = vg.encode(stream(5))
    assert [r.value1 for r in vg.decode_batch(vg.IspStatistics128Bin, data, count=2)] == [0, 1]
    assert len(vg.decode_batch(vg.IspStatistics128Bin, data, count=0)) == 0
    assert len(vg.decode_batch(vg.IspStatistics128Bin, data, count=9)) == 5
    assert len(vg.decode_batch(vg.IspStatistics128Bin, data, count=2**63 - 1)) == 5
    later = vg.decode_batch(vg.IspStatistics128Bin, data, offset=3 * FRAME)
    assert [r.value1 for r in later] == [3, 4] and list(later.offsets) == [3 * FRAME, 4 * FRAME]


def failed(data, name, **arguments):
    """The batch's failure, raised and stopped at, checked to be the same failure."""
    with pytest.raises(vg.DecodeError) as raised:
        vg.decode_batch(name, data, **arguments)
    stopped = vg.decode_batch(name, data, errors="stop", **arguments)
    error = raised.value
    assert str(stopped.failure) == str(error)
    assert [r.to_dict() for r in stopped] == [r.to_dict() for r in error.batch]
    return error, stopped


@pytest.mark.parametrize("cut", [1, 3, 4, 100, FRAME - 4])
def test_a_cut_last_record_is_named_as_trailing_bytes_after_the_good_records(cut):
    data = vg.encode(stream(4))[:-cut]
    error, batch = failed(data, vg.IspStatistics128Bin)
    assert len(batch) == 3 and error.index == 3 and [r.value1 for r in batch] == [0, 1, 2]
    assert error.trailing == FRAME - cut
    assert f"decode failed at record 3: the last {FRAME - cut} bytes are not a whole IspStatistics128Bin" in str(error)
    status, path, offset, reason = inspector_failure("IspStatistics128Bin", data[3 * FRAME:])
    assert (error.status, error.path, error.offset) == (status, path, 3 * FRAME + offset)
    assert error.record.value1 == (3 if FRAME - cut >= 8 else 0)


def test_a_refused_record_in_the_middle_stops_the_batch_with_its_place():
    good = vg.encode(vg.SfInfo(value1=1))
    # An SfInfo whose second crop rectangle is marked absent.
    bad = bytes.fromhex("54000000 07000000 01000000 14000000 00000000 00000000 80070000 38040000 00000000")
    error, batch = failed(good * 2 + bad + good, vg.SfInfo)
    assert (error.index, len(batch), error.trailing) == (2, 2, None)
    assert (error.status_name, error.path, error.offset) == ("STATUS_UNEXPECTED_NULL", "SfInfo.cropRect3",
                                                             2 * len(good) + 32)
    assert error.record.value1 == 7
    assert str(error).startswith("decode failed at record 2: STATUS_UNEXPECTED_NULL")


def with_word(data, at, value):
    return data[:at] + value.to_bytes(4, "little", signed=True) + data[at + 4:]


BINS_COUNT = 44  # where an IspStatistics128Bin's bins count lies in its frame
CROP = vg.encode(vg.CropRect(value1=1))

TRAILING_CASES = [
    # (what, record, data, records read whole, trailing bytes or None)
    ("a count of 2**28 bins in record 1 of 10", "IspStatistics128Bin",
     with_word(vg.encode(stream(10)), FRAME + BINS_COUNT, 0x10000000), 1, None),
    ("a last frame claiming 24 of its 20 bytes", "CropRect", CROP + with_word(CROP, 0, 24), 1, 20),
    ("a last frame with 2 bytes", "CropRect", CROP + CROP[:2], 1, 2),
    ("a count of 2**28 bins in the last of 3", "IspStatistics128Bin",
     with_word(vg.encode(stream(3)), 2 * FRAME + BINS_COUNT, 0x10000000), 2, None),
]


@pytest.mark.parametrize("name, data, good, trailing", [case[1:] for case in TRAILING_CASES],
                         ids=[case[0] for case in TRAILING_CASES])
def test_only_a_frame_the_data_ends_inside_is_a_cut_record(name, data, good, trailing):
    error, batch = failed(data, name)
    assert (len(batch), error.index, error.trailing) == (good, good, trailing)
    assert ("are not a whole" in str(error)) == (trailing is not None)


def test_a_last_frame_claiming_past_the_data_fails_as_the_inspector_fails_it():
    data = CROP + with_word(CROP, 0, 24)
    error, batch = failed(data, "CropRect")
    report = graphics_parcel("decode", "CropRect", "--all", "--json", data=data).stdout.splitlines()
    first, cut = (json.loads(line) for line in report)
    assert first["status"] == "STATUS_OK (0)" and cut["status"] == "STATUS_NOT_ENOUGH_DATA (-61)"
    assert (len(batch), error.index, error.path, error.offset) == (1, cut["index"], cut["failure"]["path"],
                                                                    cut["failure"]["byte"])


def error_fields(error):
    return (str(error), error.status, error.path, error.offset, error.index, error.trailing, error.record)


def test_batches_and_decode_errors_pickle_whole_as_a_process_pool_sends_them():
    data = vg.encode(stream(3))
    for batch in (vg.decode_batch(vg.IspStatistics128Bin, data, offset=FRAME),
                  vg.decode_batch(vg.IspStatistics128Bin, data[:-5], errors="stop")):
        back = pickle.loads(pickle.dumps(batch))
        assert [r.to_dict() for r in back] == [r.to_dict() for r in batch]
        assert list(back.offsets) == list(batch.offsets) and str(back.failure) == str(batch.failure)
    assert error_fields(back.failure) == error_fields(batch.failure) and back.failure.batch is back
    with pytest.raises(vg.DecodeError) as raised:
        vg.decode(vg.CropRect, data[:7])
    for again in (pickle.loads(pickle.dumps(raised.value)), copy.copy(raised.value)):
        assert type(again) is vg.DecodeError and error_fields(again) == error_fields(raised.value)
    with pytest.raises(ValueError, match="a pickled Batch of CropRect does not hold whole records"):
        pickle.loads(pickle.dumps(vg.Batch(vg.CropRect, 2)).replace(vg.encode(vg.CropRect()), b"\x01" * 20))


def test_a_frame_that_reaches_past_the_data_is_not_whole():
    data = bytearray(vg.encode(vg.CropRect(value1=5)))
    data[0] = 24  # the frame claims four bytes more than there are
    error, batch = failed(bytes(data), vg.CropRect)
    assert len(batch) == 0 and error.trailing == 20 and error.record.value1 == 5


def test_batch_arguments_are_checked():
    data = vg.encode(stream(1))
    cases = [
        (dict(cls=vg.IspStatistics128Bin(), data=data), TypeError,
         "expected a record class, got an IspStatistics128Bin instance"),
        (dict(cls="Nothing", data=data), ValueError, "'Nothing' is no record type"),
        (dict(cls="CropRect", data=data, errors="ignore"), ValueError, "errors must be 'raise', 'stop' or 'skip'"),
        (dict(cls="CropRect", data=data, count=-1), ValueError, "count must be 0 or more"),
        (dict(cls="CropRect", data=data, offset=FRAME + 1), ValueError, "is outside the data"),
        (dict(cls="CropRect", data="text"), TypeError, "expected bytes-like data, got str"),
    ]
    for arguments, error, message in cases:
        with pytest.raises(error, match=message):
            vg.decode_batch(**arguments)
    with pytest.raises(TypeError, match="expected a record class, got a CropRect instance"):
        vg.Batch(vg.CropRect(), 1)
    with pytest.raises(ValueError, match="count must be 0 or more"):
        vg.Batch(vg.CropRect, -1)


def test_arguments_of_the_wrong_type_are_named_without_quoting_the_data():
    data = bytes(1_000_000)
    cases = [
        (vg.decode_batch, dict(offset=2.0), TypeError, "offset must be an integer, got float"),
        (vg.decode_batch, dict(offset=10**30), OverflowError, f"offset {10**30} does not fit in 64 bits"),
        (vg.decode_batch, dict(count="2"), TypeError, "count must be an integer, got str"),
        (vg.decode_batch, dict(count=2.5), TypeError, "count must be an integer, got float"),
        (vg.decode_batch, dict(errors=None), TypeError, "errors must be 'raise', 'stop' or 'skip', got None"),
        (vg.decode, dict(offset=2.0), TypeError, "offset must be an integer, got float"),
    ]
    for function, arguments, error, message in cases:
        with pytest.raises(error, match=message) as raised:
            function(vg.CropRect, data, **arguments)
        assert len(str(raised.value)) < 100, arguments


def crop_bytes(*values):
    return b"".join(vg.encode(vg.CropRect(value1=value)) for value in values)


BAD = b"\x02\0\0\0"  # a size header below 4: refused wherever it stands
SHORT = b"\x08\0\0\0\x63\0\0\0"  # a short frame: a record that reads, but not one of the stream's
# Each stream: (data, the value1 of each good record, each failure's (index, start, skipped)).
SKIPPED = {
    "a broken header between good records": (crop_bytes(1) + BAD + crop_bytes(2)[4:] + crop_bytes(3), [1, 3],
                                              [(1, 20, 20)]),
    "a short frame inside the damage is passed over": (crop_bytes(1) + BAD + SHORT + crop_bytes(2), [1, 2],
                                                       [(1, 20, 12)]),
    "a frame that reads but is followed by damage is passed over": (
        crop_bytes(1) + BAD + crop_bytes(7) + BAD * 2 + crop_bytes(2, 3), [1, 2, 3], [(1, 20, 32)]),
    "a frame that reads and ends the data counts": (crop_bytes(1) + BAD + crop_bytes(9), [1, 9], [(1, 20, 4)]),
    "damage up to the end": (crop_bytes(1, 2) + BAD * 3, [1, 2], [(2, 40, 12)]),
    # The rule asks a second record to read, so a lone good one between damage goes with it.
    "a record between two damaged places": (BAD + crop_bytes(1) + BAD + crop_bytes(2), [2], [(0, 0, 28)]),
    "a cut last record": (crop_bytes(1, 2) + crop_bytes(3)[:12], [1, 2], [(2, 40, 12)]),
}


@pytest.mark.parametrize("name", SKIPPED)
def test_skipping_keeps_every_good_record_and_passes_over_the_damage(name):
    data, values, failures = SKIPPED[name]
    batch = vg.decode_batch(vg.CropRect, data, errors="skip")
    assert list(batch.column("value1")) == values
    assert [(f.index, f.start, f.skipped) for f in batch.failures] == failures
    assert batch.failure is None and f"{len(failures)} failed record" in repr(batch)
    # The good records' own offsets, where their bytes decode alone.
    assert [vg.decode(vg.CropRect, data, offset).value1 for offset in batch.offsets] == values
    first = batch.failures[0]
    assert isinstance(first, vg.DecodeError) and first.batch is batch and first.offset >= first.start
    assert pickle.loads(pickle.dumps(batch)).failures[0].start == first.start


def test_a_stopped_read_says_so_and_lists_its_one_failure():
    data = crop_bytes(1) + BAD + crop_bytes(2)
    stopped = vg.decode_batch(vg.CropRect, data, errors="stop")
    assert stopped.failures == [stopped.failure] and stopped.failure.start == 20 and stopped.failure.skipped is None
    assert repr(stopped) == f"<Batch of 1 CropRect; stopped: {stopped.failure}>"
    assert repr(vg.decode_batch(vg.CropRect, data[:20])) == "<Batch of 1 CropRect>"


def with_word(data, index, value):
    words = bytearray(data)
    words[4 * index:4 * index + 4] = value.to_bytes(4, "little", signed=True)
    return bytes(words)


SF = sample_bytes("SfInfo")
# Records the library reads and the inspector warns of; each is read twice in a row.
WARNED = {
    "a presence flag of 7": ("SfInfo", with_word(SF, 2, 7)),
    "a presence flag of -1": ("SfInfo", with_word(SF, 2, -1)),
    "a contained frame beyond its container": ("SfInfo", with_word(SF, 3, 0x30)),
}


@pytest.mark.parametrize("name", WARNED)
def test_a_batch_carries_the_warnings_the_inspector_gives(name):
    record, data = WARNED[name]
    said = inspector_warnings(record, data * 2)
    assert said, "the fixture must be one the inspector warns of"
    batch = vg.decode_batch(record, data * 2, errors="stop")
    assert batch.failure is None and len(batch) == 2
    assert [(path, text) for index, path, text in batch.warnings if index == 0] == said
    assert {index for index, _, _ in batch.warnings} == {0, 1}
    assert vg.decode_batch(record, sample_bytes(record) * 2).warnings == []
    # Decoded in pieces, the same warnings name the same bytes.
    decoder = vg.StreamDecoder(record)
    pieces = [decoder.feed(data), decoder.feed(data)]
    assert [(path, text) for piece in pieces for _, path, text in piece.warnings] == [
        (path, text) for _, path, text in batch.warnings]


def test_a_short_frame_is_no_warning():
    # What an older writer sends: the inspector notes it, and a stream of them is ordinary.
    short = with_word(vg.encode(vg.CropRect(value1=1)), 0, 16)[:16]
    assert inspector_warnings("CropRect", short) == []
    assert vg.decode_batch(vg.CropRect, short * 3).warnings == []
