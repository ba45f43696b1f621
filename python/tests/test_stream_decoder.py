"""StreamDecoder: bytes fed in pieces of any size give exactly the records of one decode_batch."""

import pytest

import vantorel_graphics as vg
from conftest import sample_bytes


def damaged(name, count=6, at=2):
    """`count` samples of a record with the size header of record `at` below 4 and a cut record at the end."""
    one = sample_bytes(name)
    data = bytearray(one * count)
    data[at * len(one):at * len(one) + 4] = b"\x02\x00\x00\x00"
    return bytes(data) + one[: len(one) // 2]


def chunked(data, size):
    return [data[i:i + size] for i in range(0, len(data), size)] or [b""]


def summary(batches, errors):
    """What the batches hold, in order: each record's bytes and offset, each failure's place and text."""
    records, failures = [], []
    for batch in batches:
        records += [(vg.encode(record), int(offset)) for record, offset in zip(batch, batch.offsets)]
        failures += [(f.index, f.start, f.skipped, f.offset, str(f)) for f in batch.failures]
    return records, failures


def fed(name, data, size, errors):
    decoder = vg.StreamDecoder(name, errors=errors)
    batches = [decoder.feed(chunk) for chunk in chunked(data, size)]
    assert decoder.pending <= len(data)
    batches.append(decoder.close())
    return batches


@pytest.mark.parametrize("name", ["CropRect", "IspStatistics128Bin", "SfInfo", "HwcInfoV1"])
@pytest.mark.parametrize("size", [1, 3, 7, 61, 509, 10**6])
@pytest.mark.parametrize("errors", ["stop", "skip"])
def test_any_chunking_gives_the_records_of_one_decode_batch(name, size, errors):
    data = damaged(name)
    whole = vg.decode_batch(name, data, errors=errors)
    assert summary(fed(name, data, size, errors), errors) == summary([whole], errors)


@pytest.mark.parametrize("size", [1, 5, 10**6])
def test_a_record_comes_out_with_the_chunk_that_completes_it(size):
    one = sample_bytes("CropRect")
    decoder = vg.StreamDecoder(vg.CropRect)
    for number in range(3):
        pieces = chunked(one, size)
        counts = [len(decoder.feed(piece)) for piece in pieces]
        assert counts == [0] * (len(pieces) - 1) + [1]
        assert decoder.pending == 0 and decoder.position == (number + 1) * len(one)
    assert len(decoder.close()) == 0


def test_close_raises_or_reports_a_trailing_partial_record():
    one = sample_bytes("CropRect")
    raising = vg.StreamDecoder(vg.CropRect)
    assert len(raising.feed(one + one[:8])) == 1 and raising.pending == 8
    with pytest.raises(vg.DecodeError, match="the last 8 bytes are not a whole CropRect") as raised:
        raising.close()
    assert raised.value.index == 1 and raised.value.start == len(one)
    stopping = vg.StreamDecoder(vg.CropRect, errors="stop")
    stopping.feed(one[:8])
    end = stopping.close()
    assert len(end) == 0 and end.failure.trailing == 8 and end.failures == [end.failure]
    with pytest.raises(ValueError, match="feed\\(\\) after close\\(\\)"):
        stopping.feed(one)


def test_a_failure_without_skipping_ends_the_stream():
    data = damaged("CropRect")
    decoder = vg.StreamDecoder(vg.CropRect, errors="stop")
    first = decoder.feed(data)
    assert len(first) == 2 and first.failure.index == 2 and "stopped" in repr(first)
    assert len(decoder.feed(sample_bytes("CropRect"))) == 0 and decoder.pending == 0


def test_arguments_are_checked():
    with pytest.raises(ValueError, match="errors must be 'raise', 'stop' or 'skip'"):
        vg.StreamDecoder(vg.CropRect, errors="ignore")
    with pytest.raises(TypeError, match="expected bytes-like data, got str"):
        vg.StreamDecoder(vg.CropRect).feed("14 00 00 00")
