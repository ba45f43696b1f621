"""The counting tool's own logic, without building or running anything: the
gate's verdict on a table of changes, how a callgrind profile and an
instruction log are attributed to the record library and the parcel layer."""

import importlib.machinery
import importlib.util
import os
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
loader = importlib.machinery.SourceFileLoader("count", os.path.join(HERE, "count"))
definition = importlib.util.spec_from_loader("count", loader)
count = importlib.util.module_from_spec(definition)
loader.exec_module(count)

BASELINE_COUNTS = {("arm", "CropRect", "write"): {"library": 1000, "parcel": 500},
                   ("arm", "CropRect", "read"): {"library": 10, "parcel": 20}}
BASELINE_SIZES = {("arm", "text"): 13000}


def today(write_library=1000, write_parcel=500, read_library=10, calls=10, text=13000, records=("CropRect",)):
    operations = []
    for record in records:
        operations.append({"record": record, "operation": "write", "library": write_library,
                           "parcel": write_parcel, "fields": 4, "mandated": 10, "calls": calls})
        operations.append({"record": record, "operation": "read", "library": read_library,
                           "parcel": 20, "fields": 4, "mandated": 11})
    return {"arm": operations}, {"arm": {"text": text, "rodata": 0, "data": 0}}


class Verdicts(unittest.TestCase):
    CASES = [
        ("unchanged", {}, []),
        ("within 2 % either way", {"write_library": 1020, "write_parcel": 490}, []),
        ("grown beyond 2 %", {"write_library": 1021},
         ["CropRect write on arm: library instructions 1000 -> 1021 (+2.1 %): grew"]),
        ("shrunk beyond 2 %", {"write_parcel": 489},
         ["CropRect write on arm: parcel instructions 500 -> 489 (-2.2 %): shrank; update the baseline in the same change"]),
        ("one instruction more on a small count", {"read_library": 11},
         ["CropRect read on arm: library instructions 10 -> 11 (+10.0 %): grew"]),
        ("a parcel call beyond the frame rules", {"calls": 11},
         ["CropRect write on arm: the record library made 11 parcel calls, the frame rules require 10"]),
        ("text grown by a byte", {"text": 13001},
         ["the record library's text on arm: 13000 -> 13001 bytes: grew"]),
        ("text shrunk", {"text": 12999},
         ["the record library's text on arm: 13000 -> 12999 bytes: shrank; update the baseline in the same change"]),
        ("a record the baseline lacks", {"records": ("CropRect", "SfInfo")},
         ["SfInfo write on arm: not in the baseline", "SfInfo read on arm: not in the baseline"]),
        ("a record no longer counted", {"records": ()},
         ["CropRect write on arm: in the baseline but no longer counted",
          "CropRect read on arm: in the baseline but no longer counted"]),
    ]

    def test_each_change_gets_its_verdict(self):
        for name, change, expected in self.CASES:
            with self.subTest(name):
                results, sizes = today(**change)
                self.assertEqual(count.compare(results, sizes, BASELINE_COUNTS, BASELINE_SIZES), expected)


OBJECTS = {"library": {"file": "vendor.vantorel.hardware.graphics-V1-ndk.so"},
           "parcel": {"file": "libbinder_ndk.so"}, "harness": {"file": "count_workload"}}

# Two dumps: the harness calling the library; then the record library calling
# the parcel layer twice and itself once (a call line without an object names
# one in the caller's), the parcel layer calling the C library. Each call's
# inclusive cost line is left to the callee's own lines.
PROFILE = """# callgrind format
events: Ir
part: 1
ob=/build/counts/count_workload
fn=main
0 5
cob=/build/vendor.vantorel.hardware.graphics-V1-ndk.so
cfn=write
calls=1 0
0 900
part: 2
ob=/build/vendor.vantorel.hardware.graphics-V1-ndk.so
fn=write
0 30
cob=/build/platform/libbinder_ndk.so
cfn=AParcel_writeInt32
calls=2 0
0 40
0 7
cfn=elementWriter
calls=1 0
0 50
ob=/build/platform/libbinder_ndk.so
fn=AParcel_writeInt32
0 25
cob=/usr/lib/x86_64-linux-gnu/libc.so.6
cfn=memcpy
calls=1 0
0 11
ob=/usr/lib/x86_64-linux-gnu/libc.so.6
fn=memcpy
0 11
ob=/build/counts/count_workload
fn=main
0 4
"""

MARKER = 0x100
RANGES = {"library": (0x2000, 0x3000), "parcel": (0x4000, 0x5000), "harness": (0x100, 0x1000)}


class Attribution(unittest.TestCase):
    def test_callgrind_costs_go_to_the_object_they_ran_in(self):
        with tempfile.NamedTemporaryFile("w", suffix=".out") as profile:
            profile.write(PROFILE)
            profile.flush()
            dumps = count.parse_callgrind(profile.name, OBJECTS)
        self.assertEqual(dumps, [{"library": 0, "parcel": 0, "harness": 5, "calls": 0},
                                 {"library": 37, "parcel": 36, "harness": 4, "calls": 2}])

    def test_log_is_cut_at_the_marker_and_split_by_range(self):
        # Before the first marker (start-up), between an operation's end and
        # the next one's start (harness work), and after the last: not counted.
        # Harness addresses inside count for no one; outside every range is
        # the C library, counted with the parcel layer.
        addresses = [0x2000, MARKER, 0x2000, 0x2ffc, 0x4000, 0x9000, 0x200, MARKER, 0x4000,
                     MARKER, 0x4ffc, MARKER, 0x2000]
        self.assertEqual(count.split_at_marker(addresses, MARKER, RANGES),
                         [{"library": 2, "parcel": 2}, {"library": 0, "parcel": 1}])


if __name__ == "__main__":
    unittest.main()
