#!/bin/bash
# Checks the record library's dynamic symbols against the committed interface
# in INTERFACE_DIR: it exports exactly the names of exports.txt (written as on
# 32-bit Arm, where size_t is unsigned int), the element callbacks weak, and
# imports exactly the symbols of imports.txt, with their bindings. A second
# check holds the committed exports against what EXPECTED_PROGRAM derives
# from the registry and the field lists, so that neither drifts from the
# other unnoticed. LAUNCHER runs the program in a cross build. IMPORTS is
# "all", or "parcel" where instrumentation adds imports of its own (a
# sanitizer build): then only the parcel operations are compared.
# usage: exported_symbols.sh NM LIBRARY INTERFACE_DIR EXPECTED_PROGRAM POINTER_SIZE IMPORTS [LAUNCHER...]
set -euo pipefail
export LC_ALL=C
nm_tool=$1 library=$2 interface_dir=$3 expected_program=$4 pointer_size=$5 imports_compared=$6
shift 6

# The committed names as this build's compiler spells them.
committed_exports() {
    if [ "$pointer_size" = 8 ]; then
        sed -e 's/\([0-9]\)u>/\1ul>/' -e 's/unsigned int)/unsigned long)/' "$interface_dir/exports.txt"
    else
        cat "$interface_dir/exports.txt"
    fi
}

exported=$("$nm_tool" -D --defined-only "$library" | awk '{ $1 = ""; $2 = ""; sub(/^  /, ""); print }' \
    | c++filt | sed 's/^int //' | sort)
if ! diff <(committed_exports | sort) <(echo "$exported"); then
    echo "exported symbols differ from $interface_dir/exports.txt (< committed, > exported)" >&2
    exit 1
fi

# The element callbacks are template instances, exported as weak definitions.
strong_callbacks=$("$nm_tool" -D --defined-only "$library" | c++filt | grep 'AParcel_\(read\|write\)StdArrayData' \
    | awk '$2 != "W"' || true)
if [ -n "$strong_callbacks" ]; then
    echo "element callbacks not exported as weak symbols:" >&2
    echo "$strong_callbacks" >&2
    exit 1
fi

# Every undefined symbol as "BINDING NAME": the parcel operations, the report
# of a failed std::array::at, the loader's weak hooks.
compared_imports() {
    if [ "$imports_compared" = parcel ]; then grep ' AParcel_' || true; else cat; fi
}
imported=$("$nm_tool" -D --undefined-only "$library" | awk '{ print $1, $2 }' | c++filt | compared_imports | sort -k2)
if ! diff <(compared_imports < "$interface_dir/imports.txt" | sort -k2) <(echo "$imported"); then
    echo "imports differ from $interface_dir/imports.txt (< committed, > imported)" >&2
    exit 1
fi

if ! diff <(sort "$interface_dir/exports.txt") <("$@" "$expected_program" | sort); then
    echo "the registry and the field lists imply another interface than $interface_dir/exports.txt" \
         "(< committed, > derived)" >&2
    exit 1
fi
echo "exports and imports as committed"
