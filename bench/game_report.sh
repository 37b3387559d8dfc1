#!/bin/sh
# Performance report of the real game: runs it under Xvfb with the software renderer through
# bench/report/report.lua and writes docs/performance.md. Run by hand (takes about two minutes):
#   bench/game_report.sh [build dir] [build dir of the previous commit]
# With a second build dir its figures stand beside this build's in the table.
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
previous=${2:+$(cd "$2" && pwd)}
idle=${ORX_REPORT_IDLE:-20}
out=${ORX_REPORT_FILE:-$root/docs/performance.md}
work=$(mktemp -d)

# One virtual screen for every run, started before the first: "exec to first frame" then times
# the game's own start, not the X server's (xvfb-run starts a server and waits for it, about 0.4 s).
screen=$((200 + $$ % 700))
Xvfb :$screen -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
tries=0
until xdpyinfo -display :$screen >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ $tries -gt 100 ] && { echo "game_report.sh: Xvfb :$screen did not start" >&2; exit 1; }
    sleep 0.1
done

# run BUILD GAME PART: one run of the game; its figures land in $work/<label>.<part>
run() {
    data=$(mktemp -d)
    mkdir -p "$data/runtime"
    marks=$work/$4.$3
    start=$(date +%s.%N)
    (cd "$1/dist/$2" && XDG_DATA_HOME=$data XDG_RUNTIME_DIR=$data/runtime LIBGL_ALWAYS_SOFTWARE=1 \
        ORX_FRAME_REPORT=1 ORX_BENCH_OUT=$marks ORX_REPORT_PART=$3 ORX_REPORT_IDLE=$idle \
        ORX_TEST_DIR=$root/tests/mahjong/display ORX_SCRIPT=$root/bench/report/report.lua \
        DISPLAY=:$screen ./orxgame > "$marks.log" 2>&1)
    echo "exec $start" >> "$marks"
    awk '$1 == "startup" && $2 == "first" && $3 == "frame" { print "first_frame", $4 }' "$marks.log" >> "$marks"
    rm -rf "$data"
}

measure() {
    run "$1" mahjong title "$2"
    run "$1" mahjong mahjong "$2"
    run "$1" nonograms nonograms "$2"
    # The renderer's own cost beside the game's: the same window and context with nothing in it.
    [ -x "$1/bench/bare_window" ] && DISPLAY=:$screen LIBGL_ALWAYS_SOFTWARE=1 "$1/bench/bare_window" > "$work/$2.bare" 2>/dev/null
    cat "$work/$2.title" "$work/$2.mahjong" "$work/$2.nonograms" "$work/$2.bare" > "$work/$2.all" 2>/dev/null
}

# ORX_REPORT_FROM=<folder kept by ORX_REPORT_KEEP=1> writes the page again without running.
if [ -n "$ORX_REPORT_FROM" ]; then
    rm -rf "$work"
    work=$ORX_REPORT_FROM
else
    measure "$build" now
    [ -n "$previous" ] && measure "$previous" before
fi

# value LABEL KEY: one figure, "-" when that run did not give it
value() {
    v=$(awk -v k="$2" '$1 == k { print $2; exit }' "$work/$1.all" 2>/dev/null)
    echo "${v:--}"
}
# Start-up figures are differences of wall-clock marks. Before the frame filter the engine
# printed no first-frame mark; the script's first update stands in for it.
startup() {
    awk -v want="$2" '
        { v[$1] = $2 }
        END {
            first = ("first_frame" in v) ? v["first_frame"] : v["first_update"]
            if (want == "first") printf "%.2f", first - v["exec"]
            else if (want == "title") printf "%.2f", v["title_interactive"] - v["exec"]
        }' "$work/$1.title"
}
mb() { v=$(value "$1" "$2"); [ "$v" = - ] && echo - || awk -v k="$v" 'BEGIN { printf "%.1f", k / 1024 }'; }

