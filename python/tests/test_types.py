"""The package as mypy sees it: the typed usage file and the documented examples check under
--strict (mypy.ini) against the package that this interpreter imports."""

import pathlib
import subprocess
import sys

import pytest

HERE = pathlib.Path(__file__).resolve().parent
TYPED_USAGE = HERE / "typed_usage.py"
EXAMPLES = sorted((HERE.parent / "examples").glob("*.py"))


@pytest.fixture(scope="module")
def mypy(tmp_path_factory):
    """Runs mypy on files, with one cache for the module: numpy's stubs are read once."""
    cache = tmp_path_factory.mktemp("mypy_cache")

    def run(*files):
        return subprocess.run([sys.executable, "-m", "mypy", "--config-file", str(HERE / "mypy.ini"), "--cache-dir",
                               str(cache), *map(str, files)], capture_output=True, text=True, check=False)

    return run


def test_the_typed_usage_and_the_examples_check(mypy):
    result = mypy(TYPED_USAGE, *EXAMPLES)
    assert result.returncode == 0, result.stdout


def test_the_typed_usage_runs():
    subprocess.run([sys.executable, TYPED_USAGE], check=True)


def test_mypy_sees_a_wrong_use(mypy, tmp_path):
    wrong = tmp_path / "wrong.py"
    wrong.write_text("import vantorel_graphics as vg\n"
                     "crop = vg.decode(vg.CropRect, b'')\n"
                     "text: str = crop.value1\n")
    assert 'expression has type "int", variable has type "str"' in mypy(wrong).stdout
