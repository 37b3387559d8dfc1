#!/bin/sh
# The play screens of both editions at 4:3 and 21:9 into docs/screenshots/<edition>_screen_<shape>.png
# (run after a build of the dist target; needs openbox): a Mahjong board of 142 tiles, and the
# Nonograms 35 x 25 picture at 4:3 (it pans there) and a 25 x 20 one at 21:9.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=$root/docs/screenshots
for shape in 4x3:1024x768:6 21x9:1920x810:3; do
    name=${shape%%:*}
    size=${shape#*:}
    size=${size%:*}
    for game in mahjong nonograms; do
        shots=$(mktemp -d)
        ORX_SHOTS=$shots ORX_GAME=$game ORX_SHOT_PACK=${shape##*:} ORX_SCREEN_SIZE=$size \
            ORX_WINDOW_MANAGER=$(command -v openbox) ORX_TEST_DIR=$root/tests/$game/display \
            sh "$root/tests/shell/display/run_game.sh" "$build/dist/$game" \
            "$root/tests/shell/display/screen_screenshots.lua" 1
        cp "$shots/${game}_screen.png" "$out/${game}_screen_$name.png"
        rm -rf "$shots"
    done
done
