"""bench/report's JSON writer, without building or running anything: every
document it writes, one entry a line, reads back as the document it was."""

import importlib.machinery
import importlib.util
import json
import os
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
loader = importlib.machinery.SourceFileLoader("report", os.path.join(HERE, "report"))
definition = importlib.util.spec_from_loader("report", loader)
report = importlib.util.module_from_spec(definition)
loader.exec_module(report)


class ResultsJson(unittest.TestCase):
    CASES = [
        ("a run of every part", {
            "date": "2026-12-21 12:00 UTC", "machine": {"cpus": 15, "load_average": {"before": [1.5], "after": []}},
            "records": {"CropRect": {"bytes": 20, "ours_write": 19.5}, "SfInfo": {"bytes": 84}},
            "copies": [{"copy": "memcpy", "bytes": 4096, "ns_by_distance": {"0": 41.4, "4": 1138.1}},
                       {"copy": "block_copy", "bytes": 4096, "ns_by_distance": {"0": 35.5}}],
            "targets": [{"target": "CropRect read / peer ≤ 1.0", "measured": 0.98, "met": True},
                        {"target": "SfInfo read / peer ≤ 1.0", "measured": 1.01, "met": False}]}),
        ("no sweep and no targets", {"settings": {"sweep_min_time": None}, "copies": [], "targets": [], "records": {}}),
        ("names that need escaping", {"records": {'a "quoted"\\ name': {"bytes": 1}}, "targets": ["tab\there"]}),
    ]

    def test_each_document_reads_back_as_written(self):
        for name, document in self.CASES:
            with self.subTest(name):
                written = report.one_line_per_entry(document)
                self.assertEqual(json.loads(written), document)
                self.assertTrue(written.endswith("}\n"))

    def test_each_record_copy_and_target_is_one_line(self):
        document = self.CASES[0][1]
        lines = report.one_line_per_entry(document).splitlines()
        for record in document["records"]:
            self.assertEqual(sum(line.lstrip().startswith(f'"{record}"') for line in lines), 1, record)
        for copy in document["copies"]:
            self.assertEqual(sum(f'"copy": "{copy["copy"]}"' in line for line in lines), 1, copy["copy"])
        self.assertEqual(sum('"target":' in line for line in lines), len(document["targets"]))


if __name__ == "__main__":
    unittest.main()
