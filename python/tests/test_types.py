"""The package as mypy sees it: the typed usage file and the documented examples check under
--strict (mypy.ini) against the package that this interpreter imports."""

import pathlib
import subprocess
import sys

import pytest

HERE = pathlib.Path(__file__).resolve().parent
EXAMPLES = sorted((HERE.parent / "examples").glob("*.py"))


def mypy(tmp_path, *files):
    return subprocess.run([sys.executable, "-m", "mypy", "--config-file", str(HERE / "mypy.ini"), "--cache-dir",
                           str(tmp_path), *map(str, files)], capture_output=True, text=True, check=False)


def test_the_typed_usage_checks_and_runs(tmp_path):
    result = mypy(tmp_path, HERE / "typed_usage.py")
    assert result.returncode == 0, result.stdout
    subprocess.run([sys.executable, HERE / "typed_usage.py"], check=True)


def test_the_examples_check(tmp_path):
    result = mypy(tmp_path, *EXAMPLES)
    assert result.returncode == 0, result.stdout


def test_mypy_sees_a_wrong_use(tmp_path):
    wrong = tmp_path / "wrong.py"
    wrong.write_text("import vantorel_graphics as vg\n"
                     "crop = vg.decode(vg.CropRect, b'')\n"
                     "text: str = crop.value1\n")
    assert 'expression has type "int", variable has type "str"' in mypy(tmp_path, wrong).stdout
