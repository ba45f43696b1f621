#!/usr/bin/env python3
"""Times the vantorel_graphics package in Python beside what each of its jobs is measured
against, in one run: decode_batch against the C++ loop of readFromParcel over the same bytes
(bench/stream_read), a decode at the end of a large buffer against the same decode from the
record's own bytes, CropRect and IspStatisticsBatch decodes against Python protobuf parsing the
same values in the peer schema and against numpy.frombuffer with a structured dtype, and encode
against numpy's tobytes. A measurement, never a test: it prints, it does not judge.
--results writes the tables, dated and with what ran them, to bench/python_results.md (or FILE).

usage: bench/python_bench.py [--build DIR] [--repetitions N] [--results [FILE]]   (run with /usr/bin/python3)
"""

import argparse
import datetime
import json
import os
import platform
import subprocess
import sys
import tempfile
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
                        help=f"write the tables, dated, to FILE ({os.path.relpath(RESULTS, ROOT)} if none is given)")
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


def structured_dtype(np, layout, name):
    """A numpy dtype that lays a complete frame of the record over its bytes: scalars and
    arrays at their wire offsets, contained records and record elements after their flags."""
    names, formats, offsets = [], [], []
    scalars = {"int32": "<i4", "int64": "<i8", "byte": "<i4"}
    for field in layout[name]["fields"]:
        names.append(field["name"])
        if field["kind"] in scalars:
            formats.append(scalars[field["kind"]])
            offsets.append(field["offset"])
        elif field["kind"] == "array":
            element = {"int32": "<i4", "int64": "<i8", "byte": "i1"}[field["element"]]
            formats.append((element, field["length"]))
            offsets.append(field["offset"] + 4)
        elif field["kind"] == "record":
            formats.append(structured_dtype(np, layout, field["type"]))
            offsets.append(field["offset"] + 4)
        else:
            element = field["element"]
            flagged = np.dtype({"names": ["record"], "formats": [structured_dtype(np, layout, element)],
                                "offsets": [4], "itemsize": 4 + layout[element]["size"]})
            formats.append((flagged, field["length"]))
            offsets.append(field["offset"] + 4)
    return np.dtype({"names": names, "formats": formats, "offsets": offsets, "itemsize": layout[name]["size"]})


def stream_read_seconds(build, data):
    """bench/stream_read's fastest pass over the same bytes, and the records it read."""
    with tempfile.NamedTemporaryFile(suffix=".parcel") as capture:
        capture.write(data)
        capture.flush()
        result = subprocess.run([os.path.join(build, "bench", "stream_read"), capture.name, "300"],
                                capture_output=True, text=True, check=True)
    seconds, count = result.stdout.split()
    return float(seconds), int(count)


def interleaved_log(vg, count):
    """A logcat of `count` CropRect lines of one tag, each after a line of another tag and pid."""
    lines = []
    for index in range(count):
        rect = vg.encode(vg.CropRect(value1=index, value2=-index, value3=1920, value4=1080))
        stamp = f"12-21 07:{index // 60000 % 60:02d}:{index // 1000 % 60:02d}.{index % 1000:03d}"
        lines.append(f"{stamp}  999  999 D Other: 01 02 03 04")
        lines.append(f"{stamp}  1234  5678 D HwcDump: " + " ".join(f"{byte:02x}" for byte in rect))
    return "\n".join(lines) + "\n"


def inspector_seconds(build, text, repetitions):
    """The inspector's decode --all --json of the log's own tag, the fastest of the runs. Until the
    inspector filters by tag itself, it reads the tag's lines only, as grep would give them."""
    program = os.path.join(build, "tools", "graphics-parcel")
    own = "".join(line + "\n" for line in text.splitlines() if " HwcDump: " in line).encode()
    command = [program, "decode", "CropRect", "--all", "--json", "--hex", "-"]
    return fastest(lambda: subprocess.run(command, input=own, capture_output=True, check=True), repetitions)


def print_table(title, rows, repetitions):
    """rows: (job, ours, what it is measured against, theirs, the most the ratio should be).
    Returns the table's cells as text, for the results file."""
    print(f"\n{title}")
    print(f"{'':52} {'ours':>11} {'against':>11} {'ratio':>7} {'goal':>6}  against what")
    cells = []
    for label, ours, against, theirs, goal in rows:
        ours_time = ours if isinstance(ours, float) else fastest(ours, repetitions)
        theirs_time = theirs if isinstance(theirs, float) else fastest(theirs, repetitions)
        print(f"{label:52} {ours_time * 1e6:8.2f} µs {theirs_time * 1e6:8.2f} µs "
              f"{ours_time / theirs_time:6.2f}× {goal:5.1f}×  {against}")
        cells.append([label, f"{ours_time * 1e6:.2f} µs", f"{theirs_time * 1e6:.2f} µs",
                      f"{ours_time / theirs_time:.2f}×", f"{goal:.1f}×", against])
    return cells


