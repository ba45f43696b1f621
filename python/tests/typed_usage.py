"""What a type checker sees of the package: the tests run mypy over this file, and run it.

Each assert_type is checked by mypy and is a no-op when run; each line marked
`type: ignore[...]` must be an error of that code, or mypy reports the ignore as unused.
"""

import pathlib
import tempfile
from typing import Any, Sequence, assert_type

import numpy as np
import numpy.typing as npt

import vantorel_graphics as vg
import vantorel_graphics.dask as vgd

data = vg.encode(vg.IspStatistics128BinBatch2())
pair = vg.decode(vg.IspStatistics128BinBatch2, data)
assert_type(pair, vg.IspStatistics128BinBatch2)
assert_type(vg.decode("CropRect", vg.encode(vg.CropRect())), Any)

histogram = pair.entries[0]
assert_type(histogram, vg.IspStatistics128Bin)
assert_type(histogram.bins, npt.NDArray[np.int32])
assert_type(histogram.value7, int)
for element in pair.entries:
    assert_type(element, vg.IspStatistics128Bin)
assert_type(pair.entries[:1], list[vg.IspStatistics128Bin])
entries: Sequence[vg.IspStatistics128Bin] = pair.entries

batch = vg.decode_batch(vg.IspStatistics128Bin, vg.encode(histogram) * 3, errors="stop")
assert_type(batch, vg.Batch[vg.IspStatistics128Bin])
assert_type(batch[0], vg.IspStatistics128Bin)
assert_type(batch[1:], vg.Batch[vg.IspStatistics128Bin])
assert_type(next(iter(batch)), vg.IspStatistics128Bin)
assert_type(batch.record_class, type[vg.IspStatistics128Bin])
assert_type(batch.offsets, npt.NDArray[np.int64])
built = vg.Batch(vg.CropRect, 2)
assert_type(built, vg.Batch[vg.CropRect])
records: Sequence[vg.CropRect] = built

mask: npt.NDArray[np.bool_] = batch.column("value1") > 0
assert_type(batch[mask], vg.Batch[vg.IspStatistics128Bin])
assert_type(batch[np.flatnonzero(mask)], vg.Batch[vg.IspStatistics128Bin])
assert_type(batch[[2, 0]], vg.Batch[vg.IspStatistics128Bin])
assert_type(batch.sources, npt.NDArray[np.int32])
assert_type(batch.files, list[str])
assert_type(vg.concat([batch, batch[:1]]), vg.Batch[vg.IspStatistics128Bin])
assert_type(vg.Batch.from_records(vg.IspStatistics128Bin, list(batch)), vg.Batch[vg.IspStatistics128Bin])
table = batch.to_numpy()
assert_type(table, npt.NDArray[np.void])
assert_type(vg.Batch.from_numpy(vg.IspStatistics128Bin, table), vg.Batch[vg.IspStatistics128Bin])
with tempfile.TemporaryDirectory() as folder:
    capture = pathlib.Path(folder) / "captures.bin"
    capture.write_bytes(vg.encode(batch))
    assert_type(vg.read_captures([capture], vg.IspStatistics128Bin), vg.Batch[vg.IspStatistics128Bin])
    assert_type(vg.read_captures(f"{folder}/*.bin", "IspStatistics128Bin", workers=2), vg.Batch[Any])
    batch.to_hdf5(capture.with_suffix(".h5"), compression=None)
    assert_type(vg.read_hdf5(capture.with_suffix(".h5")), vg.Batch[Any])
    assert_type(vg.read_hdf5(capture.with_suffix(".h5"), vg.IspStatistics128Bin), vg.Batch[vg.IspStatistics128Bin])
    assert int(vgd.column([capture], vg.IspStatistics128Bin, "bins").sum().compute()) == int(batch.column("bins").sum())
    assert len(vgd.read_captures(str(capture), vg.IspStatistics128Bin).compute()) == len(batch)



def wrong_uses() -> None:
    """Never called: each line is refused when run too."""
    histogram.value1 = "many"  # type: ignore[assignment]
    pair.entries[0] = vg.CropRect()  # type: ignore[assignment]
    batch[0].value3 = None  # type: ignore[assignment]
    vg.decode(vg.CropRect, data).bins  # type: ignore[attr-defined]
    vg.concat([batch, built])  # type: ignore[arg-type]
    batch[[0.5]]  # type: ignore[list-item]
    vg.parse_hex("00", tag=1.5)  # type: ignore[arg-type]


log = vg.parse_hex("12-21 07:15:08.123  1234  5678 D HwcDump: 14000000 01000000 02000000 03000000 04000000",
                   tag="HwcDump", pid=1234, year=2026)
assert_type(log, vg.HexText)
assert_type(log.times, npt.NDArray[np.datetime64])
assert_type(log.rows(vg.decode_batch(vg.CropRect, log).offsets), npt.NDArray[np.int64])
assert_type(log.tags, list[str])
assert vg.decode(vg.CropRect, log).value1 == 1
