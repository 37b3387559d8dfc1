#!/bin/sh
# run_kill_resume.sh GAME: two runs of the game from its run folder on one save folder. In the
# first (ORX_TEST_PHASE=kill) the automation script kills its own process with SIGKILL in the
# middle of a level; the second (ORX_TEST_PHASE=resume) must find that level and quit with 0.
game=$1
cd "$(dirname "$game")" || exit 1
ORX_TEST_PHASE=kill "$game"
code=$?
if [ "$code" -ne 137 ]; then
    echo "the first run ended with code $code, not by SIGKILL (137)"
    exit 1
fi
ORX_TEST_PHASE=resume "$game"
code=$?
if [ "$code" -ne 0 ]; then
    echo "the resumed run ended with code $code"
    exit 1
fi
