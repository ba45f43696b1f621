#!/usr/bin/env python3
"""Times reading a fleet's captures with vantorel_graphics: read_captures on one thread and on
four against decode_batch over the same bytes joined, the mean histogram per file through the
Dask reader on local clusters of four worker processes and of one, a serial decode-and-sum loop
with and without the MALLOC_TRIM_THRESHOLD_ that Dask gives its workers, HDF5 written and read
back uncompressed, and to_numpy and to_xarray. A measurement, never a test: it prints, it does
not judge. The files are written into a temporary folder first (about 1.6 GB at the defaults).

usage: bench/python_fleet_bench.py [--build DIR] [--scale S]   (run with /usr/bin/python3)
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RECORD = "IspStatistics128Bin"
# A serial loop that decodes a 5.6 MB capture and sums its bins, as a Dask task does; run in a
# process of its own so that the allocator's settings are its own.
DECODE_AND_SUM = """
import sys, time, vantorel_graphics as vg
data = open(sys.argv[1], "rb").read()
start = time.perf_counter()
for _ in range(int(sys.argv[2])):
    int(vg.decode_batch(vg.IspStatistics128Bin, data).column("bins").sum())
print(time.perf_counter() - start)
"""


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "bench"), help="a build tree with the package")
    parser.add_argument("--scale", type=float, default=1.0, help="a factor on every file's record count")
    parser.add_argument("--repetitions", type=int, default=3, help="runs of each timing; the fastest counts")
    return parser.parse_args()


def fastest(body, repetitions):
    """Seconds of one call of body, the fastest of the runs, as noise only ever adds time."""
    times = []
    for _ in range(repetitions):
        start = time.perf_counter()
        body()
        times.append(time.perf_counter() - start)
    return min(times)


def write_files(vg, np, folder, count, records):
    """`count` capture files of `records` histograms each, every one distinct."""
    paths = []
    for index in range(count):
        batch = vg.Batch(RECORD, records)
        batch.column("value1")[:] = np.arange(records) + index * records
        batch.column("bins")[:] = (np.arange(128) + index) % 97
        path = os.path.join(folder, f"{index:03}.bin")
        with open(path, "wb") as file:
            file.write(vg.encode(batch))
        paths.append(path)
    return paths


def report(what, seconds, megabytes=None, against=None):
    rate = f"{megabytes / seconds:8.0f} MB/s" if megabytes else " " * 13
    ratio = f"  {against / seconds:5.2f}x" if against else ""
    print(f"{what:<62} {seconds * 1e3:10.1f} ms {rate}{ratio}")


def many_files(vg, np, folder, scale, repetitions):
    paths = write_files(vg, np, folder, 64, int(10_000 * scale))
    megabytes = sum(os.path.getsize(path) for path in paths) / 1e6
    one = fastest(lambda: vg.read_captures(paths, RECORD), repetitions)
    report(f"read_captures, 64 files of {int(10_000 * scale)}, workers=None", one, megabytes)
    report("read_captures, the same, workers=4 (x: throughput over workers=None)",
           fastest(lambda: vg.read_captures(paths, RECORD, workers=4), repetitions), megabytes, one)
    joined = b"".join(open(path, "rb").read() for path in paths[:16])
    alone = fastest(lambda: vg.decode_batch(RECORD, joined), repetitions)
    report("decode_batch over 16 of the files joined in memory", alone, len(joined) / 1e6)
    report("read_captures of the same 16 files, workers=None (x: against it)",
           fastest(lambda: vg.read_captures(paths[:16], RECORD), repetitions), len(joined) / 1e6, alone)
    for path in paths:
        os.remove(path)


def cluster_means(vg, np, folder, scale, repetitions):
    import dask
    import distributed
    import vantorel_graphics.dask as vgd

    paths = write_files(vg, np, folder, 16, int(100_000 * scale))
    vgd.configure_workers()  # as the docs say a worker needs
    package = os.path.dirname(os.path.dirname(vg.__file__))
    times = {}
    for workers in (1, 4):
        with distributed.LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, host="127.0.0.1",
                                      dashboard_address=":0", env={"PYTHONPATH": package}) as cluster, \
                distributed.Client(cluster):
            bins = vgd.column(paths, RECORD, "bins")

            def means():
                return dask.compute(*[block.mean(axis=0) for block in bins.to_delayed().ravel()])

            means()  # the workers import the package and map the files once first
            times[workers] = fastest(means, repetitions)
    megabytes = sum(os.path.getsize(path) for path in paths) / 1e6
    report(f"Dask: mean histogram per file, 16 files of {int(100_000 * scale)}, 1 worker", times[1], megabytes)
    report("Dask: the same on 4 workers (x: against 1 worker)", times[4], megabytes, times[1])
    for path in paths:
        os.remove(path)


def malloc_trim(vg, np, build, folder, repetitions):
    """The decode-and-sum loop over a 10,000-capture file: with glibc's own settings, with Dask's
    MALLOC_TRIM_THRESHOLD_=65536 for its workers, and with the package's WORKER_ENVIRONMENT."""
    import vantorel_graphics.dask as vgd

    path = write_files(vg, np, folder, 1, 10_000)[0]
    loops = 50
    plain = {name: value for name, value in os.environ.items() if not name.startswith("MALLOC_")}
    plain["PYTHONPATH"] = os.path.join(build, "python")
    for what, settings in [("glibc's own", {}), ("Dask's MALLOC_TRIM_THRESHOLD_=65536",
                                                   {"MALLOC_TRIM_THRESHOLD_": "65536"}),
                           ("WORKER_ENVIRONMENT", vgd.WORKER_ENVIRONMENT)]:
        runs = [float(subprocess.run([sys.executable, "-c", DECODE_AND_SUM, path, str(loops)],
                                     env={**plain, **settings}, capture_output=True, text=True, check=True).stdout)
                for _ in range(repetitions)]
        report(f"decode_batch and sum of 5.6 MB, {loops} times, {what}", min(runs),
               os.path.getsize(path) * loops / 1e6)
    os.remove(path)


