#!/bin/sh
# Drives widget_lab with real X input (run under xvfb-run): clicks the button, toggles the
# checkbox, drags the slider's knob, types into the input, and checks what the lab reports.
LAB="$1"
OUT="$2"
mkdir -p "$OUT" "${XDG_RUNTIME_DIR:-$OUT/runtime}"
LOG="$OUT/lab.log"
: > "$LOG"
"$LAB" > "$LOG" 2>&1 &
PID=$!

fail() {
    echo "FAIL: $1"
    echo "---- lab output ----"
    cat "$LOG"
    kill "$PID" 2>/dev/null
    exit 1
}

i=0
until grep -q READY "$LOG"; do
    i=$((i + 1))
    [ $i -gt 150 ] && fail "the lab did not draw its first frame"
    kill -0 "$PID" 2>/dev/null || fail "the lab ended early"
    sleep 0.2
done
WID=$(xdotool search --sync --name "Widget Lab" | head -n 1)
[ -n "$WID" ] || fail "no lab window"

pos() { grep "^AT $1 " "$LOG" | head -n 1 | cut -d' ' -f3-4; }
move() { xdotool mousemove --window "$WID" $1; sleep 0.3; }
click() {
    move "$1"
    xdotool mousedown 1; sleep 0.2
    xdotool mouseup 1; sleep 0.4
}

move "$(pos button)"
click "$(pos button)"
click "$(pos checkbox)"

KNOB=$(pos knob)
TARGET=$(pos slider_three_quarters)
move "$KNOB"
xdotool mousedown 1; sleep 0.2
KX=${KNOB% *}; KY=${KNOB#* }; TX=${TARGET% *}
STEP=$(( (TX - KX) / 4 ))
for n in 1 2 3; do
    xdotool mousemove --window "$WID" $((KX + STEP * n)) "$KY"; sleep 0.15
done
xdotool mousemove --window "$WID" "$TX" "$KY"; sleep 0.3
xdotool mouseup 1; sleep 0.4

click "$(pos area)"

# A drag of 60 pixels up the list scrolls it by what follows the point where it started (20).
LIST=$(pos list)
LX=${LIST% *}; LY=${LIST#* }
move "$LIST"
xdotool mousedown 1; sleep 0.2
for n in 1 2 3 4 5 6; do
    xdotool mousemove --window "$WID" "$LX" $((LY - 10 * n)); sleep 0.1
done
sleep 0.2
xdotool mouseup 1; sleep 0.4

click "$(pos input)"
xdotool type --delay 120 "abc"
sleep 0.5
xdotool key Escape
sleep 0.5
kill "$PID" 2>/dev/null

grep -q "^button click$" "$LOG" || fail "the button click did not reach its callback"
grep -q "^checkbox checked$" "$LOG" || fail "the checkbox did not toggle"
grep -q "^slider changed" "$LOG" || fail "the slider did not report the drag"
RELEASED=$(grep "^slider released" "$LOG" | tail -n 1 | cut -d' ' -f3)
[ -n "$RELEASED" ] || fail "the slider did not report the release"
awk -v v="$RELEASED" 'BEGIN { exit !(v > 0.6 && v < 0.9) }' || fail "the slider ended at $RELEASED, expected about 0.75"
grep -q "^input changed abc$" "$LOG" || fail "typed text did not reach the input"
grep -q "^area down$" "$LOG" || fail "the circle area did not see its press"
grep -q "^list offset -[1-9]" "$LOG" || fail "the list did not scroll"
grep -q "^list item" "$LOG" && fail "the drag over the list clicked an item"
echo "---- lab output ----"
cat "$LOG"
echo "widget lab: all checks passed"
exit 0
