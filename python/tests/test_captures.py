"""Many captures: batches by mask and index list, concat, from_records, and read_captures over a
table of small files, some damaged, with and without worker threads."""

import pickle
import sys

import numpy as np
import pytest

import vantorel_graphics as vg

FRAME = len(vg.encode(vg.IspStatistics128Bin()))


def stream(count, first=0):
    """`count` IspStatistics128Bin numbered from `first` in value1, with bins that say so too."""
    batch = vg.Batch(vg.IspStatistics128Bin, count)
    batch.column("value1")[:] = np.arange(first, first + count)
    batch.column("bins")[:] = np.arange(first, first + count)[:, np.newaxis] * 1000 + np.arange(128)
    return batch


def values(batch):
    return batch.column("value1").tolist()


def origins(batch):
    """Where each record came from: (file index, byte in its file)."""
    return list(zip(batch.sources.tolist(), batch.offsets.tolist()))


# A capture file's bytes by name: whole streams, one empty, one cut short, one with a bad frame.
GOOD = {"a.bin": vg.encode(stream(3, 0)), "b.bin": vg.encode(stream(4, 10)), "empty.bin": b"",
        "c.bin": vg.encode(stream(2, 20))}
CUT = vg.encode(stream(3, 30))[:-7]
# A frame whose size header reaches far past the data: not all there.
BAD_FRAME = vg.encode(stream(1, 40)) + (1 << 30).to_bytes(4, "little") + bytes(FRAME - 4)


@pytest.fixture
def folder(tmp_path):
    for name, data in GOOD.items():
        (tmp_path / name).write_bytes(data)
    return tmp_path


def test_a_mask_and_an_index_list_choose_records_as_numpy_does():
    batch = stream(6)
    mask = batch.column("value1") % 2 == 0
    cases = [(mask, [0, 2, 4]), ([5, -1, 0, 0], [5, 5, 0, 0]), (np.array([3, 1], np.uint8), [3, 1]),
             ([], []), (np.array([], np.int64), []), ([True] * 6, list(range(6)))]
    for key, expected in cases:
        chosen = batch[key]
        assert values(chosen) == expected, key
        assert chosen.offsets.tolist() == [i * FRAME for i in expected]
        assert chosen.sources.tolist() == [-1] * len(expected)
    chosen = batch[mask]
    chosen.column("value1")[:] = -1  # copies, as numpy's fancy indexing gives
    assert values(batch) == list(range(6))


@pytest.mark.parametrize("key, error, message", [
    (np.array([True, False]), IndexError, "a boolean mask of 2 values does not fit a batch of 6 records"),
    ([6], IndexError, "batch index 6 is out of range for 6 records"),
    (np.array([-7]), IndexError, "batch index -7 is out of range for 6 records"),
    (np.array([2**64 - 1], np.uint64), IndexError, "batch index 18446744073709551615 is out of range"),
    ([0.5], TypeError, "batch indices must be integers, slices, boolean masks or integer arrays, got list"),
    (np.zeros((2, 2), int), TypeError, "got an int64 array of shape (2, 2)"),
    ("value1", TypeError, "got str"),
    ([[0], [1, 2]], TypeError, "got list"),
])
def test_a_key_that_chooses_no_records_is_refused(key, error, message):
    with pytest.raises(error, match=message.replace("(", r"\(").replace(")", r"\)")):
        stream(6)[key]


def test_concat_joins_records_offsets_and_the_files_they_came_from(folder):
    read = vg.read_captures([folder / "a.bin", folder / "b.bin"], vg.IspStatistics128Bin)
    other = vg.read_captures([folder / "c.bin", folder / "b.bin"], vg.IspStatistics128Bin)
    joined = vg.concat([read[[4, 0]], stream(2, 90), other])
    assert values(joined) == [11, 0, 90, 91, 20, 21, 10, 11, 12, 13]
    # Each path once; each record still names its file and its byte there.
    assert joined.files == [str(folder / "a.bin"), str(folder / "b.bin"), str(folder / "c.bin")]
    assert origins(joined) == [(1, FRAME), (0, 0), (-1, 0), (-1, FRAME), (2, 0), (2, FRAME),
                               (1, 0), (1, FRAME), (1, 2 * FRAME), (1, 3 * FRAME)]
    assert vg.encode(joined) == vg.encode(read[[4, 0]]) + vg.encode(stream(2, 90)) + vg.encode(other)
    assert values(vg.concat(batch for batch in (stream(1), stream(1, 5)))) == [0, 5]


