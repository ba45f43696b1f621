"""The gate's verdicts on today's counts against a baseline, without building
or running anything: a table of changes and the message each must give."""

import importlib.machinery
import importlib.util
import os
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
loader = importlib.machinery.SourceFileLoader("count", os.path.join(HERE, "count"))
spec = importlib.util.spec_from_loader("count", loader)
count = importlib.util.module_from_spec(spec)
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


if __name__ == "__main__":
    unittest.main()
