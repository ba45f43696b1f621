"""One record from the caller's buffer: read from only the bytes it can reach, whatever lies around it."""

import os
import subprocess
import sys

import numpy as np
import pytest

import vantorel_graphics as vg
from conftest import sample_bytes


def word(value):
    return value.to_bytes(4, "little", signed=True)


def outcome(name, data, offset=0):
    """The record read, or where the read failed: comparable across buffers."""
    try:
        return vg.decode(name, data, offset).to_dict()
    except vg.DecodeError as error:
        return (error.status, error.path, error.offset - offset, error.record.to_dict())


RECT = sample_bytes("CropRect")
SF = sample_bytes("SfInfo")
BINS = sample_bytes("IspStatistics128Bin")

# Frames whose bytes reach beyond or stop short of what their size header
# says, each followed by more data that a read must or must not see.
FRAMES = {
    "a complete frame": BINS,
    "a newer writer's frame with extra fields": word(len(BINS) + 8) + BINS[4:] + word(1) + word(2),
    "an older writer's frame that stops after value2": word(12) + BINS[4:12],
    "a frame whose last field starts inside it and ends beyond": word(60) + BINS[4:],
    "a size header that reaches past the data": word(10**6) + BINS[4:],
    "a size header below its own size": word(2) + BINS[4:],
    "a cut record": BINS[:300],
    "three bytes": BINS[:3],
}


@pytest.mark.parametrize("frame", FRAMES.values(), ids=FRAMES.keys())
def test_a_record_reads_the_same_at_the_end_of_a_large_buffer_as_from_its_own_bytes(frame):
    alone = outcome("IspStatistics128Bin", frame)
    for before in (b"", bytes(560), b"\x07" * 4096):
        for after in (b"", BINS * 3, b"\xff" * 64):
            assert outcome("IspStatistics128Bin", before + frame + after, len(before)) == outcome(
                "IspStatistics128Bin", frame + after), (len(before), len(after))
    assert outcome("IspStatistics128Bin", bytes(64) + frame, 64) == alone


def test_a_record_read_beyond_its_declared_size_is_read_from_the_bytes_beyond():
    # An SfInfo that declares 200 bytes, whose first crop rectangle claims 184
    # of them: the second one then starts at byte 196 and is read whole, to
    # byte 220, past both the declared size and a complete frame's.
    sf = word(200) + SF[4:12] + word(184) + RECT[4:]
    sf += bytes(196 - len(sf)) + word(1) + vg.encode(vg.CropRect(value1=9))
    expected = outcome("SfInfo", sf)
    assert expected["cropRect3"]["value1"] == 9
    for after in (b"", RECT):
        assert outcome("SfInfo", b"\0" * 8 + sf + after, 8) == outcome("SfInfo", sf + after) == expected
    assert outcome("SfInfo", b"\0" * 8 + sf[:210], 8) == outcome("SfInfo", sf[:210])


# Run alone, as the reused parcel keeps the largest buffer any decode before it took: what the
# C allocator holds after a failing decode of an 84-byte SfInfo (a crop rectangle marked absent,
# at byte 32) with 64 MiB after it, beyond what it held before.
HELD_AFTER_A_FAILING_DECODE = """
import vantorel_graphics as vg
from held_memory import held_bytes
bad = bytes.fromhex("54000000 07000000 01000000 14000000 00000000 00000000 80070000 38040000 00000000")
data = bad + bytes(84 - len(bad)) + bytes(64 << 20)
before = held_bytes()
try:
    vg.decode(vg.SfInfo, data)
except vg.DecodeError as error:
    print(error.path, error.offset, held_bytes() - before)
"""


def test_a_failing_decode_copies_only_what_its_read_reached():
    result = subprocess.run([sys.executable, "-c", HELD_AFTER_A_FAILING_DECODE], capture_output=True, text=True,
                            check=True, cwd=os.path.dirname(__file__))
    path, offset, held = result.stdout.split()
    assert (path, int(offset)) == ("SfInfo.cropRect3", 32)
    assert int(held) < 1 << 20


def strided(data):
    """The data's int32 words at every other element of a larger array."""
    words = np.zeros(len(data) // 2, np.int32)
    words[::2] = np.frombuffer(data, np.int32)
    return words[::2]


def test_strided_arrays_and_buffers_are_read_as_the_values_they_show():
    data = sample_bytes("IspStatisticsBatch")
    expected = vg.decode("IspStatisticsBatch", data)
    array = strided(data)
    assert not array.flags.c_contiguous
    for like in (array, memoryview(array), array[::-1][::-1]):
        assert vg.decode("IspStatisticsBatch", like) == expected
    records = vg.decode_batch("CropRect", strided(RECT * 4))
    assert len(records) == 4 and all(record == vg.decode("CropRect", RECT) for record in records)
    assert vg.Parcel.unmarshal(strided(RECT * 2)).read("CropRect") == vg.decode("CropRect", RECT)


def test_decode_takes_its_arguments_by_position_or_name():
    expected = vg.decode("CropRect", RECT)
    assert vg.decode(cls="CropRect", data=b"\0" * 4 + RECT, offset=4) == expected
    assert vg.decode("CropRect", b"\0" * 4 + RECT, np.int64(4)) == expected
    for arguments, keywords in [(("CropRect",), {}), (("CropRect", RECT, 0, 1), {}), (("CropRect", RECT), {"size": 1}),
                                (("CropRect", RECT), {"data": RECT}), ((), {"data": RECT})]:
        with pytest.raises(TypeError, match=r"decode\("):
            vg.decode(*arguments, **keywords)
    with pytest.raises(TypeError):
        vg.decode("CropRect", RECT, "0")
