#!/bin/sh
# Performance report of the real game: runs it under Xvfb with the software renderer through
# bench/report/report.lua and writes docs/performance.md. Run by hand (takes a few minutes):
#   bench/game_report.sh [build dir] [build dir of the previous commit]
# With a second build dir its figures stand beside this build's in the table.
# Each figure is measured at 1366 x 768 and at 1920 x 1080 (a fullscreen window under openbox,
# which makes the window the screen's size), the game pinned to two cores (taskset -c 0,1), with
# a sound device: OpenAL Soft's wave writer (ALSOFT_DRIVERS=wave) mixing into a file in /tmp,
# since a machine without a sound card has no other device that mixes.
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
previous=${2:+$(cd "$2" && pwd)}
idle=${ORX_REPORT_IDLE:-20}
out=${ORX_REPORT_FILE:-$root/docs/performance.md}
sizes=${ORX_REPORT_SIZES:-"1366x768 1920x1080"}
work=$(mktemp -d)
sound=$(mktemp /tmp/orx-report-sound.XXXXXX)
trap 'rm -f "$sound" "$sound.conf"' EXIT
printf '[general]\ndrivers = wave\n[wave]\nfile = %s\n' "$sound" > "$sound.conf"

# start_screen SIZE: one virtual screen (and window manager) for every run at that size,
# started before the first: "exec to first frame" then times the game's own start.
start_screen() {
    screen=$((200 + $$ % 700))
    Xvfb :$screen -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    tries=0
    until xdpyinfo -display :$screen >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ $tries -gt 100 ] && { echo "game_report.sh: Xvfb :$screen did not start" >&2; exit 1; }
        sleep 0.1
    done
    DISPLAY=:$screen openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
}
stop_screen() { kill $wm $xvfb 2>/dev/null; wait $wm $xvfb 2>/dev/null; }

# run BUILD GAME PART LABEL: one run of the game; its figures land in $work/<label>.<part>
run() {
    data=$(mktemp -d)
    mkdir -p "$data/runtime"
    marks=$work/$4.$3
    start=$(date +%s.%N)
    : > "$sound"
    (cd "$1/dist/$2" && XDG_DATA_HOME=$data XDG_RUNTIME_DIR=$data/runtime LIBGL_ALWAYS_SOFTWARE=1 \
        ALSOFT_CONF=$sound.conf ALSOFT_DRIVERS=wave \
        ORX_FRAME_REPORT=1 ORX_BENCH_OUT=$marks ORX_REPORT_PART=$3 ORX_REPORT_IDLE=$idle \
        ORX_TEST_DIR=$root/tests/mahjong/display ORX_SCRIPT=$root/bench/report/report.lua \
        DISPLAY=:$screen taskset -c 0,1 ./orxgame > "$marks.log" 2>&1)
    echo "exec $start" >> "$marks"
    awk '$1 == "startup" && $2 == "first" && $3 == "frame" { print "first_frame", $4 }' "$marks.log" >> "$marks"
    grep -q "Default sound device not present" "$marks.log" && echo "sound_device none" >> "$marks"
    rm -rf "$data"
}

# measure BUILD LABEL: every part; LABEL is now or before plus the size
measure() {
    run "$1" mahjong title "$2"
    run "$1" mahjong mahjong "$2"
    run "$1" nonograms nonograms "$2"
    # The renderer's own cost beside the game's: the same window and context with nothing in it.
    [ -x "$1/bench/bare_window" ] && DISPLAY=:$screen LIBGL_ALWAYS_SOFTWARE=1 taskset -c 0,1 "$1/bench/bare_window" > "$work/$2.bare" 2>/dev/null
    cat "$work/$2.title" "$work/$2.mahjong" "$work/$2.nonograms" "$work/$2.bare" > "$work/$2.all" 2>/dev/null
}

# ORX_REPORT_FROM=<folder kept by ORX_REPORT_KEEP=1> writes the page again without running.
if [ -n "$ORX_REPORT_FROM" ]; then
    rm -rf "$work"
    work=$ORX_REPORT_FROM
else
    for size in $sizes; do
        start_screen "$size"
        # One after the other at each size, so both builds meet the same machine.
        [ -n "$previous" ] && measure "$previous" "before-$size"
        measure "$build" "now-$size"
        stop_screen
    done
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
        }' "$work/$1.title" 2>/dev/null
}
mb() { v=$(value "$1" "$2"); [ "$v" = - ] && echo - || awk -v k="$v" 'BEGIN { printf "%.1f", k / 1024 }'; }
# cells KIND KEY: the figure of each run, previous build first, at each size
cells() {
    line=""
    for size in $sizes; do
        for label in ${previous:+before} now; do
            case $1 in
            mb) v=$(mb "$label-$size" "$2") ;;
            startup) v=$(startup "$label-$size" "$2") ;;
            *) v=$(value "$label-$size" "$2") ;;
            esac
            line="$line ${v:--} |"
        done
    done
    echo "$line"
}
row() { echo "| $1 |$(cells "${3:-value}" "$2")"; } # row TEXT KEY [mb|startup]

