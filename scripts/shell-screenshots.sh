#!/bin/sh
# Pictures of every shell screen of both editions into docs/screenshots/ (run after a build
# of the dist target): docs/screenshots/<edition>_<screen>.png.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=$root/docs/screenshots
mkdir -p "$out"
for game in mahjong nonograms; do
    shots=$(mktemp -d)
    ORX_SHOTS=$shots ORX_GAME=$game ORX_SHELL_LIB=$root/tests/shell/display/shell_lib.lua \
        sh "$root/tests/shell/display/run_game.sh" "$build/dist/$game" "$root/tests/shell/display/screenshots.lua" 1
    for picture in "$shots"/*.png; do
        cp "$picture" "$out/${game}_$(basename "$picture")"
    done
    rm -rf "$shots"
done
