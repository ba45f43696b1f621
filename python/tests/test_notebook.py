"""The example notebook runs top to bottom in a kernel of this interpreter, under
`jupyter nbconvert --execute`, and shows the batch, a record, the table and the plot."""

import json
import os
import pathlib
import shutil
import subprocess
import sys

import pytest

EXAMPLES = pathlib.Path(__file__).resolve().parent.parent / "examples"


@pytest.fixture(scope="module")
def executed(tmp_path_factory):
    """The notebook's cells after a run, from a copy beside its fixture writer."""
    work = tmp_path_factory.mktemp("notebook")
    for name in ("stream.ipynb", "write_stream.py"):
        shutil.copy(EXAMPLES / name, work)
    # A kernel of the interpreter running the suite, which imports the package under test.
    kernel = work / "kernels" / "vantorel"
    kernel.mkdir(parents=True)
    (kernel / "kernel.json").write_text(json.dumps({
        "argv": [sys.executable, "-m", "ipykernel_launcher", "-f", "{connection_file}"],
        "display_name": "vantorel_graphics", "language": "python"}))
    environment = dict(os.environ, JUPYTER_PATH=str(work), MPLBACKEND="module://matplotlib_inline.backend_inline")
    subprocess.run([sys.executable, "-m", "nbconvert", "--to", "notebook", "--execute", "--output", "executed",
                    "--ExecutePreprocessor.kernel_name=vantorel", "--ExecutePreprocessor.timeout=120",
                    str(work / "stream.ipynb")], cwd=work, env=environment, check=True, capture_output=True)
    return [cell for cell in json.loads((work / "executed.ipynb").read_text())["cells"] if cell["cell_type"] == "code"]


def shown(cell, kind):
    """What the cell's result or displays show in that form, joined."""
    return "".join("".join(output["data"][kind]) for output in cell["outputs"] if kind in output.get("data", {}))


def test_no_cell_fails(executed):
    assert [output for cell in executed for output in cell["outputs"] if output["output_type"] == "error"] == []


def test_the_cells_show_the_stream(executed):
    _, batch, record, table, plot = executed
    assert "<strong>Batch of 1000 IspStatistics128Bin</strong>, the first 10 shown" in shown(batch, "text/html")
    assert shown(batch, "text/plain") == "<Batch of 1000 IspStatistics128Bin>"
    tree = shown(record, "text/html")
    assert "<strong>IspStatistics128Bin</strong>" in tree and "<td>array of 128 int32</td>" in tree
    assert "<td>500</td>" in tree  # value1 is the frame number
    assert "<table" in shown(table, "text/html") and "value1" in shown(table, "text/html")
    assert shown(plot, "image/png")
