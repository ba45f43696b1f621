"""A batch as columns: structured arrays both ways, xarray Datasets and HDF5 round trips, for
every record type, and the groups read_hdf5 refuses."""

import json
import subprocess
import sys

import h5py
import numpy as np
import pytest

import vantorel_graphics as vg
from conftest import RECORD_NAMES, sample_bytes


def samples(name, copies=3):
    """The inspector's sample of the record, `copies` times, its records made distinct."""
    batch = vg.decode_batch(name, sample_bytes(name) * copies)
    first = batch.column(batch.columns()[0])
    first += np.arange(copies, dtype=first.dtype).reshape(-1, *[1] * (first.ndim - 1))
    return batch


@pytest.mark.parametrize("name", RECORD_NAMES)
def test_a_structured_array_views_every_leaf_and_reads_back_to_the_same_bytes(name):
    batch = samples(name)
    table = batch.to_numpy()
    assert list(table.dtype.names) == batch.columns() and table.shape == (3,)
    for path in batch.columns():
        assert (table[path] == batch.column(path)).all(), path
        assert table[path].dtype == batch.column(path).dtype and table[path].shape == batch.column(path).shape
    assert np.shares_memory(table, batch.column(batch.columns()[-1]))
    assert vg.encode(vg.Batch.from_numpy(name, table)) == vg.encode(batch)
    assert vg.encode(vg.Batch.from_numpy(name, table.copy())) == vg.encode(batch)


def test_a_structured_array_writes_through_and_keeps_the_batch_alive():
    table = vg.Batch(vg.IspStatistics128Bin, 2).to_numpy()
    table["bins"][1, 3] = 9
    table["value7"][0] = -2**40
    batch = vg.Batch.from_numpy(vg.IspStatistics128Bin, table)
    assert batch[1].bins[3] == 9 and batch[0].value7 == -2**40
    assert vg.Batch(vg.CropRect, 0).to_numpy().shape == (0,)


def test_from_numpy_takes_safely_cast_fields_of_any_layout():
    fields = [(f"value{i}", np.int16) for i in range(1, 7)] + [("value7", np.int64), ("value8", np.int8),
                                                               ("bins", np.int32, (128,)), ("extra", np.float64)]
    table = np.zeros(2, dtype=fields)
    table["value8"] = [-1, 5]
    table["bins"][1] = np.arange(128)
    batch = vg.Batch.from_numpy("IspStatistics128Bin", table)
    assert batch.column("value8").tolist() == [-1, 5] and batch.column("bins")[1, 127] == 127


@pytest.mark.parametrize("change, error, message", [
    (lambda t: t[["value1"]], ValueError, "the array has no field 'value2', a leaf of CropRect"),
    (lambda t: t.astype([(n, np.int64) for n in t.dtype.names]), TypeError,
     r"field 'value1' is int64 \(\): CropRect.value1 holds int32 \(\)"),
    (lambda t: t["value1"], TypeError, "from_numpy takes a one-dimensional structured array"),
    (lambda t: t.reshape(1, 2), TypeError, "from_numpy takes a one-dimensional structured array, got 2 dimensions"),
])
def test_from_numpy_refuses_an_array_that_is_not_the_records(change, error, message):
    table = vg.Batch(vg.CropRect, 2).to_numpy().copy()
    with pytest.raises(error, match=message):
        vg.Batch.from_numpy(vg.CropRect, change(table))


def test_to_xarray_labels_each_leaf_with_its_dimensions_and_wire_kind():
    batch = samples("IspStatisticsBatch")
    data = batch.to_xarray()
    assert data.attrs["record_type"] == "IspStatisticsBatch" and dict(data.sizes)["record"] == 3
    bins = data["entries[1].array11"]
    assert bins.dims == ("record", "entries[1].array11_index") and bins.shape == (3, 1024)
    assert bins.attrs["wire_kind"] == "array of 1024 int32" and data["value2"].attrs["wire_kind"] == "int32"
    assert (bins.values == batch.column("entries[1].array11")).all()
    assert np.shares_memory(bins.values, batch.column("entries[1].array11"))
    assert data["offset"].values.tolist() == batch.offsets.tolist() and data["source"].values.tolist() == [-1] * 3
    assert list(data.data_vars) == batch.columns()
    kinds = {path: data[path].attrs["wire_kind"] for path in batch.columns()}
    assert {kinds[path] for path in ("entries[0].value1", "value2")} == {"int32"}


def test_byte_fields_are_named_as_the_inspector_names_them():
    data = samples("DolbyFaceBeautyData").to_xarray()
    assert data["value1"].attrs["wire_kind"] == "byte" and data["value1"].dtype == np.int8


