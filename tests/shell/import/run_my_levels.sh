#!/bin/sh
# Plays "My levels": the game runs twice on one fresh save folder, first to name a player,
# then with the fixture files in the save folder's import folder (or, with "drop", dropped on
# the window by the script); the script reaches the imported level through the title and the
# pack selection and plays it to a win. Afterwards the result is kept with My levels.
#   run_my_levels.sh GAME_DIR SAVE_NAME SCRIPT FIXTURES_DIR [drop]
game_dir=$1
save_name=$2
script=$3
fixtures=$4
[ "$5" = drop ] && export ORX_DROP_FILES="$fixtures"
support=$(cd "$(dirname "$0")/../../support" && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export XDG_DATA_HOME="$data" XDG_RUNTIME_DIR="$data/runtime" ORX_TEST_SUPPORT="$support"
mkdir -p "$XDG_RUNTIME_DIR"
save="$data/Orxen Games/$save_name"
cd "$game_dir" || exit 1
for run in 1 2; do
    if [ "$run" = 2 ] && [ -z "$ORX_DROP_FILES" ]; then mkdir -p "$save/import" && cp "$fixtures"/* "$save/import/"; fi
    out=$(ORX_RUN=$run ORX_SCRIPT="$script" LIBGL_ALWAYS_SOFTWARE=1 "$support/virtual_screen.sh" ./orxgame 2>&1)
    code=$?
    echo "$out" | grep -v '^ALSA lib\|^AL lib'
    [ "$code" -eq 0 ] || { echo "run $run ended with code $code"; exit 1; }
done
grep -q 'stars_[a-z]*="[123]"' "$save/my_levels/index.xml" || { echo "the win is not kept with My levels"; exit 1; }
echo "my levels: ok"
