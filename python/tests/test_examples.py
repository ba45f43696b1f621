"""The examples the README and docs/python.md quote, word for word, and what they print and draw."""

import os
import pathlib
import subprocess
import sys

import numpy as np
import pytest

import vantorel_graphics as vg

EXAMPLES = pathlib.Path(__file__).resolve().parent.parent / "examples"
ROOT = EXAMPLES.parent.parent


@pytest.mark.parametrize("example, page", [("plot_stream.py", "docs/python.md"), ("write_stream.py", "docs/python.md"),
                                           ("plot_stream.py", "README.md"), ("peak_bins.py", "docs/python.md"),
                                           ("write_fixture.py", "docs/python.md"), ("read_folder.py", "docs/python.md"),
                                           ("cluster_means.py", "docs/python.md")])
def test_the_docs_quote_the_example(example, page):
    assert f"```python\n{(EXAMPLES / example).read_text()}```\n" in (ROOT / page).read_text()


def test_the_fixture_written_shows_its_peaks(tmp_path):
    fixture = tmp_path / "histograms.bin"
    subprocess.run([sys.executable, EXAMPLES / "write_fixture.py", fixture], check=True, env=os.environ)
    printed = subprocess.run([sys.executable, EXAMPLES / "peak_bins.py", fixture], check=True, env=os.environ,
                             capture_output=True, text=True).stdout
    assert printed == "histogram 0: peak at bin 40 (5000 pixels)\nhistogram 1: peak at bin 90 (5000 pixels)\n"


def test_the_stream_written_is_plotted(tmp_path):
    stream, plot = tmp_path / "captures.bin", tmp_path / "mean.png"
    subprocess.run([sys.executable, EXAMPLES / "write_stream.py", stream], check=True, env=os.environ)
    subprocess.run([sys.executable, EXAMPLES / "plot_stream.py", stream, plot], check=True,
                   env=dict(os.environ, MPLBACKEND="Agg"))
    assert plot.read_bytes().startswith(b"\x89PNG\r\n\x1a\n")
    frames = vg.decode_batch(vg.IspStatistics128Bin, stream.read_bytes())
    assert frames.column("value1").tolist() == list(range(1000))
    assert frames.column("bins").shape == (1000, 128)


@pytest.fixture
def folder(tmp_path):
    """A folder of three capture files: the example stream, its first 400 captures, and the stream
    with every histogram moved 20 bins up."""
    subprocess.run([sys.executable, EXAMPLES / "write_stream.py", tmp_path / "a.bin"], check=True, env=os.environ)
    stream = vg.decode_batch(vg.IspStatistics128Bin, (tmp_path / "a.bin").read_bytes())
    (tmp_path / "b.bin").write_bytes(vg.encode(stream[:400]))
    stream.column("bins")[:] = np.roll(stream.column("bins"), 20, axis=1)
    (tmp_path / "c.bin").write_bytes(vg.encode(stream))
    return tmp_path


def mean_peaks(folder):
    """Each file's mean peak and capture count, read one file at a time."""
    peaks = {}
    for name in ("a.bin", "b.bin", "c.bin"):
        bins = vg.decode_batch(vg.IspStatistics128Bin, (folder / name).read_bytes()).column("bins")
        peaks[folder / name] = (int(bins.mean(axis=0).argmax()), len(bins))
    return peaks


def test_a_folder_is_read_into_one_batch_and_its_wide_histograms_saved(folder):
    printed = subprocess.run([sys.executable, EXAMPLES / "read_folder.py", folder, folder / "wide.h5"], check=True,
                             env=os.environ, capture_output=True, text=True).stdout.splitlines()
    expected = [f"{path}: {count} captures, mean peak at bin {peak}"
                for path, (peak, count) in mean_peaks(folder).items()]
    assert printed[:3] == expected
    every = vg.concat([vg.decode_batch(vg.IspStatistics128Bin, (folder / name).read_bytes())
                       for name in ("a.bin", "b.bin", "c.bin")])
    wide = every[(every.column("bins") > 0).sum(axis=1) > 70]
    assert printed[3] == f"{len(wide)} wide histograms written to {folder / 'wide.h5'}" and 0 < len(wide) < len(every)
    assert vg.encode(vg.read_hdf5(folder / "wide.h5")) == vg.encode(wide)


def test_the_cluster_example_gives_each_files_mean_on_a_local_cluster(folder):
    printed = subprocess.run([sys.executable, EXAMPLES / "cluster_means.py", folder], check=True, env=os.environ,
                             capture_output=True, text=True, timeout=300).stdout.splitlines()
    peaks = mean_peaks(folder)
    assert printed == [f"{path}: mean peak at bin {peak}" for path, (peak, _) in peaks.items()] + \
        [f"captures per file: {[count for _, count in peaks.values()]}"]