@pytest.mark.parametrize("parts, error, message", [
    ([], ValueError, "concat needs at least one batch, got none"),
    ([stream(1), vg.Batch(vg.CropRect, 1)], TypeError,
     "concat joins batches of one record type: batch 0 holds IspStatistics128Bin, batch 1 holds CropRect"),
    ([stream(1), vg.IspStatistics128Bin()], TypeError, "concat joins batches, got IspStatistics128Bin as item 1"),
])
def test_concat_refuses_what_is_not_batches_of_one_type(parts, error, message):
    with pytest.raises(error, match=message):
        vg.concat(parts)


def test_from_records_copies_records_and_views_in_order():
    batch = stream(3)
    made = vg.Batch.from_records(vg.IspStatistics128Bin, [batch[2], vg.IspStatistics128Bin(value1=7), batch[0]])
    assert values(made) == [2, 7, 0] and made.column("bins")[0, 5] == 2005
    assert made.offsets.tolist() == [0, FRAME, 2 * FRAME] and made.files == []
    made.column("value1")[:] = 0
    assert values(batch) == [0, 1, 2]
    assert len(vg.Batch.from_records("CropRect", [])) == 0
    with pytest.raises(TypeError, match="from_records makes a batch of IspStatistics128Bin: item 1 is a CropRect"):
        vg.Batch.from_records(vg.IspStatistics128Bin, [batch[0], vg.CropRect()])


@pytest.mark.parametrize("workers", [None, 1, 3])
def test_read_captures_reads_every_file_in_order_into_one_batch(folder, workers):
    batch = vg.read_captures(str(folder / "*.bin"), vg.IspStatistics128Bin, workers=workers)
    names = ["a.bin", "b.bin", "c.bin", "empty.bin"]  # a glob's matches, sorted
    assert batch.files == [str(folder / name) for name in names]
    assert values(batch) == [0, 1, 2, 10, 11, 12, 13, 20, 21]
    assert origins(batch) == [(0, 0), (0, FRAME), (0, 2 * FRAME), (1, 0), (1, FRAME), (1, 2 * FRAME),
                              (1, 3 * FRAME), (2, 0), (2, FRAME)]
    assert vg.encode(batch) == b"".join(GOOD[name] for name in names) and batch.failure is None
    assert batch.column("bins")[3, 1] == 10001


def test_a_file_of_shorter_frames_is_read_as_decode_batch_reads_it(tmp_path):
    # An older writer's CropRect frames, value1 alone in each: five of them fill the size of two
    # full frames, so the file size misleads and the file is read on its own.
    full = vg.Batch(vg.CropRect, 2)
    full.column("value3")[:] = [7, 8]
    short = b"".join(bytes.fromhex("08000000") + value.to_bytes(4, "little") for value in range(1, 6))
    (tmp_path / "new.bin").write_bytes(vg.encode(full))
    (tmp_path / "old.bin").write_bytes(short)
    batch = vg.read_captures([tmp_path / "new.bin", tmp_path / "old.bin"], vg.CropRect, workers=2)
    assert [(record.value1, record.value3) for record in batch] == [(0, 7), (0, 8)] + [(i, 0) for i in range(1, 6)]
    assert origins(batch) == [(0, 0), (0, 20)] + [(1, 8 * i) for i in range(5)]