row() { # row TEXT KEY [mb]
    if [ "$3" = mb ]; then n=$(mb now "$2"); b=$(mb before "$2"); else n=$(value now "$2"); b=$(value before "$2"); fi
    if [ -n "$previous" ]; then echo "| $1 | $b | $n |"; else echo "| $1 | $n |"; fi
}
srow() {
    n=$(startup now "$2")
    if [ -n "$previous" ]; then echo "| $1 | $(startup before "$2") | $n |"; else echo "| $1 | $n |"; fi
}

{
    echo "# Performance"
    echo
    echo "Written by \`bench/game_report.sh\`; do not edit by hand. The real game under Xvfb (1366 x 768 x 24)"
    echo "with Mesa's software renderer (LIBGL_ALWAYS_SOFTWARE=1), driven by bench/report/report.lua."
    echo
    echo "- Commit: $(git -C "$root" rev-parse --short HEAD) ($(git -C "$root" log -1 --format=%cd --date=short))"
    echo "- Machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores," \
        "$(awk '/MemTotal/ { printf "%.1f GB", $2 / 1048576 }' /proc/meminfo), $(uname -sr)," \
        "load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
    echo "- Command: \`bench/game_report.sh ${1:-build}${2:+ $2}\` (idle periods of $idle s)"
    echo
    echo "CPU is user + system time of the whole process (the renderer's threads included) over wall time,"
    echo "in % of one core. Private memory is Pss_Anon from /proc/PID/smaps_rollup (Private_Dirty beside it);"
    echo "RSS also counts the shared libraries, the software renderer's among them. Frame CPU is the CPU"
    echo "time of one changed frame (every frame redrawn for 3 s), update and drawing included."
    echo
    if [ -n "$previous" ]; then
        echo "| figure | previous commit | this commit |"
        echo "|---|---|---|"
    else
        echo "| figure | this commit |"
        echo "|---|---|"
    fi
    row "software renderer alone (bench/bare_window): private memory, Pss_Anon (MB)" bare_pss_anon_kb mb
    srow "exec to first frame (s)" first
    srow "exec to interactive title (s)" title
    row "splash length (s)" splash_seconds
    for scene in title mahjong nonograms; do
        case $scene in
        title) name="title" ;;
        mahjong) name="Mahjong 3-20 (144 tiles), still board (7 s)" ;;
        nonograms) name="Nonograms 3-20 (25 x 20)" ;;
        esac
        row "$name: CPU idle (% of a core)" ${scene}_idle_cpu_percent
        row "$name: frames presented per second idle" ${scene}_idle_presented_per_second
        row "$name: RSS (MB)" ${scene}_rss_kb mb
        row "$name: private memory, Pss_Anon (MB)" ${scene}_pss_anon_kb mb
        row "$name: Private_Dirty (MB)" ${scene}_private_dirty_kb mb
        row "$name: draw calls per frame" ${scene}_draw_calls
        row "$name: CPU per changed frame (ms)" ${scene}_frame_cpu_ms
        row "$name: frames per second, all redrawn" ${scene}_redraw_fps
    done
    row "Mahjong, the hint pulsing: CPU (% of a core)" mahjong_hint_idle_cpu_percent
    row "Mahjong, the hint pulsing: frames presented per second" mahjong_hint_idle_presented_per_second
    row "Mahjong: frames presented per second during a take" mahjong_take_fps
    echo
    echo "## Start-up timeline of this build (ms since the process started)"
    echo
    echo '```'
    awk '$1 == "startup" { name = $2; for (i = 3; i <= NF - 2; ++i) name = name " " $i; printf "%-18s %6s\n", name, $NF }' \
        "$work/now.title.log"
    echo '```'
    # What changed the figures: kept by hand beside the script.
    [ -f "$root/bench/report/notes.md" ] && { echo; cat "$root/bench/report/notes.md"; }
} > "$out"
[ -n "$ORX_REPORT_KEEP$ORX_REPORT_FROM" ] && echo "raw figures in $work" || rm -rf "$work"
echo "wrote $out"
