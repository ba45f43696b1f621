"""Packs a staged copy of the package into a wheel for the interpreter that runs it.

usage: make_wheel.py STAGE VERSION OUTPUT_DIR

STAGE holds the folder vantorel_graphics as the wheel installs it, the record
library beside the native module. wheel's own `pack` writes RECORD with every
file's hash and names the file from the tags below.
"""

import pathlib
import subprocess
import sys
import sysconfig

NAME = "vantorel_graphics"
# What each optional part needs, imported only when it is called: Batch.to_dataframe, to_xarray,
# to_hdf5 and read_hdf5, and vantorel_graphics.dask with the distributed cluster.
EXTRAS = {
    "pandas": ["pandas"],
    "xarray": ["xarray"],
    "h5py": ["h5py"],
    "dask": ["dask[dataframe,array]", "distributed"],
}


def main(stage: pathlib.Path, version: str, output: pathlib.Path) -> None:
    python = f"cp{sys.version_info.major}{sys.version_info.minor}"
    platform = sysconfig.get_platform().replace("-", "_").replace(".", "_")
    dist_info = stage / f"{NAME}-{version}.dist-info"
    dist_info.mkdir(exist_ok=True)
    (dist_info / "METADATA").write_text(
        "Metadata-Version: 2.1\n"
        f"Name: {NAME}\n"
        f"Version: {version}\n"
        "Summary: The records of vendor.vantorel.hardware.graphics V1, their parcel bytes and numpy\n"
        f"Requires-Python: =={sys.version_info.major}.{sys.version_info.minor}.*\n"
        "Requires-Dist: numpy\n" +
        "".join(f"Provides-Extra: {extra}\n" + "".join(f'Requires-Dist: {need}; extra == "{extra}"\n' for need in needs)
                for extra, needs in EXTRAS.items()))
    # The native module fits this interpreter only: its ABI and platform.
    (dist_info / "WHEEL").write_text(
        "Wheel-Version: 1.0\n"
        "Generator: make_wheel.py\n"
        "Root-Is-Purelib: false\n"
        f"Tag: {python}-{python}{sys.abiflags}-{platform}\n")
    output.mkdir(parents=True, exist_ok=True)
    subprocess.run([sys.executable, "-m", "wheel", "pack", "--dest-dir", str(output), str(stage)], check=True)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__.split("\n\n")[1])
    main(pathlib.Path(sys.argv[1]), sys.argv[2], pathlib.Path(sys.argv[3]))