@pytest.mark.parametrize("damaged, data, index, offset", [
    ("cut.bin", CUT, 2, 2 * FRAME),
    ("bad.bin", BAD_FRAME, 1, FRAME),
    ("not-captures.txt", b"not a capture file at all\n", 0, 0),
], ids=["cut short", "a frame past the end", "not captures"])
@pytest.mark.parametrize("workers", [None, 2])
def test_a_damaged_file_is_named_with_its_record_and_byte_counted_in_that_file(folder, damaged, data, index, offset,
                                                                             workers):
    (folder / damaged).write_bytes(data)
    paths = [folder / "a.bin", folder / damaged, folder / "c.bin"]
    with pytest.raises(vg.DecodeError) as raised:
        vg.read_captures(paths, vg.IspStatistics128Bin, workers=workers)
    error = raised.value
    assert (error.file, error.index) == (str(folder / damaged), index)
    assert str(error).startswith(f"{folder / damaged}: decode failed at record {index}: ")
    assert error.offset >= offset and error.offset < offset + FRAME
    alone = vg.decode_batch(vg.IspStatistics128Bin, data, errors="stop").failure
    assert (error.status, error.path, error.offset) == (alone.status, alone.path, alone.offset)
    stopped = vg.read_captures(paths, vg.IspStatistics128Bin, errors="stop", workers=workers)
    assert str(stopped.failure) == str(error) and stopped.failure.file == error.file
    # The good records before it, from the first file and the damaged one.
    assert vg.encode(stopped) == vg.encode(error.batch) == GOOD["a.bin"] + data[:index * FRAME]
    assert stopped.sources.tolist() == [0] * 3 + [1] * index and stopped.files == [str(p) for p in paths]
    restored = pickle.loads(pickle.dumps(error))
    assert (str(restored), restored.file) == (str(error), error.file)


def test_files_that_are_not_there_or_not_files_are_refused_by_name(folder):
    cases = [
        ([], ValueError, "read_captures needs at least one capture file, got an empty list"),
        (str(folder / "*.none"), FileNotFoundError, "no capture file matches the pattern"),
        ([folder / "a.bin", folder / "missing.bin"], FileNotFoundError, "missing.bin"),
        ([folder], IsADirectoryError, f"a directory, not a capture file: '{folder}'"),
    ]
    for paths, error, message in cases:
        with pytest.raises(error, match=message):
            vg.read_captures(paths, vg.IspStatistics128Bin)
    for arguments, error, message in [({"workers": 0}, ValueError, "workers must be 1 or more, got 0"),
                                      ({"workers": 2.0}, TypeError, "workers must be an integer or None"),
                                      ({"errors": "ignore"}, ValueError, "errors must be")]:
        with pytest.raises(error, match=message):
            vg.read_captures([folder / "a.bin"], vg.IspStatistics128Bin, **arguments)
    with pytest.raises(TypeError, match="expected a record class"):
        vg.read_captures([folder / "a.bin"], vg.IspStatistics128Bin())


def test_a_batch_pickles_with_the_files_its_records_came_from(folder):
    batch = vg.read_captures(str(folder / "*.bin"), vg.IspStatistics128Bin)[[8, 0]]
    back = pickle.loads(pickle.dumps(batch))
    assert (back.files, origins(back), values(back)) == (batch.files, origins(batch), values(batch))


def test_a_batch_counts_its_records_in_its_size():
    assert sys.getsizeof(stream(10_000)) - sys.getsizeof(stream(0)) >= 10_000 * FRAME


def test_worker_threads_read_the_same_batch_as_one_thread(tmp_path):
    parts = [vg.encode(stream(50, 100 * i)) for i in range(12)]
    for i, data in enumerate(parts):
        (tmp_path / f"{i:02}.bin").write_bytes(data)
    one = vg.read_captures(str(tmp_path / "*.bin"), vg.IspStatistics128Bin)
    many = vg.read_captures(str(tmp_path / "*.bin"), vg.IspStatistics128Bin, workers=4)
    assert vg.encode(one) == vg.encode(many) == b"".join(parts)
    assert origins(one) == origins(many)