@pytest.mark.parametrize("name", RECORD_NAMES)
def test_hdf5_round_trips_every_record_type_to_equal_bytes(name, tmp_path):
    batch = samples(name)
    batch.to_hdf5(tmp_path / "batch.h5")
    back = vg.read_hdf5(tmp_path / "batch.h5")
    assert back.record_class is batch.record_class and vg.encode(back) == vg.encode(batch)
    assert back.offsets.tolist() == batch.offsets.tolist()


def test_hdf5_keeps_where_records_came_from_in_a_group_of_a_file(tmp_path):
    for i in range(2):
        (tmp_path / f"{i}.bin").write_bytes(vg.encode(samples("SfInfo", 2 + i)))
    batch = vg.read_captures(str(tmp_path / "*.bin"), vg.SfInfo)
    with h5py.File(tmp_path / "fleet.h5", "w") as file:
        batch.to_hdf5(file.create_group("day1"), compression=None)
        batch[[4]].to_hdf5(file.create_group("day2"))
        assert file["day1/cropRect2.value3"].chunks is not None and file["day1/value1"].compression is None
        assert file["day2/value1"].compression == "gzip" and file["day1"].attrs["record_type"] == "SfInfo"
    with h5py.File(tmp_path / "fleet.h5", "r") as file:
        day1, day2 = vg.read_hdf5(file["day1"], vg.SfInfo), vg.read_hdf5(file["day2"])
    assert vg.encode(day1) == vg.encode(batch) and day1.files == batch.files
    assert day1.sources.tolist() == [0, 0, 1, 1, 1] and day1.offsets.tolist() == batch.offsets.tolist()
    assert (day2.sources.tolist(), day2.files) == ([1], batch.files)
    vg.Batch(vg.SfInfo, 0).to_hdf5(tmp_path / "empty.h5")
    assert len(vg.read_hdf5(tmp_path / "empty.h5")) == 0


def rewritten(path, change):
    with h5py.File(path, "a") as file:
        change(file)
    return path


@pytest.mark.parametrize("change, error, message", [
    (lambda f: f.attrs.__delitem__("record_type"), ValueError, "holds no batch: it has no record_type attribute"),
    (lambda f: f.attrs.__setitem__("record_type", "Nothing"), ValueError, "holds 'Nothing', which is no record type"),
    (lambda f: f.attrs.__setitem__("layout_version", 2), ValueError,
     "is in layout version 2; this package reads version 1"),
    (lambda f: f.attrs.__setitem__("leaves", json.dumps([["value1", "int64", 0]])), ValueError,
     "holds CropRect in another layout of its fields than this package's"),
    (lambda f: f.__delitem__("value3"), ValueError, "has no dataset 'value3'"),
    (lambda f: f.__delitem__("_offsets"), ValueError, "has no dataset '_offsets'"),
    (lambda f: (f.__delitem__("value2"), f.create_dataset("value2", data=np.zeros(1, np.int32))), ValueError,
     "dataset 'value2' holds another number of records than 2"),
])
def test_read_hdf5_refuses_a_group_that_is_not_a_batch_of_this_layout(change, error, message, tmp_path):
    vg.Batch(vg.CropRect, 2).to_hdf5(tmp_path / "crops.h5")
    with pytest.raises(error, match=message):
        vg.read_hdf5(rewritten(tmp_path / "crops.h5", change))


def test_read_hdf5_refuses_another_record_type_than_asked_for(tmp_path):
    vg.Batch(vg.CropRect, 2).to_hdf5(tmp_path / "crops.h5")
    with pytest.raises(TypeError, match=f"HDF5 group '/' of {tmp_path / 'crops.h5'} holds CropRect, not SfInfo"):
        vg.read_hdf5(tmp_path / "crops.h5", vg.SfInfo)
    with pytest.raises(TypeError, match="expected a path or an h5py Group, got int"):
        vg.read_hdf5(3)
    (tmp_path / "captures.bin").write_bytes(vg.encode(vg.CropRect()))
    for path, error in [(tmp_path / "missing.h5", FileNotFoundError), (tmp_path / "captures.bin", OSError),
                        (tmp_path, OSError)]:
        with pytest.raises(error, match=f"^{path}: "):
            vg.read_hdf5(path)


def test_xarray_and_h5py_are_imported_only_when_called():
    code = ("import sys, vantorel_graphics as vg; b = vg.Batch('SfInfo', 2); b.to_numpy();"
            "assert 'xarray' not in sys.modules and 'h5py' not in sys.modules and 'dask' not in sys.modules;"
            "b.to_xarray(); assert 'xarray' in sys.modules")
    subprocess.run([sys.executable, "-c", code], check=True)
