"""The link checker's verdicts on a table of small trees of Markdown files:
each case writes its files into a fresh folder and expects exactly the broken
links listed."""

import importlib.util
import os
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
definition = importlib.util.spec_from_file_location("markdown_links", os.path.join(HERE, "markdown_links.py"))
markdown_links = importlib.util.module_from_spec(definition)
definition.loader.exec_module(markdown_links)

GUIDE = "# The guide\n\n## Set up: `cmake --preset`\n\n## C++ quick start\n\n## Notes\n\n## Notes\n"


class Verdicts(unittest.TestCase):
    CASES = [
        ("a file beside it", {"a.md": "[b](b.md)", "b.md": ""}, []),
        ("a missing file", {"a.md": "see [b](b.md)"}, ["a.md:1: b.md: no such file b.md"]),
        ("a file up a folder and a folder", {"docs/a.md": "[r](../README.md) [d](../docs/)", "README.md": ""}, []),
        ("a missing image", {"a.md": "\n![chart](img/chart.svg)"}, ["a.md:2: img/chart.svg: no such file img/chart.svg"]),
        ("headings with code, punctuation and repeats",
         {"a.md": "[1](g.md#set-up-cmake---preset) [2](g.md#c-quick-start) [3](g.md#notes-1)", "g.md": GUIDE}, []),
        ("a missing heading", {"a.md": "[x](g.md#set-up)", "g.md": GUIDE}, ["a.md:1: g.md#set-up: no heading #set-up in g.md"]),
        ("a heading of the same file", {"a.md": "# Top\n[up](#top) [no](#bottom)"},
         ["a.md:2: #bottom: no heading #bottom in a.md"]),
        ("a heading in code is no heading", {"a.md": "```\n# not a heading\n```\n[x](#not-a-heading)"},
         ["a.md:4: #not-a-heading: no heading #not-a-heading in a.md"]),
        ("links with a scheme are not followed", {"a.md": "[w](https://example.invalid/x.md) [m](mailto:a@b.invalid)"}, []),
        ("links in code are not links", {"a.md": "`[x](gone.md)`\n```\n[y](gone.md)\n```"}, []),
        ("a reference definition", {"a.md": "[x][1]\n\n[1]: gone.md"}, ["a.md:3: gone.md: no such file gone.md"]),
        ("a title and angle brackets", {"a.md": '[x](b.md "the b") [y](<b.md>)', "b.md": ""}, []),
        ("an escaped space", {"a.md": "[x](my%20file.md)", "my file.md": ""}, []),
        ("build trees and hidden folders are not checked", {"build/x.md": "[x](gone.md)", ".git/x.md": "[x](gone.md)"}, []),
        ("every broken link of a line", {"a.md": "[x](gone.md) and [y](lost.md)"},
         ["a.md:1: gone.md: no such file gone.md", "a.md:1: lost.md: no such file lost.md"]),
    ]

    def test_each_tree_gets_its_verdict(self):
        for name, files, expected in self.CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                for path, text in files.items():
                    os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                    with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                        out.write(text)
                broken, _ = markdown_links.check(root)
                self.assertEqual(broken, expected)


if __name__ == "__main__":
    unittest.main()
