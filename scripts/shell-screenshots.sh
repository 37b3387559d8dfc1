#!/bin/sh
# Pictures of every shell screen of both editions into docs/screenshots/ (run after a build
# of the dist target): docs/screenshots/<edition>_<screen>.png, in English. With "languages" as
# the second argument, also the screens with the most text in all five languages, smaller, as
# docs/screenshots/languages/<edition>_<language>_<screen>.jpg (needs ImageMagick's convert).
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=$root/docs/screenshots
mkdir -p "$out"
shoot() { # game language folder
    ORX_LANGUAGES=$2 ORX_SHOTS=$3 ORX_GAME=$1 ORX_SHELL_LIB=$root/tests/shell/display/shell_lib.lua \
        sh "$root/tests/shell/display/run_game.sh" "$build/dist/$1" "$root/tests/shell/display/screenshots.lua" 1
}
for game in mahjong nonograms; do
    shots=$(mktemp -d)
    shoot "$game" en_US "$shots"
    for picture in "$shots"/*.png; do
        cp "$picture" "$out/${game}_$(basename "$picture")"
    done
    rm -rf "$shots"
done
[ "$2" = languages ] || exit 0
mkdir -p "$out/languages"
for game in mahjong nonograms; do
    for language in en_US ru_RU de_DE fr_FR es_ES; do
        shots=$(mktemp -d)
        shoot "$game" "$language" "$shots"
        for screen in title trophies select_pack options comic add_player_first; do
            convert "$shots/$screen.png" -resize 900x -quality 82 \
                "$out/languages/${game}_${language%_*}_$screen.jpg"
        done
        rm -rf "$shots"
    done
done
