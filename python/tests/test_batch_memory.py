"""What a batch costs in memory per byte of data, by the C allocator's own count."""

import re

import pytest

import vantorel_graphics as vg
from conftest import RECORD_NAMES
from held_memory import held_bytes

BYTES_PER_DATA_BYTE = 8  # the bound docs/python.md states
ALLOCATOR_HEADERS = 256  # what the allocator adds to the records' and the offsets' blocks


def record_size(cls):
    return vg.Batch(cls, 2).column(vg.Batch(cls, 0).columns()[0]).strides[0]


def batch_and_its_memory(cls, data):
    before = held_bytes()
    batch = vg.decode_batch(cls, data)
    return batch, held_bytes() - before


SHORTEST_FRAMES = b"\x04\x00\x00\x00"  # a frame of its size header alone: every field left at its default


@pytest.mark.parametrize("name", RECORD_NAMES)
def test_short_frames_make_a_batch_within_the_bound_or_are_refused_before_it_is_made(name):
    cls = vg.RECORDS[name]
    data = SHORTEST_FRAMES * 256
    first = record_size(cls) + 8 + 4  # the record, its offset and its source
    if first * 256 > BYTES_PER_DATA_BYTE * len(data) + first:
        before = held_bytes()
        with pytest.raises(ValueError) as refused:
            vg.decode_batch(cls, data)
        assert held_bytes() - before < 4096
        assert re.search(f"the 1024 bytes hold 256 frames of {name}, 4 bytes each on average, .* a batch takes at most "
                         f"{BYTES_PER_DATA_BYTE} bytes per byte of data beyond its first record", str(refused.value))
        assert len(vg.decode_batch(cls, data, count=1)) == 1 and len(vg.decode_batch(cls, SHORTEST_FRAMES)) == 1
    else:
        batch, memory = batch_and_its_memory(cls, data)
        assert len(batch) == 256 and memory <= BYTES_PER_DATA_BYTE * len(data) + first + ALLOCATOR_HEADERS


@pytest.mark.parametrize("scale", [1, 4, 16])
def test_the_memory_of_a_batch_of_tiny_frames_grows_linearly_with_its_data(scale):
    data = SHORTEST_FRAMES * (16384 * scale)
    batch, memory = batch_and_its_memory(vg.CropRect, data)
    assert len(batch) == 16384 * scale
    assert memory <= BYTES_PER_DATA_BYTE * len(data) + ALLOCATOR_HEADERS


def test_whole_frames_of_every_record_fit_the_bound():
    for name in RECORD_NAMES:
        cls = vg.RECORDS[name]
        data = vg.encode(vg.Batch(cls, 64))
        batch, memory = batch_and_its_memory(cls, data)
        assert len(batch) == 64 and memory <= 1.5 * len(data) + 4096, name
