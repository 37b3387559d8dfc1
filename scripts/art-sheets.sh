#!/bin/sh
# Contact sheets of the drawn art into docs/art/ (shown in README): pack pictures, trophy medals,
# comics and the Nonograms backgrounds. Needs ImageMagick's convert for the JPEG copies.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=$root/docs/art
cmake --build "$build" --target content_sheets
mkdir -p "$out"
for sheet in packs trophies; do
    cp "$build/sheets/art/$sheet.png" "$out/$sheet.png"
done
for sheet in comics_mahjong comics_nonograms backgrounds_nonograms; do
    convert "$build/sheets/art/$sheet.png" -resize 1400x -quality 84 "$out/$sheet.jpg"
done
