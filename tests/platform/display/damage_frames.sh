#!/bin/sh
# damage_frames.sh GAME...: each game runs damage_frames.lua twice on the fixed-step clock, once
# drawing every frame whole and once redrawing only what changed; every picture must be the
# same to the byte (the PNG writer is deterministic, so equal files are equal pixels).
here=$(cd "$(dirname "$0")" && pwd)
status=0
for game in "$@"; do
    name=$(basename "$(dirname "$game")")
    for mode in full partial; do
        out=$XDG_DATA_HOME/shots-$name-$mode
        mkdir -p "$out" "$XDG_DATA_HOME/$name-$mode/runtime"
        full=0
        [ $mode = full ] && full=1
        (cd "$(dirname "$game")" && XDG_DATA_HOME=$XDG_DATA_HOME/$name-$mode \
            XDG_RUNTIME_DIR=$XDG_DATA_HOME/$name-$mode/runtime ORX_FULL_FRAMES=$full ORX_FIXED_STEP=1/60 \
            ORX_TEST_SHOTS=$out ORX_SCRIPT=$here/damage_frames.lua ./orxgame > "$out.log" 2>&1)
        code=$?
        if [ $code -ne 0 ]; then
            echo "$name ($mode frames) ended with code $code"; tail -5 "$out.log"; status=1
        fi
    done
    full=$XDG_DATA_HOME/shots-$name-full
    count=0
    for shot in "$full"/*.png; do
        [ -f "$shot" ] || continue
        count=$((count + 1))
        if ! cmp -s "$shot" "$XDG_DATA_HOME/shots-$name-partial/$(basename "$shot")"; then
            echo "$name: $(basename "$shot") differs between whole and partial frames"; status=1
        fi
    done
    [ $count -gt 0 ] || { echo "$name: no pictures were written"; status=1; }
done
exit $status
