"""The Dask readers on Dask's own schedulers and on a local cluster of two worker processes: the
same values as the single-process reader, failures that name their file, and a Batch's real size
in the workers' memory accounting."""

import os
import pathlib

import dask
import dask.sizeof
import numpy as np
import pandas as pd
import pytest

import vantorel_graphics as vg
import vantorel_graphics.dask as vgd

distributed = pytest.importorskip("distributed")

FRAME = len(vg.encode(vg.IspStatistics128Bin()))
# The package's own folder on the path: the workers import it as the tests do.
PACKAGE_PATH = str(pathlib.Path(vg.__file__).resolve().parent.parent)
# CropRect frames of an older writer, value1 alone in each, 8 bytes: five make two full frames' worth.
SHORT_FRAMES = b"".join(bytes.fromhex("08000000") + value.to_bytes(4, "little") for value in range(1, 6))


def stream(count, first):
    batch = vg.Batch(vg.IspStatistics128Bin, count)
    batch.column("value1")[:] = np.arange(first, first + count)
    batch.column("value7")[:] = np.arange(first, first + count) * 2**33
    batch.column("bins")[:] = np.arange(first, first + count)[:, np.newaxis] + np.arange(128)
    return batch


@pytest.fixture(scope="module")
def folder(tmp_path_factory):
    folder = tmp_path_factory.mktemp("fleet")
    for i, count in enumerate((3, 5, 0, 4)):
        (folder / f"{i}.bin").write_bytes(vg.encode(stream(count, 100 * i)))
    return folder


@pytest.fixture(scope="module")
def client():
    vgd.configure_workers()
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                                  dashboard_address=":0", env={"PYTHONPATH": PACKAGE_PATH}) as cluster, \
            distributed.Client(cluster) as client:
        yield client


def expected_frame(batch):
    frame = batch.to_dataframe()
    frame["source"] = batch.sources
    frame["offset"] = batch.offsets
    return frame


def test_the_dataframe_knows_its_columns_without_reading_a_file(tmp_path):
    (tmp_path / "a.bin").write_bytes(b"")
    frame = vgd.read_captures(str(tmp_path / "*.bin"), "SfInfo")
    os.remove(tmp_path / "a.bin")  # nothing has read it
    assert list(frame.columns) == vg.Batch("SfInfo", 0).columns() + ["source", "offset"]
    assert frame.dtypes["source"] == np.int32 and frame.dtypes["offset"] == np.int64


@pytest.mark.parametrize("scheduler", ["sync", "threads", "cluster"])
def test_the_dask_readers_give_what_read_captures_gives(folder, scheduler, request):
    one = vg.read_captures(str(folder / "*.bin"), vg.IspStatistics128Bin)
    frame = vgd.read_captures(str(folder / "*.bin"), vg.IspStatistics128Bin)
    bins = vgd.column(str(folder / "*.bin"), vg.IspStatistics128Bin, "bins")
    assert frame.npartitions == 4 and bins.chunks[0] == (3, 5, 0, 4) and bins.shape == (12, 128)
    if scheduler == "cluster":
        request.getfixturevalue("client")
        computed, values = dask.compute(frame, bins)
    else:
        computed, values = dask.compute(frame, bins, scheduler=scheduler)
    pd.testing.assert_frame_equal(computed.reset_index(drop=True), expected_frame(one))
    assert values.dtype == np.int32 and (values == one.column("bins")).all()


def test_the_mean_histogram_per_file_on_the_cluster(folder, client):
    bins = vgd.column(str(folder / "*.bin"), vg.IspStatistics128Bin, "bins")
    means = [block.mean(axis=0) for block in bins.to_delayed().ravel()]
    computed = dask.compute(*means)
    one = vg.read_captures(str(folder / "*.bin"), vg.IspStatistics128Bin)
    for source, mean in enumerate(computed):
        if (one.sources == source).any():
            assert np.allclose(mean, one.column("bins")[one.sources == source].mean(axis=0))


def test_a_scalar_leaf_and_files_of_shorter_frames(tmp_path):
    full = vg.Batch(vg.CropRect, 2)
    full.column("value1")[:] = [10, 11]
    (tmp_path / "new.bin").write_bytes(vg.encode(full))
    (tmp_path / "old.bin").write_bytes(SHORT_FRAMES[:24])
    value1 = vgd.column([tmp_path / "new.bin", tmp_path / "old.bin"], vg.CropRect, "value1")
    assert np.isnan(value1.shape[0])  # 24 bytes are no whole number of full frames: unknown until read
    assert value1.compute().tolist() == [10, 11, 1, 2, 3]


def test_a_file_whose_size_misleads_is_refused_by_name(tmp_path):
    (tmp_path / "old.bin").write_bytes(SHORT_FRAMES)
    value1 = vgd.column([tmp_path / "old.bin"], vg.CropRect, "value1")
    assert value1.shape == (2,)
    with pytest.raises(ValueError, match=f"{tmp_path / 'old.bin'} holds 5 records of CropRect, "
                                         "not the 2 its size gives for full frames"):
        value1.compute()


@pytest.mark.parametrize("reader", [
    lambda files: vgd.read_captures(files, vg.IspStatistics128Bin).value1.sum(),
    lambda files: vgd.column(files, vg.IspStatistics128Bin, "bins").sum(),
], ids=["dataframe", "array"])
def test_a_damaged_file_raises_through_the_cluster_naming_the_file_record_and_byte(folder, tmp_path, client, reader):
    damaged = tmp_path / "damaged.bin"
    damaged.write_bytes(vg.encode(stream(2, 0))[:-5])
    with pytest.raises(vg.DecodeError) as raised:
        reader([folder / "0.bin", damaged]).compute()
    error = raised.value
    alone = vg.decode_batch(vg.IspStatistics128Bin, damaged.read_bytes(), errors="stop").failure
    assert (error.file, error.index, error.path, error.offset) == (str(damaged), 1, alone.path, alone.offset)
    assert FRAME < error.offset < 2 * FRAME
    assert str(error).startswith(f"{damaged}: decode failed at record 1: the last {FRAME - 5} bytes")


def test_wrong_input_is_refused_before_anything_runs(folder):
    with pytest.raises(KeyError, match="'bin' is no leaf of IspStatistics128Bin"):
        vgd.column(str(folder / "*.bin"), vg.IspStatistics128Bin, "bin")
    with pytest.raises(FileNotFoundError, match="no capture file matches the pattern"):
        vgd.read_captures(str(folder / "*.none"), vg.IspStatistics128Bin)
    with pytest.raises(TypeError, match="expected a record class or its name"):
        vgd.read_captures(str(folder / "*.bin"), 5)


def test_a_batch_counts_its_real_size_in_dask_and_in_the_workers(folder, client):
    batch = vg.read_captures(str(folder / "*.bin"), vg.IspStatistics128Bin)
    assert dask.sizeof.sizeof(batch) >= len(batch) * FRAME
    held = client.submit(vg.read_captures, str(folder / "*.bin"), vg.IspStatistics128Bin)
    held.result()
    assert client.nbytes(summary=False)[held.key] >= len(batch) * FRAME


def test_the_workers_start_with_the_allocator_settings_they_decode_quickly_with(client):
    seen = client.run(lambda: {name: os.environ.get(name) for name in vgd.WORKER_ENVIRONMENT})
    assert list(seen.values()) == [vgd.WORKER_ENVIRONMENT] * 2
    assert dask.config.get("distributed.nanny.pre-spawn-environ")["OMP_NUM_THREADS"] == 1  # Dask's own kept
