#!/bin/sh
# run_game.sh CODE GAME [PHASE...]: runs the game from its run folder once, or once per phase
# (ORX_TEST_PHASE; "-" leaves it unset), all on the same save folder. Every run must end with
# CODE, the code the automation script quits with once all its checks passed.
# With ORX_TEST_SCRATCH_LEVEL set, that level file is the editor's scratch level for the runs.
expected=$1
game=$2
shift 2
cd "$(dirname "$game")" || exit 1
scratch="Resources/xml/levels/temp.xml"
if [ -n "$ORX_TEST_SCRATCH_LEVEL" ]; then
    cp "$ORX_TEST_SCRATCH_LEVEL" "$scratch" || exit 1
fi
[ $# -eq 0 ] && set -- -
status=0
for phase in "$@"; do
    if [ "$phase" = - ]; then
        "$game"
    else
        ORX_TEST_PHASE=$phase "$game"
    fi
    code=$?
    if [ "$code" -ne "$expected" ]; then
        echo "the game ended with code $code (expected $expected)${phase#-}"
        status=1
        break
    fi
done
[ -n "$ORX_TEST_SCRATCH_LEVEL" ] && rm -f "$scratch"
exit $status
