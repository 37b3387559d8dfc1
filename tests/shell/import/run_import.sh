#!/bin/sh
# Runs the Nonograms game twice headless on one fresh save folder: once to name a player, then
# with a puzzle in the save folder's import folder and another given by --import. Checks what
# the script saw and what the save folder holds afterwards.
#   run_import.sh GAME_DIR SCRIPT FIXTURES
game_dir=$1
script=$2
fixtures=$3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export XDG_DATA_HOME="$data" XDG_RUNTIME_DIR="$data/runtime" ORX_HEADLESS=1
mkdir -p "$XDG_RUNTIME_DIR"
save="$data/Orxen Games/Paper Nonograms"
cd "$game_dir" || exit 1
ORX_RUN=1 ORX_SCRIPT="$script" ./orxgame || { echo "run 1 failed"; exit 1; }
mkdir -p "$save/import" && cp "$fixtures/house.xml" "$save/import/"
ORX_RUN=2 ORX_SCRIPT="$script" ./orxgame --import "$fixtures/ambiguous.non" || { echo "run 2 failed"; exit 1; }
[ -f "$save/my_levels/1.xml" ] && [ ! -f "$save/my_levels/2.xml" ] || { echo "My levels should hold one level"; exit 1; }
[ -f "$save/import/imported/house.xml" ] || { echo "the imported file was not put aside"; exit 1; }
[ -f "$fixtures/ambiguous.non" ] || { echo "a file named on the command line must stay where it is"; exit 1; }
grep -q 'title="House"' "$save/my_levels/index.xml" || { echo "the title is not kept"; exit 1; }
echo "import at start: ok"
