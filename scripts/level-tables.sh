#!/bin/sh
# The level tables of both games into docs/levels.md (run after a build): the Mahjong library
# measured by mahjong_report (1000 builds and 1000 greedy runs per level and setting, a few
# minutes), then the Nonogram library by nonogram_check --markdown.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
mahjong=$(mktemp)
nonograms=$(mktemp)
"$build/bin/mahjong_report" "$build/Resources" "$mahjong" --runs 1000
"$build/bin/nonogram_check" --markdown "$nonograms" --names "$root/content/texts/nonograms_levels.tsv" \
    "$build/Resources/xml/levels_nonograms" >/dev/null
{ cat "$mahjong"; echo; cat "$nonograms"; } >"$root/docs/levels.md"
rm -f "$mahjong" "$nonograms"