def columnar(vg, np, folder, scale, repetitions):
    count = int(1_000_000 * scale)
    batch = vg.Batch(RECORD, count)
    batch.column("bins")[:] = np.arange(128) % 50
    megabytes = count * len(vg.encode(vg.IspStatistics128Bin())) / 1e6
    path = os.path.join(folder, "batch.h5")
    report(f"to_hdf5 of {count} records, uncompressed",
           fastest(lambda: batch.to_hdf5(path, compression=None), repetitions), megabytes)
    report("read_hdf5 of them", fastest(lambda: vg.read_hdf5(path), repetitions), megabytes)
    os.remove(path)
    batch.to_xarray()  # xarray imported first
    report("to_numpy of them (a view)", fastest(batch.to_numpy, repetitions))
    report("to_xarray of them (views)", fastest(batch.to_xarray, repetitions))


def main():
    arguments = parse_args()
    sys.path.insert(0, os.path.join(arguments.build, "python"))
    import numpy as np
    import vantorel_graphics as vg

    print(f"{os.cpu_count()} CPUs, load average {' '.join(f'{load:.1f}' for load in os.getloadavg())} at the start")
    with tempfile.TemporaryDirectory() as folder:
        many_files(vg, np, folder, arguments.scale, arguments.repetitions)
        cluster_means(vg, np, folder, arguments.scale, arguments.repetitions)
        malloc_trim(vg, np, arguments.build, folder, arguments.repetitions)
        columnar(vg, np, folder, arguments.scale, arguments.repetitions)
    print(f"load average {' '.join(f'{load:.1f}' for load in os.getloadavg())} at the end")


if __name__ == "__main__":
    main()
