"""Every refusal: of values, of data, and of bytes the library will not read."""

import random

import numpy as np
import pytest

import vantorel_graphics as vg
from conftest import RECORD_NAMES, inspector_failure, sample_bytes

INT32_RANGE = "expected an integer from -2147483648 to 2147483647"

ASSIGNMENTS = [
    # (record, field, value, error, message)
    ("CropRect", "value3", 2**31, OverflowError, "CropRect.value3: 2147483648 is out of range for int32: " + INT32_RANGE),
    ("CropRect", "value3", -(2**31) - 1, OverflowError, "CropRect.value3: -2147483649 is out of range for int32"),
    ("CropRect", "value3", 2**70, OverflowError, "CropRect.value3: 1180591620717411303424 is out of range"),
    ("DolbyFacialAttribute", "value1", 128, OverflowError, "DolbyFacialAttribute.value1: 128 is out of range for int8"),
    ("IspStatistics128Bin", "value7", 2**63, OverflowError, "IspStatistics128Bin.value7: 9223372036854775808 is out"),
    ("CropRect", "value3", "7", TypeError, "CropRect.value3: " + INT32_RANGE + " (int32), got str"),
    ("CropRect", "value3", 1.0, TypeError, "CropRect.value3: " + INT32_RANGE + " (int32), got float"),
    ("CropRect", "value3", True, TypeError, "got bool"),
    ("CropRect", "value3", None, TypeError, "got NoneType"),
    ("IspStatistics128Bin", "bins", [0] * 3, ValueError, "IspStatistics128Bin.bins: expected 128 elements, got 3"),
    ("IspStatistics128Bin", "bins", np.zeros(129, np.int32), ValueError, "expected 128 elements, got 129"),
    ("IspStatistics128Bin", "bins", [0] * 127 + [2**40], OverflowError, "IspStatistics128Bin.bins[127]: 1099511627776"),
    ("IspStatistics128Bin", "bins", [0.5] * 128, TypeError, "IspStatistics128Bin.bins[0]: " + INT32_RANGE),
    ("IspStatistics128Bin", "bins", 5, TypeError, "IspStatistics128Bin.bins: expected a sequence of 128, got int"),
    ("IspStatistics128Bin", "bins", "x" * 128, TypeError, "expected a sequence of 128, got str"),
    ("SfInfo", "cropRect2", 5, TypeError, "SfInfo.cropRect2: expected a CropRect, got int"),
    ("SfInfo", "cropRect2", vg.DataspaceInfo(), TypeError, "expected a CropRect, got DataspaceInfo"),
    ("IspStatistics128BinBatch2", "entries", [vg.IspStatistics128Bin()], ValueError, "expected 2 elements, got 1"),
    ("IspStatistics128BinBatch2", "entries", [vg.IspStatistics128Bin(), 1], TypeError,
     "IspStatistics128BinBatch2.entries[1]: expected an IspStatistics128Bin, got int"),
    # numpy's bools, values too large to print, and arrays of other shapes and dtypes
    ("CropRect", "value3", np.True_, TypeError, "CropRect.value3: " + INT32_RANGE + " (int32), got bool_"),
    ("CropRect", "value3", np.array(True), TypeError, "CropRect.value3: " + INT32_RANGE + " (int32), got a bool array"),
    ("IspStatistics128Bin", "bins", np.ones(128, bool), TypeError,
     "IspStatistics128Bin.bins: expected 128 integers, got a bool array of shape (128,)"),
    ("IspStatistics128Bin", "bins", [np.False_] * 128, TypeError, "IspStatistics128Bin.bins[0]: " + INT32_RANGE),
    ("CropRect", "value1", 10**5000, OverflowError,
     f"CropRect.value1: an integer of {(10**5000).bit_length()} bits is out of range for int32: " + INT32_RANGE),
    ("CropRect", "value1", -(10**5000), OverflowError, "CropRect.value1: an integer of 16610 bits is out of range"),
    ("CropRect", "value1", np.array(5.0), TypeError, "CropRect.value1: " + INT32_RANGE + " (int32), got a float64 array of shape ()"),
    ("CropRect", "value1", np.arange(2), TypeError, "CropRect.value1: " + INT32_RANGE + " (int32), got an int64 array of shape (2,)"),
    ("IspStatistics128Bin", "bins", np.zeros((128, 1), np.int32), TypeError,
     "IspStatistics128Bin.bins: expected 128 integers, got an int32 array of shape (128, 1)"),
    ("IspStatistics128Bin", "bins", np.array(3), TypeError, "IspStatistics128Bin.bins: expected 128 integers, got an int64 array of shape ()"),
    ("IspStatistics128Bin", "bins", np.full(128, 0.5), TypeError, "IspStatistics128Bin.bins: expected 128 integers, got a float64 array"),
    ("IspStatistics128Bin", "bins", np.full(128, 2**40), OverflowError, "IspStatistics128Bin.bins[0]: 1099511627776 is out of range"),
    ("IspStatistics128BinBatch2", "entries", np.array(3), TypeError,
     "IspStatistics128BinBatch2.entries: expected a sequence of 2, got an int64 array of shape ()"),
]


