#!/bin/sh
# Both editions of one build running at once on one screen: Jade Mahjong starts; Paper Nonograms
# starts beside it (not handed over to the running Mahjong, which a shared instance lock would
# do) and runs its script; each window carries its own title from the moment it appears; then
# Mahjong is closed from outside, as a session ending would.
#   both_editions.sh DIST_FOLDER SCRIPT_FOLDER (run under virtual_screen.sh)
dist=$1
scripts=$2
work=$(mktemp -d)
titles="$work/titles"
status=0

(cd "$dist/mahjong" && LIBGL_ALWAYS_SOFTWARE=1 exec ./orxgame >"$work/mahjong.log" 2>&1) &
mahjong=$!
# The Mahjong window first, so the Nonograms start finds a running game.
i=0
until xwininfo -root -tree 2>/dev/null | grep -q '"Jade Mahjong"'; do
    i=$((i + 1)); [ $i -gt 600 ] && { echo "no Mahjong window"; exit 1; }
    sleep 0.05
done
# The Mahjong window's own entries in the tree; the Nonograms start must not add to them.
mahjong_entries=$(xwininfo -root -tree | grep -c '"Jade Mahjong"')
(cd "$dist/nonograms" && ORX_SCRIPT="$scripts/both_editions_nonograms.lua" LIBGL_ALWAYS_SOFTWARE=1 ./orxgame \
    >"$work/nonograms.log" 2>&1; echo $? >"$work/nonograms.code") &
# Every title the game windows show while the Nonograms one starts.
while [ ! -f "$work/nonograms.code" ]; do
    tree=$(xwininfo -root -tree 2>/dev/null)
    echo "$(echo "$tree" | grep -c '"Jade Mahjong"') $(echo "$tree" | grep -c '"Paper Nonograms"')" \
        "$(echo "$tree" | grep -c '"orxgame"')" >>"$titles"
    sleep 0.02
done
kill -TERM $mahjong
wait $mahjong
mahjong_code=$?
nonograms_code=$(cat "$work/nonograms.code")
if [ "$nonograms_code" != 5 ]; then
    echo "Paper Nonograms ended with $nonograms_code (0: it was handed to the running Mahjong)"
    status=1
fi
if [ "$mahjong_code" != 1 ]; then
    echo "Jade Mahjong ended with $mahjong_code (a closed game ends with 1)"
    status=1
fi
# Each sample: Mahjong entries, Nonograms entries, untitled entries.
awk -v m="$mahjong_entries" '$1 != m || $3 != 0 { bad = 1 } $2 > 0 { seen = 1 }
    END { exit bad || !seen }' "$titles" || {
    echo "the windows' titles on the way (Mahjong, Nonograms, untitled; Mahjong alone: $mahjong_entries):"
    sort -u "$titles"
    status=1
}
if grep -q 'ERROR' "$work/mahjong.log" "$work/nonograms.log"; then
    echo "a game printed an error line"
    status=1
fi
[ $status -ne 0 ] && cat "$work/mahjong.log" "$work/nonograms.log"
rm -rf "$work"
exit $status
