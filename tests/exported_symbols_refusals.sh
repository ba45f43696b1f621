#!/bin/bash
# Plants one fault at a time into a copy of the committed interface, or into
# what nm or the expected-exports program report, and expects
# exported_symbols.sh to refuse each with its message: a checker that lets an
# extra export or import, a changed binding, a strong element callback or a
# drifted registry through fails here. The untouched copy must pass first.
# usage: exported_symbols_refusals.sh NM LIBRARY INTERFACE_DIR EXPECTED_PROGRAM POINTER_SIZE IMPORTS [LAUNCHER...]
set -euo pipefail
export LC_ALL=C
nm_tool=$1 library=$2 interface_dir=$3 expected_program=$4 pointer_size=$5 imports_compared=$6
shift 6
checker=$(dirname "$0")/exported_symbols.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# nm and the program as the checker sees them, each passed through the sed
# expression of NM_EDIT or PROGRAM_EDIT.
printf '#!/bin/bash\n%q "$@" | sed -e "$NM_EDIT"\n' "$nm_tool" >"$work/nm"
printf '#!/bin/bash\n%s | sed -e "$PROGRAM_EDIT"\n' "$(printf '%q ' "$@" "$expected_program")" >"$work/program"
chmod +x "$work/nm" "$work/program"

# Where the fault goes | the sed expression that plants it | what the checker must say.
cases=(
    "exports.txt|1d|exported symbols differ"
    "exports.txt|\$a aidl::vendor::vantorel::hardware::graphics::Absent::descriptor|exported symbols differ"
    "imports.txt|/AParcel_readByte@/d|imports differ"
    "imports.txt|\$a U AParcel_readAbsent@LIBBINDER_NDK|imports differ"
    "imports.txt|s/^U AParcel_readInt32@/w AParcel_readInt32@/|imports differ"
    "nm|s/ W \\(.*AParcel_readStdArrayData\\)/ T \\1/|element callbacks not exported as weak symbols"
    "program|\$a aidl::vendor::vantorel::hardware::graphics::Absent::descriptor|imply another interface"
)

# Runs the checker on a fresh copy of the interface with one fault planted
# (none for an empty WHERE); prints its messages and returns its status.
check_with() {
    local where=$1 expression=$2
    rm -rf "$work/interface"
    cp -r "$interface_dir" "$work/interface"
    local nm_edit="" program_edit=""
    case $where in
        "") ;;
        nm) nm_edit=$expression ;;
        program) program_edit=$expression ;;
        *) sed -i -e "$expression" "$work/interface/$where" ;;
    esac
    NM_EDIT=$nm_edit PROGRAM_EDIT=$program_edit \
        bash "$checker" "$work/nm" "$library" "$work/interface" "$work/program" "$pointer_size" "$imports_compared" 2>&1
}

if ! output=$(check_with "" ""); then
    echo "the untouched interface is refused, so no case below would mean anything:" >&2
    echo "$output" >&2
    exit 1
fi
failed=0
for case in "${cases[@]}"; do
    IFS='|' read -r where expression message <<<"$case"
    if output=$(check_with "$where" "$expression"); then
        echo "accepted with '$expression' planted in $where" >&2
        failed=1
    elif ! grep -qF "$message" <<<"$output"; then
        echo "refused with '$expression' planted in $where, but without saying '$message':" >&2
        echo "$output" >&2
        failed=1
    fi
done
[ "$failed" = 0 ] && echo "every planted fault refused"
exit "$failed"
