#!/bin/bash
# The build must stop when a record's members and its field list disagree.
# Variant 0 and 2 (a member added to both) compile; 1 (a member added but
# not listed, in what was padding) and 3 (listed out of order) must fail with
# the field-list message.
# usage: field_list_drift.sh CXX SOURCE_DIR
set -uo pipefail
cxx=$1 source_dir=$2
compile() {
    "$cxx" -std=c++17 -fsyntax-only -Wall -Wextra -Werror -DDRIFT="$1" -I"$source_dir" \
        -I"$source_dir/include" -I"$source_dir/platform/include" "$source_dir/tests/field_list_drift.cpp" 2>&1
}
status=0
for variant in 0 2; do
    if ! output=$(compile $variant); then
        echo "variant $variant should compile:"; echo "$output"; status=1
    fi
done
for variant in 1 3; do
    if output=$(compile $variant); then
        echo "variant $variant should not compile"; status=1
    elif ! grep -q "the field list must name every member once" <<<"$output"; then
        echo "variant $variant failed for another reason:"; echo "$output"; status=1
    fi
done
[ $status -eq 0 ] && echo "field lists that drift from their record do not compile"
exit $status
