#!/usr/bin/env python3
"""Checks that every relative link in the Markdown files under a folder leads
somewhere: the file or folder exists, and an #anchor names a heading of the
Markdown file it points into. Links with a scheme (https:, mailto:) are not
followed, nor links inside code.

usage: markdown_links.py ROOT
Exits 1 listing every broken link as FILE:LINE: message.
"""

import os
import re
import sys
import urllib.parse

# Build trees and hidden folders hold Markdown the project did not write.
SKIPPED_FOLDER = re.compile(r"^(\.|build)")
FENCE = re.compile(r"^\s*(```|~~~)")
CODE_SPAN = re.compile(r"(`+)(?:(?!\1).)+\1")
INLINE_LINK = re.compile(r"!?\[(?:[^\]\\]|\\.)*\]\(\s*(<[^>]*>|[^\s)]+)(?:\s+\"[^\"]*\")?\s*\)")
REFERENCE_DEFINITION = re.compile(r"^\s{0,3}\[[^\]]+\]:\s*(<[^>]*>|\S+)")
HEADING = re.compile(r"^\s{0,3}#{1,6}\s+(.*?)\s*#*\s*$")
SCHEME = re.compile(r"^[A-Za-z][A-Za-z0-9+.-]*:|^//")


def markdown_files(root):
    for folder, folders, files in os.walk(root):
        folders[:] = sorted(name for name in folders if not SKIPPED_FOLDER.match(name))
        for name in sorted(files):
            if name.endswith(".md"):
                yield os.path.join(folder, name)


def prose_lines(text):
    """(line number, line) outside fenced code."""
    fenced = False
    for number, line in enumerate(text.splitlines(), 1):
        if FENCE.match(line):
            fenced = not fenced
            continue
        if not fenced:
            yield number, line


def slug(heading):
    """The anchor a heading gets: its text without code marks and link
    targets, lower case, punctuation dropped, spaces as hyphens."""
    text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", heading).replace("`", "")
    return re.sub(r"[^\w\- ]", "", text.lower()).replace(" ", "-")


def anchors(path):
    """The anchors of a file's headings; a repeated heading's get -1, -2, ..."""
    seen, found = {}, set()
    with open(path, encoding="utf-8") as markdown:
        for _, line in prose_lines(markdown.read()):
            match = HEADING.match(line)
            if match:
                base = slug(match.group(1))
                count = seen.get(base, 0)
                seen[base] = count + 1
                found.add(base if count == 0 else f"{base}-{count}")
    return found


def targets(text):
    for number, line in prose_lines(text):
        line = CODE_SPAN.sub("", line)
        for match in INLINE_LINK.finditer(line):
            yield number, match.group(1)
        match = REFERENCE_DEFINITION.match(line)
        if match:
            yield number, match.group(1)


def problem(source, target, root):
    """What is wrong with one link, or None."""
    target = target.strip("<>")
    if SCHEME.match(target):
        return None
    path, _, anchor = urllib.parse.unquote(target).partition("#")
    if path.startswith("/"):
        resolved = os.path.join(root, path.lstrip("/"))
    else:
        resolved = os.path.normpath(os.path.join(os.path.dirname(source), path)) if path else source
    if not os.path.exists(resolved):
        return f"{target}: no such file {os.path.relpath(resolved, root)}"
    if anchor and resolved.endswith(".md") and anchor not in anchors(resolved):
        return f"{target}: no heading #{anchor} in {os.path.relpath(resolved, root)}"
    return None


def check(root):
    """Every broken link under root, as 'FILE:LINE: message'; and how many links were checked."""
    broken, checked = [], 0
    for source in markdown_files(root):
        with open(source, encoding="utf-8") as markdown:
            text = markdown.read()
        for number, target in targets(text):
            checked += 1
            message = problem(source, target, root)
            if message:
                broken.append(f"{os.path.relpath(source, root)}:{number}: {message}")
    return broken, checked


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.split("\n\n")[1])
    root = os.path.abspath(sys.argv[1])
    broken, checked = check(root)
    for line in broken:
        print(line)
    print(f"markdown_links: {checked} links checked, {len(broken)} broken")
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
