"""The README's two examples, word for word, and what they print."""

import os
import pathlib
import subprocess
import sys

import pytest

EXAMPLES = pathlib.Path(__file__).resolve().parent.parent / "examples"
README = EXAMPLES.parent.parent / "README.md"


@pytest.mark.parametrize("example", ["peak_bins.py", "write_fixture.py"])
def test_the_readme_quotes_the_example(example):
    assert f"```python\n{(EXAMPLES / example).read_text()}```\n" in README.read_text()


def test_the_fixture_written_shows_its_peaks(tmp_path):
    fixture = tmp_path / "histograms.bin"
    subprocess.run([sys.executable, EXAMPLES / "write_fixture.py", fixture], check=True, env=os.environ)
    printed = subprocess.run([sys.executable, EXAMPLES / "peak_bins.py", fixture], check=True, env=os.environ,
                             capture_output=True, text=True).stdout
    assert printed == "histogram 0: peak at bin 40 (5000 pixels)\nhistogram 1: peak at bin 90 (5000 pixels)\n"
