#!/bin/bash
# Checks the record library's dynamic symbols: it exports exactly the names
# that EXPECTED_PROGRAM prints from the registry and the field lists (written
# as on 32-bit Arm, where size_t is unsigned int) and takes from the parcel
# layer only the listed operations, under LIBBINDER_NDK. The element
# callbacks must be weak. LAUNCHER runs the program in a cross build.
# usage: exported_symbols.sh NM LIBRARY EXPECTED_PROGRAM POINTER_SIZE [LAUNCHER...]
set -euo pipefail
nm_tool=$1 library=$2 expected_program=$3 pointer_size=$4
shift 4
expected=$("$@" "$expected_program")

expected_names() {
    if [ "$pointer_size" = 8 ]; then
        sed -e 's/\([0-9]\)u>/\1ul>/' -e 's/unsigned int)/unsigned long)/' <<<"$expected"
    else
        echo "$expected"
    fi
}

exported=$("$nm_tool" -D --defined-only "$library" | awk '{ $1 = ""; $2 = ""; sub(/^  /, ""); print }' \
    | c++filt | sed 's/^int //' | sort)
if ! diff <(expected_names | sort) <(echo "$exported"); then
    echo "exported symbols differ from the list (< expected, > exported)" >&2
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

parcel_operations="AParcel_getDataPosition AParcel_setDataPosition
AParcel_writeInt32 AParcel_writeInt64 AParcel_writeByte
AParcel_readInt32 AParcel_readInt64 AParcel_readByte
AParcel_writeInt32Array AParcel_writeInt64Array AParcel_writeByteArray
AParcel_readInt32Array AParcel_readInt64Array AParcel_readByteArray
AParcel_writeParcelableArray AParcel_readParcelableArray"
imported=$("$nm_tool" -D --undefined-only "$library" | awk '{ print $2 }' | grep '^AParcel' | sort)
wanted=$(for op in $parcel_operations; do echo "$op@LIBBINDER_NDK"; done | sort)
if ! diff <(echo "$wanted") <(echo "$imported"); then
    echo "parcel imports differ from the 16 operations under LIBBINDER_NDK (< wanted, > imported)" >&2
    exit 1
fi
echo "exports and parcel imports as listed"