def write_results(path, tables, numpy_version):
    """tables: (title, column heads, rows of cells), as the run printed them."""
    when = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    load = " / ".join(f"{value:.1f}" for value in os.getloadavg())
    guide = os.path.relpath(os.path.join(ROOT, "docs", "performance.md"), os.path.dirname(os.path.abspath(path)))
    lines = [f"# Python benchmark results, {when}", "",
             f"Written by `bench/python_bench.py --results`; what it measures: [docs/performance.md]({guide}#python).",
             "", f"- {platform.machine()}, {os.cpu_count()} CPUs, load average {load} (1, 5, 15 minutes) at the end",
             f"- Python {platform.python_version()}, numpy {numpy_version}"]
    for title, heads, rows in tables:
        lines += ["", f"## {title}", "", "| " + " | ".join(heads) + " |", "|" + "---|" * len(heads)]
        lines += ["| " + " | ".join(row) + " |" for row in rows]
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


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
    cpp = cpp_read_seconds(args.build)
    timed = [(label, fastest(ours, args.repetitions), fastest(peer, args.repetitions)) for label, ours, peer in rows]
    timed.append(("C++ read of the same bytes (graphics_bench)", cpp["ours_read"], cpp["peer_read"]))
    against_protobuf = []
    for label, ours_time, peer_time in timed:
        print(f"{label:48} {ours_time * 1e6:15.2f} µs {peer_time * 1e6:7.2f} µs {ours_time / peer_time:6.2f}×")
        against_protobuf.append([label, f"{ours_time * 1e6:.2f} µs", f"{peer_time * 1e6:.2f} µs",
                                 f"{ours_time / peer_time:.2f}×"])

    # A stream of captures, each with its own values.
    count = 10_000
    fixture = vg.Batch(vg.IspStatistics128Bin, count)
    fixture.column("value1")[:] = np.arange(count)
    fixture.column("bins")[:] = np.arange(count * 128).reshape(count, 128)
    captures = vg.encode(fixture)
    cpp_seconds, cpp_count = stream_read_seconds(args.build, captures)
    assert cpp_count == count == len(vg.decode_batch(vg.IspStatistics128Bin, captures))

    single = vg.encode(fixture[count - 1])
    large = bytes(16 * 2**20 - len(single)) + single
    at_end = len(large) - len(single)
    assert vg.decode(vg.IspStatistics128Bin, large, at_end) == vg.decode(vg.IspStatistics128Bin, single)

    rect = vg.CropRect(value1=16, value2=32, value3=1920, value4=1080)
    rect_bytes = vg.encode(rect)
    rect_peer = graphics_peer_pb2.CropRect(**rect.to_dict()).SerializeToString()

    def rect_parse():
        message = graphics_peer_pb2.CropRect()
        message.ParseFromString(rect_peer)
        return message

    layout = {entry["name"]: entry for entry in vg.schema()["records"]}
    dtype = structured_dtype(np, layout, RECORD)
    # Every array of the record is one of its entries'.
    entry_arrays = [field["name"] for field in layout["IspStatistics"]["fields"] if field["kind"] == "array"]
    assert not [field for field in layout[RECORD]["fields"] if field["kind"] == "array"]

    def ours_every_array():
        decoded = vg.decode(vg.IspStatisticsBatch, sample)
        return [getattr(entry, name) for entry in decoded.entries for name in entry_arrays]

    def numpy_every_array():
        image = np.frombuffer(sample, dtype)[0]
        entries = image["entries"]
        return [entries[index]["record"][name] for index in range(len(entries)) for name in entry_arrays]

    assert all((a == b).all() for a, b in zip(ours_every_array(), numpy_every_array()))
    image_bytes = np.frombuffer(sample, np.uint8)
    assert vg.encode(record) == image_bytes.tobytes()

    log = interleaved_log(vg, 10_000)
    assert len(vg.read_log(vg.CropRect, log, tag="HwcDump")) == 10_000
    log_seconds = inspector_seconds(args.build, log, args.repetitions)

    title = f"Python against C++, protobuf and numpy (protobuf {api_implementation.Type()})"
    against_each = print_table(title, [
        (f"decode_batch of {count:,} IspStatistics128Bin", lambda: vg.decode_batch(vg.IspStatistics128Bin, captures),
         "C++ unmarshal and readFromParcel into a vector", cpp_seconds, 1.5),
        ("decode at the end of a 16 MiB buffer", lambda: vg.decode(vg.IspStatistics128Bin, large, at_end),
         "the same decode from the record's own bytes", lambda: vg.decode(vg.IspStatistics128Bin, single), 3.0),
        ("CropRect decode", lambda: vg.decode(vg.CropRect, rect_bytes),
         "protobuf ParseFromString of the same values", rect_parse, 1.0),
        (f"{RECORD} decode, every array as numpy", ours_every_array,
         "numpy.frombuffer, structured dtype, same views", numpy_every_array, 6.0),
        (f"{RECORD} encode", lambda: vg.encode(record), "tobytes of the same bytes", image_bytes.tobytes, 3.0),
        ("read_log of a 10,000-record interleaved log", lambda: vg.read_log(vg.CropRect, log, tag="HwcDump"),
         "graphics-parcel decode --all --json of the same records", log_seconds, 2.0),
    ], args.repetitions)
    if args.results:
        write_results(args.results, [
            (heading, ["", "vantorel_graphics", "Python protobuf", "ratio"], against_protobuf),
            (title, ["", "ours", "against", "ratio", "goal", "against what"], against_each)], np.__version__)


if __name__ == "__main__":
    main()
