"""The examples the README and docs/python.md quote, word for word, and what they print and draw."""

import os
import pathlib
import subprocess
import sys

import pytest

import vantorel_graphics as vg

EXAMPLES = pathlib.Path(__file__).resolve().parent.parent / "examples"
ROOT = EXAMPLES.parent.parent


@pytest.mark.parametrize("example, page", [("plot_stream.py", "docs/python.md"), ("write_stream.py", "docs/python.md"),
                                           ("plot_stream.py", "README.md"), ("peak_bins.py", "docs/python.md"),
                                           ("write_fixture.py", "docs/python.md")])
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
