#!/bin/sh
# virtual_screen.sh COMMAND...: runs COMMAND on a virtual screen of its own (Xvfb, 1366 x 768, or
# ORX_SCREEN_SIZE such as 640x480), or straight away when ORX_HEADLESS=1 says the game opens no
# window. With ORX_WINDOW_MANAGER set (openbox), that window manager runs on the screen first, as
# on a player's desktop: it decides on fullscreen, maximising and the window's size.
# Display tests run side by side; xvfb-run -a alone starts every search for a free display at :99,
# so two tests started in the same instant could pick the same one. Each process starts its
# search at a number of its own.
if [ "$ORX_HEADLESS" = 1 ]; then
    exec "$@"
fi
if [ -n "$ORX_WINDOW_MANAGER" ]; then
    set -- sh "$(dirname "$0")/with_window_manager.sh" "$@"
fi
exec xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 ${ORX_SCREEN_SIZE:-1366x768}x24" "$@"
