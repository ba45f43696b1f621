#!/usr/bin/env python3
"""Times decoding an IspStatisticsBatch in Python: the vantorel_graphics package (the
library's read, arrays as numpy views) against Python protobuf parsing the same values in
the peer schema, each with and without reading every array; and the C++ read of the same
bytes from graphics_bench beside them. A measurement, never a test: it prints, it does not judge.
--results writes the table, dated and with what ran it, to bench/python_results.md (or FILE).

usage: bench/python_bench.py [--build DIR] [--repetitions N] [--results [FILE]]   (run with /usr/bin/python3)
"""

import argparse
import datetime
import json
import os
import platform
import subprocess
import sys
import timeit

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RECORD = "IspStatisticsBatch"
RESULTS = os.path.join(ROOT, "bench", "python_results.md")


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "bench"),
                        help="a build tree with the Python package, the peer's Python module and graphics_bench")
    parser.add_argument("--repetitions", type=int, default=7, help="runs of each timing; the fastest counts")
    parser.add_argument("--results", nargs="?", const=RESULTS, metavar="FILE",
                        help=f"write the table, dated, to FILE ({os.path.relpath(RESULTS, ROOT)} if none is given)")
    return parser.parse_args()


def fastest(body, repetitions):
    """Seconds of one call of body, the fastest of the runs, as noise only ever adds time."""
    timer = timeit.Timer(body)
    number, _ = timer.autorange()
    return min(timer.repeat(repeat=repetitions, number=number)) / number


def cpp_read_seconds(build):
    """graphics_bench's read of the same record, ours and the C++ peer's."""
    program = os.path.join(build, "bench", "graphics_bench")
    result = subprocess.run([program, f"--benchmark_filter=(ours|peer)_read/{RECORD}$", "--benchmark_format=json",
                             "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"],
                            capture_output=True, text=True, check=True)
    times = {}
    for run in json.loads(result.stdout)["benchmarks"]:
        if run.get("aggregate_name") == "median":
            times[run["run_name"].split("/")[0]] = run["real_time"] * 1e-9
    return times


def main():
    args = parse_args()
    sys.path[:0] = [os.path.join(args.build, "python"), os.path.join(args.build, "bench", "peer")]
    import numpy as np
    from google.protobuf import json_format
    from google.protobuf.internal import api_implementation
    import graphics_peer_pb2
    import vantorel_graphics as vg

    sample = subprocess.run([os.path.join(args.build, "tools", "graphics-parcel"), "sample", RECORD],
                            capture_output=True, check=True).stdout
    record = vg.decode(RECORD, sample)
    peer_class = getattr(graphics_peer_pb2, RECORD)
    peer_bytes = json_format.ParseDict(record.to_dict(), peer_class()).SerializeToString()
    check = peer_class()
    check.ParseFromString(peer_bytes)
    assert json_format.MessageToDict(check, preserving_proto_field_name=True,
                                     including_default_value_fields=True)["value2"] == record.value2

    def ours_decode():
        return vg.decode(vg.IspStatisticsBatch, sample)

    def ours_arrays():
        decoded = vg.decode(vg.IspStatisticsBatch, sample)
        return [entry.array11 for entry in decoded.entries]

    def ours_sums():
        decoded = vg.decode(vg.IspStatisticsBatch, sample)
        return [int(entry.array11.sum()) for entry in decoded.entries]

    def peer_decode():
        message = peer_class()
        message.ParseFromString(peer_bytes)
        return message

    def peer_arrays():
        message = peer_class()
        message.ParseFromString(peer_bytes)
        return [np.asarray(entry.array11, dtype=np.int32) for entry in message.entries]

    def peer_sums():
        message = peer_class()
        message.ParseFromString(peer_bytes)
        return [int(np.asarray(entry.array11, dtype=np.int32).sum()) for entry in message.entries]

    assert all((ours == peer).all() for ours, peer in zip(ours_arrays(), peer_arrays()))
    assert ours_sums() == peer_sums()
    # The arrays are views: reading them copies nothing.
    assert not record.entries[0].array11.flags.owndata

    rows = [("decode", ours_decode, peer_decode),
            ("decode, then every array as numpy", ours_arrays, peer_arrays),
            ("decode, then every array as numpy and its sum", ours_sums, peer_sums)]
    heading = (f"{RECORD}: {len(sample)} bytes in a parcel, {len(peer_bytes)} as the peer's message "
               f"(protobuf {api_implementation.Type()} implementation)")
    print(heading)
    print(f"{'':48} {'vantorel_graphics':>18} {'protobuf':>10} {'ratio':>7}")
    times = []
    for label, ours, peer in rows:
        times.append((label, fastest(ours, args.repetitions), fastest(peer, args.repetitions)))
        print(f"{label:48} {times[-1][1] * 1e6:15.2f} µs {times[-1][2] * 1e6:7.2f} µs {times[-1][1] / times[-1][2]:6.2f}×")
    cpp = cpp_read_seconds(args.build)
    times.append(("C++ read of the same bytes (graphics_bench)", cpp["ours_read"], cpp["peer_read"]))
    print(f"{times[-1][0]:48} {cpp['ours_read'] * 1e6:15.2f} µs "
          f"{cpp['peer_read'] * 1e6:7.2f} µs {cpp['ours_read'] / cpp['peer_read']:6.2f}×")
    if args.results:
        write_results(args.results, heading, times, np.__version__)


def write_results(path, heading, times, numpy_version):
    when = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    load = " / ".join(f"{value:.1f}" for value in os.getloadavg())
    lines = [f"# Python benchmark results, {when}", "",
             "Written by `bench/python_bench.py --results`; what it measures: "
             f"[docs/performance.md]({os.path.relpath(os.path.join(ROOT, 'docs', 'performance.md'), os.path.dirname(os.path.abspath(path)))}#python).",
             "",
             f"- {platform.machine()}, {os.cpu_count()} CPUs, load average {load} (1, 5, 15 minutes) at the end",
             f"- Python {platform.python_version()}, numpy {numpy_version}; {heading}", "",
             "| | vantorel_graphics | Python protobuf | ratio |", "|---|---|---|---|"]
    lines += [f"| {label} | {ours * 1e6:.2f} µs | {peer * 1e6:.2f} µs | {ours / peer:.2f}× |" for label, ours, peer in times]
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
