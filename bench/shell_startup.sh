#!/bin/sh
# Start-up time of the real game under Xvfb: exec to the first frame, to the preloader's bar at
# 100 % and to the title taking input, with the splash played out and with it skipped.
#   bench/shell_startup.sh [build dir] [game]
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
game=${2:-mahjong}
for mode in full skip; do
    data=$(mktemp -d)
    mkdir -p "$data/runtime"
    start=$(date +%s.%N)
    if [ $mode = skip ]; then skip=1; else skip=; fi
    (cd "$build/dist/$game" && XDG_DATA_HOME=$data XDG_RUNTIME_DIR=$data/runtime ORX_BENCH_OUT=$data/marks \
        ORX_SKIP_SPLASH=$skip ORX_SCRIPT=$root/bench/shell_startup.lua \
        xvfb-run -a -s '-screen 0 1366x768x24' ./orxgame > /dev/null 2>&1)
    awk -v start="$start" -v mode="$mode" '{ printf "%s %-18s %6.2f s\n", mode, $1, ($2 > 0 ? $2 - start : 0) }' "$data/marks"
    rm -rf "$data"
done