@pytest.mark.parametrize("name, field, value, error, message", ASSIGNMENTS,
                         ids=[case[4] for case in ASSIGNMENTS])
def test_assignment_refuses_values_the_field_cannot_hold_and_changes_nothing(name, field, value, error, message):
    record = vg.decode(name, sample_bytes(name))
    before = vg.encode(record)
    with pytest.raises(error) as raised:
        setattr(record, field, value)
    assert message in str(raised.value)
    with pytest.raises(error) as raised:
        vg.RECORDS[name](**{field: value})
    assert message in str(raised.value)
    assert vg.encode(record) == before


def test_unknown_fields_are_refused():
    with pytest.raises(TypeError, match="CropRect.value9: CropRect has no such field"):
        vg.CropRect(value9=1)
    with pytest.raises(TypeError):
        vg.CropRect(1, 2)
    with pytest.raises(AttributeError):
        vg.CropRect().value9 = 1


DICTS = [
    # (dict, error, message)
    ({"cropRect2": {"value3": 2**31}}, OverflowError, "SfInfo.cropRect2.value3: 2147483648 is out of range"),
    ({"cropRect2": {"value9": 1}}, ValueError, "SfInfo.cropRect2.value9: CropRect has no such field"),
    ({"cropRect2": [1, 2]}, TypeError, "SfInfo.cropRect2: expected a CropRect, got list"),
    ({"value1": 1, "valueX": 2}, ValueError, "SfInfo.valueX: SfInfo has no such field"),
    ({1: 2}, TypeError, "SfInfo: field names are strings, got int"),
]


@pytest.mark.parametrize("fields, error, message", DICTS, ids=[case[2] for case in DICTS])
def test_from_dict_names_the_path_of_what_it_refuses(fields, error, message):
    with pytest.raises(error, match=message.replace("[", r"\[")):
        vg.SfInfo.from_dict(fields)


def test_an_element_dict_names_its_index():
    with pytest.raises(TypeError, match=r"IspStatistics128BinBatch2.entries\[1\]: expected an IspStatistics128Bin"):
        vg.IspStatistics128BinBatch2.from_dict({"entries": [{}, 7]})


DATA = [
    # (data, error, message)
    ("14000000", TypeError, "expected bytes-like data, got str"),
    (20, TypeError, "expected bytes-like data, got int"),
    (None, TypeError, "expected bytes-like data, got NoneType"),
]


@pytest.mark.parametrize("data, error, message", DATA, ids=[case[2] for case in DATA])
def test_data_must_be_bytes_like(data, error, message):
    with pytest.raises(error, match=message):
        vg.decode("CropRect", data)
    with pytest.raises(error, match=message):
        vg.decode_all("CropRect", data)


def test_any_bytes_like_object_is_data():
    data = sample_bytes("CropRect")
    expected = vg.decode("CropRect", data)
    for like in (bytearray(data), memoryview(data), np.frombuffer(data, np.int32), memoryview(b"xx" + data)[2:]):
        assert vg.decode("CropRect", like) == expected


