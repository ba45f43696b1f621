"""The include checker's verdicts on a table of small trees: each case writes
its sources into a fresh folder and expects exactly the refused includes
listed, so that a checker grown lenient (a jump one layer up let through, a
folder beside another on the top layer) fails here."""

import importlib.util
import os
import pathlib
import tempfile
import unittest
import unittest.mock

HERE = os.path.dirname(os.path.abspath(__file__))
definition = importlib.util.spec_from_file_location("include_layers", os.path.join(HERE, "include_layers.py"))
include_layers = importlib.util.module_from_spec(definition)
definition.loader.exec_module(include_layers)


class Verdicts(unittest.TestCase):
    CASES = [
        ("downward includes of every kind",
         {"catalog/a.h": '#include "introspect/b.h"\n#include <aidl/x/R.h>\n#include <android/binder_parcel.h>',
          "introspect/b.h": ""}, []),
        ("its own folder, by a bare name and by its path",
         {"catalog/a.h": '#include "b.h"\n#include "catalog/b.h"', "catalog/b.h": ""}, []),
        ("the standard library and third-party headers", {"core/a.h": "#include <vector>\n#include <gtest/gtest.h>"}, []),
        ("one layer up",
         {"introspect/a.h": '\n#include "catalog/b.h"'}, ["introspect/a.h:2: introspect/ includes catalog/b.h of catalog/"]),
        ("from the bottom to the top",
         {"platform/a.h": '#include "tests/b.h"'}, ["platform/a.h:1: platform/ includes tests/b.h of tests/"]),
        ("the parcel layer includes the library by its root",
         {"platform/a.h": "#include <aidl/x/R.h>"}, ["platform/a.h:1: platform/ includes aidl/x/R.h of include/"]),
        ("beside it on the top layer",
         {"tests/a.cpp": '#include "python/b.h"'}, ["tests/a.cpp:1: tests/ includes python/b.h of python/"]),
        ("a bare name resolved to the including file's folder",
         {"core/a.h": '#include "b.h"', "core/b.h": ""}, []),
        ("spaces inside the directive, and every refusal of a file",
         {"core/a.h": '# include "catalog/b.h"\n#  include <tools/c.h>'},
         ["core/a.h:1: core/ includes catalog/b.h of catalog/", "core/a.h:2: core/ includes tools/c.h of tools/"]),
        ("build trees are not checked", {"build/core/a.h": '#include "tests/b.h"'}, []),
    ]

    def test_each_tree_gets_its_verdict(self):
        for name, files, expected in self.CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                for path, text in files.items():
                    target = pathlib.Path(root, path)
                    target.parent.mkdir(parents=True, exist_ok=True)
                    target.write_text(text, encoding="utf-8")
                self.assertEqual(include_layers.violations(pathlib.Path(root).resolve()), expected)

    def test_the_program_fails_on_a_refused_include(self):
        with tempfile.TemporaryDirectory() as root:
            pathlib.Path(root, "core").mkdir()
            pathlib.Path(root, "core", "a.h").write_text('#include "tests/b.h"', encoding="utf-8")
            with unittest.mock.patch("sys.argv", ["include_layers.py", root]), \
                 unittest.mock.patch("builtins.print"):
                self.assertEqual(include_layers.main(), 1)


if __name__ == "__main__":
    unittest.main()
