#!/bin/sh
# Runs the real game under Xvfb (without a window when ORX_HEADLESS=1) with an automation script, RUNS times in a row on one fresh
# save folder (the script reads ORX_RUN to know which start it is). Fails on a non-zero exit
# code or on an error line in the game's output.
#   run_game.sh GAME_DIR SCRIPT RUNS [DAMAGE]
# With ORX_LANGUAGES set ("en_US ru_RU ..."), run N plays in the N-th of them (LC_ALL), each
# from an empty save folder.
# DAMAGE names a save file ("players.dat", "player_0.dat") that is overwritten with junk after
# the first run, or is "readonly": the save folder then takes no writes (for root too, through
# the immutable attribute); the error lines that damage causes are then expected.
game_dir=$1
script=$2
runs=${3:-1}
damage=$4
support=$(cd "$(dirname "$0")/../../support" && pwd)
virtual_screen=$support/virtual_screen.sh
export ORX_TEST_SUPPORT="$support" # keyboard.lua and other shared script steps
data=$(mktemp -d)
export XDG_DATA_HOME="$data"
export XDG_RUNTIME_DIR="$data/runtime"
mkdir -p "$XDG_RUNTIME_DIR"
status=0
run=1
while [ "$run" -le "$runs" ]; do
    if [ -n "$ORX_LANGUAGES" ]; then
        # Each language starts from nothing, so every first-start screen shows in it.
        language=$(echo $ORX_LANGUAGES | cut -d' ' -f"$run")
        export LC_ALL="$language.UTF-8"
        rm -rf "$data"/*
        mkdir -p "$XDG_RUNTIME_DIR"
    fi
    out=$(cd "$game_dir" && ORX_RUN=$run ORX_SCRIPT="$script" LIBGL_ALWAYS_SOFTWARE=1 \
          "$virtual_screen" ./orxgame 2>&1)
    code=$?
    echo "$out" | grep -v '^ALSA lib\|^AL lib'
    if [ "$code" -ne 0 ]; then
        echo "run $run ended with code $code"
        status=1
        break
    fi
    if [ -z "$damage" ] || [ "$run" -ne 2 ]; then errors=$(echo "$out" | grep 'ERROR'); else errors=""; fi
    if [ -n "$errors" ]; then
        echo "run $run printed an error line"
        status=1
        break
    fi
    if [ "$damage" = readonly ] && [ "$run" -eq 1 ]; then
        folder=$(dirname "$(find "$data" -name players.dat | head -n 1)")
        chmod -R a-w "$folder"
        [ "$(id -u)" -eq 0 ] && chattr -R +i "$folder" 2>/dev/null
        if touch "$folder/probe" 2>/dev/null; then
            echo "cannot make $folder read-only here"
            status=1
            break
        fi
    elif [ -n "$damage" ] && [ "$run" -eq 1 ]; then
        found=$(find "$data" -name "$damage" | head -n 1)
        if [ -z "$found" ]; then
            echo "no save file $damage to damage"
            status=1
            break
        fi
        printf '<?xml version="1.0"?><broken' > "$found"
    fi
    run=$((run + 1))
done
[ "$damage" = readonly ] && { chattr -R -i "$data" 2>/dev/null; chmod -R u+w "$data"; }
rm -rf "$data"
exit $status