def test_types_offsets_and_records_that_do_not_exist_are_refused():
    with pytest.raises(ValueError, match="'Nothing' is no record type"):
        vg.decode("Nothing", b"")
    with pytest.raises(TypeError, match="expected a record class or its name"):
        vg.decode(int, b"")
    with pytest.raises(TypeError, match="expected a record class, got an IspStatistics128Bin instance"):
        vg.decode(vg.IspStatistics128Bin(), b"")
    with pytest.raises(ValueError, match="position 24 is outside the data, 0 to 20"):
        vg.decode("CropRect", sample_bytes("CropRect"), offset=24)
    with pytest.raises(ValueError, match="position -4 is outside"):
        vg.decode("CropRect", sample_bytes("CropRect"), offset=-4)
    with pytest.raises(TypeError, match="expected a record or a Batch, got int"):
        vg.encode(5)


def test_a_failed_read_carries_its_status_place_and_partial_record():
    # An SfInfo whose second crop rectangle is marked absent.
    data = bytes.fromhex("54000000 07000000 01000000 14000000 00000000 00000000 80070000 38040000 00000000")
    with pytest.raises(vg.DecodeError) as raised:
        vg.decode(vg.SfInfo, data)
    error = raised.value
    assert str(error) == ("decode failed: STATUS_UNEXPECTED_NULL (-2147483640) at SfInfo.cropRect3, byte 32: "
                          "presence flag 0: the record is marked absent")
    assert error.reason == "presence flag 0: the record is marked absent"
    assert (error.status, error.status_name, error.path, error.offset) == (
        -2147483640, "STATUS_UNEXPECTED_NULL", "SfInfo.cropRect3", 32)
    assert error.record == vg.SfInfo(value1=7, cropRect2=vg.CropRect(value3=1920, value4=1080))
    assert isinstance(error, ValueError)


@pytest.mark.parametrize("name", ["HwcInfoV1", "IspStatistics128BinBatch2"])
def test_every_truncation_fails_where_the_inspector_says(name):
    data = sample_bytes(name)
    for length in range(len(data)):
        with pytest.raises(vg.DecodeError) as raised:
            vg.decode(name, data[:length])
        error = raised.value
        assert (error.status, error.path, error.offset, error.reason) == inspector_failure(name, data[:length]), length


@pytest.mark.parametrize("name, word, value", [
    ("IspStatistics128Bin", 11, 129),
    ("IspStatistics128Bin", 11, -2),
    ("NnModelInfo", 15, 3),
    ("SfInfo", 0, 2),
    ("SfInfo", 3, 2),
    ("HwcInfoV1", 2, 0),
])
def test_a_refusal_says_why_in_the_inspectors_words(name, word, value):
    data = with_word(sample_bytes(name), word, value)
    with pytest.raises(vg.DecodeError) as raised:
        vg.decode(name, data)
    status, path, offset, reason = inspector_failure(name, data)
    error = raised.value
    assert (error.status, error.path, error.offset, error.reason) == (status, path, offset, reason)
    assert str(error).endswith(f"byte {offset}: {reason}")
    stopped = vg.decode_batch(name, sample_bytes(name) + data, errors="stop").failure
    assert stopped.reason == reason and reason in str(stopped)


def with_word(data, index, value):
    words = bytearray(data)
    words[4 * index:4 * index + 4] = value.to_bytes(4, "little", signed=True)
    return bytes(words)


def test_no_bytes_crash_the_interpreter():
    rng = random.Random(18)
    for name in RECORD_NAMES:
        data = sample_bytes(name)
        # Every truncation of every sample.
        for length in range(len(data)):
            with pytest.raises(vg.DecodeError):
                vg.decode(name, data[:length])
        # Random bytes, and random words of the sizes and flags that frames hold.
        for _ in range(50):
            noise = bytes(rng.getrandbits(8) for _ in range(rng.randrange(64)))
            words = b"".join(rng.choice([b"\x01\0\0\0", b"\x14\0\0\0", b"\0\0\0\0", b"\xff\xff\xff\x7f"])
                             for _ in range(rng.randrange(16)))
            for garbage in (noise, words, data[:8] + noise):
                try:
                    vg.decode(name, garbage)
                except vg.DecodeError:
                    pass
