#!/bin/sh
# Runs the game once, or once per phase named (ORX_TEST_PHASE), on the same save folder; every
# run must end with code 5, which the scripts give once every check passed (display/common.lua).
game=$1
shift
cd "$(dirname "$game")" || exit 1
[ $# -eq 0 ] && set -- ""
for phase in "$@"; do
    if [ -n "$phase" ]; then
        ORX_TEST_PHASE=$phase "$game"
    else
        "$game"
    fi
    code=$?
    if [ "$code" -ne 5 ]; then
        echo "the game ended with code $code${phase:+ in the $phase phase} (5: every check passed)"
        exit 1
    fi
done
