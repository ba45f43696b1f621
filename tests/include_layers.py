"""Checks that includes go one way through the layers of the sources.

From the bottom: the parcel layer (platform/), the library (include/, core/,
records/), reflection over field lists (introspect/), the record registry
(catalog/) and the hex-text reader (hex_text/), the inspector (tools/), and
on top what uses them: Python, the tests, fuzzers, benchmarks, instruction
counts and examples. A source may include its own folder and the layers below
it, never one above or beside it on the top layer. Prints every include against that order and exits 1 if
there is any.

usage: include_layers.py SOURCE_DIR
"""

import pathlib
import re
import sys

# Folder (relative to the sources) -> layer; the deepest matching folder counts.
LAYERS = {
    "platform": 0,
    "include": 1,
    "core": 1,
    "records": 1,
    "introspect": 2,
    "catalog": 3,
    "hex_text": 3,
    "tools": 4,
    "tools/tests": 5,
    "python": 5,
    "tests": 5,
    "fuzz": 5,
    "bench": 5,
    "counts": 5,
    "examples": 5,
}
# The roots an include names its folder from: "catalog/x.h", <aidl/...>.
INCLUDE_ROOTS = {
    "aidl": "include",
    "android": "platform",
    "binder_host": "platform",
}
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"]+)[>"]', re.MULTILINE)


def folder_of(path, root):
    """The deepest folder of LAYERS that holds `path`, or None."""
    relative = path.relative_to(root).as_posix()
    best = None
    for folder in LAYERS:
        if relative.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def included_folder(name, quoted, source, root):
    """The folder of LAYERS an include names, or None for the standard
    library, third-party headers and generated files."""
    first = name.split("/", 1)[0]
    if first in INCLUDE_ROOTS:
        return INCLUDE_ROOTS[first]
    if "/" in name and first in LAYERS:
        return first
    if quoted and (source.parent / name).is_file():
        # A bare name: the including file's own folder.
        return folder_of(source.parent / name, root)
    return None


def violations(root):
    found = []
    for source in sorted(root.rglob("*")):
        if source.suffix not in (".h", ".cpp") or "build" in source.relative_to(root).parts:
            continue
        own = folder_of(source, root)
        if own is None:
            continue
        text = source.read_text(encoding="utf-8", errors="replace")
        for match in INCLUDE.finditer(text):
            target = included_folder(match.group(2), match.group(1) == '"', source, root)
            if target is None or target == own:
                continue
            if LAYERS[target] > LAYERS[own] or (LAYERS[target] == LAYERS[own] == max(LAYERS.values())):
                line = text.count("\n", 0, match.start()) + 1
                found.append(f"{source.relative_to(root)}:{line}: {own}/ includes {match.group(2)} of {target}/")
    return found


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    found = violations(pathlib.Path(sys.argv[1]).resolve())
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
