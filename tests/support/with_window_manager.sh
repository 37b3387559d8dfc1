#!/bin/sh
# with_window_manager.sh COMMAND...: on the current X display, starts $ORX_WINDOW_MANAGER, waits
# until it manages the screen, runs COMMAND and stops the window manager again.
"$ORX_WINDOW_MANAGER" >/dev/null 2>&1 &
manager=$!
tries=0
# A window manager that runs announces itself on the root window.
while ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
        echo "the window manager $ORX_WINDOW_MANAGER did not start"
        kill "$manager" 2>/dev/null
        exit 1
    fi
    sleep 0.05
done
"$@"
code=$?
kill "$manager" 2>/dev/null
wait "$manager" 2>/dev/null
exit $code