{
    echo "# Performance"
    echo
    echo "Written by \`bench/game_report.sh\`; do not edit by hand. The real game under Xvfb with openbox"
    echo "(a fullscreen window of the screen's size) and Mesa's software renderer (LIBGL_ALWAYS_SOFTWARE=1),"
    echo "pinned to two cores (taskset -c 0,1), sound mixed by OpenAL Soft's wave writer into a file,"
    echo "driven by bench/report/report.lua."
    echo
    echo "- Commit: $(git -C "$root" rev-parse --short HEAD) ($(git -C "$root" log -1 --format=%cd --date=short))"
    echo "- Machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores," \
        "$(awk '/MemTotal/ { printf "%.1f GB", $2 / 1048576 }' /proc/meminfo), $(uname -sr)," \
        "load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
    echo "- Command: \`bench/game_report.sh ${1:-build}${2:+ $2}\` (idle periods of $idle s)"
    echo
    echo "CPU is user + system time of the whole process (the renderer's threads included) over wall time,"
    echo "in % of one core. Wake-ups are the times the main thread went to sleep, per second. Pixels per"
    echo "frame are those the presented frames drew (a frame drawn whole counts the whole window). Private"
    echo "memory is Pss_Anon from /proc/PID/smaps_rollup (Private_Dirty beside it); RSS also counts the"
    echo "shared libraries. Frame CPU is the CPU time of one frame drawn whole (every frame redrawn for 3 s)."
    echo "Game time against wall time: the game's frame time summed over an animation, and the clock."
    echo
    header="| figure |"
    rule="|---|"
    for size in $sizes; do
        [ -n "$previous" ] && { header="$header previous, $size |"; rule="$rule---|"; }
        header="$header this commit, $size |"
        rule="$rule---|"
    done
    echo "$header"
    echo "$rule"
    row "software renderer alone (bench/bare_window): private memory, Pss_Anon (MB)" bare_pss_anon_kb mb
    row "exec to first frame (s)" first startup
    row "exec to interactive title (s)" title startup
    row "splash length (s)" splash_seconds
    for scene in title mahjong nonograms; do
        case $scene in
        title) name="title" ;;
        mahjong) name="Mahjong 3-20 (144 tiles), still board (7 s)" ;;
        nonograms) name="Nonograms 6-20 (35 x 25), still field" ;;
        esac
        row "$name: CPU idle (% of a core)" ${scene}_idle_cpu_percent
        row "$name: wake-ups per second idle" ${scene}_idle_wakeups_per_second
        row "$name: frames presented per second idle" ${scene}_idle_presented_per_second
        row "$name: RSS (MB)" ${scene}_rss_kb mb
        row "$name: private memory, Pss_Anon (MB)" ${scene}_pss_anon_kb mb
        row "$name: Private_Dirty (MB)" ${scene}_private_dirty_kb mb
        row "$name: draw calls per frame" ${scene}_draw_calls
        row "$name: CPU per frame drawn whole (ms)" ${scene}_frame_cpu_ms
        row "$name: frames per second, all drawn whole" ${scene}_redraw_fps
    done
    for figure in "mahjong_hint_idle:Mahjong, the hint pulsing" "mahjong_sweep:Mahjong, the pointer swept over the board" \
        "nonograms_sweep:Nonograms 6-20, the pointer swept over the field" "nonograms_drag:Nonograms 6-20, a drag marking a row"; do
        key=${figure%%:*}
        name=${figure#*:}
        row "$name: CPU (% of a core)" ${key}_cpu_percent
        row "$name: frames presented per second" ${key}_presented_per_second
        row "$name: pixels drawn per presented frame" ${key}_pixels_per_frame
    done
    row "Mahjong, the hint pulsing: wake-ups per second" mahjong_hint_idle_wakeups_per_second
    for figure in "mahjong_take:Mahjong, a take" "mahjong_shuffle:Mahjong, a shuffle"; do
        key=${figure%%:*}
        name=${figure#*:}
        row "$name: CPU (s)" ${key}_cpu_seconds
        row "$name: frames presented per second" ${key}_presented_per_second
        row "$name: pixels drawn per presented frame" ${key}_pixels_per_frame
        row "$name: game time (s)" ${key}_game_seconds
        row "$name: wall time (s)" ${key}_wall_seconds
    done
    row "no sound device (\"none\" when OpenAL found none)" sound_device
    echo
    echo "## Start-up timeline of this build (ms since the process started)"
    echo
    echo '```'
    last=$(echo $sizes | awk '{ print $NF }')
    awk '$1 == "startup" { name = $2; for (i = 3; i <= NF - 2; ++i) name = name " " $i; printf "%-18s %6s\n", name, $NF }' \
        "$work/now-$last.title.log"
    echo '```'
    # What changed the figures: kept by hand beside the script.
    [ -f "$root/bench/report/notes.md" ] && { echo; cat "$root/bench/report/notes.md"; }
} > "$out"
[ -n "$ORX_REPORT_KEEP$ORX_REPORT_FROM" ] && echo "raw figures in $work" || rm -rf "$work"
echo "wrote $out"
