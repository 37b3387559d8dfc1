#!/bin/sh
# A configuration the game cannot use: the game ends with code 3 and says which file and why,
# on standard error and, with a display, in the system's message box (SHOT: its screenshot),
# instead of opening a black window. With PACK (an edition's game.pack), also an installed
# game whose pack was cut off.
#   cannot_start.sh GAME_DIR [SHOT] [PACK]
game_dir=$1
shot=$2
pack=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR"
status=0

# check_start NAME EXPECTED [ARGUMENTS]: starts $work/game/orxgame and checks how it ends.
check_start() {
    name=$1
    expected=$2
    shift 2
    if [ "$ORX_HEADLESS" = 1 ]; then
        err=$(cd "$work/game" && timeout 60 ./orxgame "$@" 2>&1 >/dev/null)
        code=$?
    else
        (cd "$work/game" && timeout 60 ./orxgame "$@" >/dev/null 2>"$work/err") &
        pid=$!
        # The box: found by its title, photographed, closed with its button's key.
        box=""
        for _ in $(seq 1 100); do
            box=$(xwininfo -root -tree 2>/dev/null | grep '"The game cannot start"' | awk '{print $1}' | head -n 1)
            [ -n "$box" ] && break
            sleep 0.1
        done
        if [ -z "$box" ]; then
            echo "$name: no message box"
            status=1
        else
            sleep 0.5
            [ -n "$shot" ] && import -window root "$shot"
            xdotool windowfocus --sync "$box" key Return 2>/dev/null
        fi
        wait $pid
        code=$?
        err=$(cat "$work/err")
    fi
    if [ "$code" -ne 3 ]; then
        echo "$name: exit code $code, not 3"
        status=1
    fi
    case "$err" in
        *"The game cannot start: its configuration xml/config.xml cannot be used: $expected"*) ;;
        *) echo "$name: the message does not say \"$expected\": $err"; status=1 ;;
    esac
}

# The laid-out game links into the build's content: the copy links to the same files but has
# a config.xml of its own, so nothing is written through a link.
# case name | what config.xml holds ("-" removes it) | what the message must say
while IFS='|' read -r name content expected; do
    rm -rf "$work/game" && mkdir -p "$work/game/Resources/xml"
    cp -L "$game_dir/orxgame" "$work/game/"
    for entry in "$game_dir"/Resources/*; do
        [ "$(basename "$entry")" = xml ] || ln -s "$(readlink -f "$entry")" "$work/game/Resources/"
    done
    for entry in "$game_dir"/Resources/xml/*; do
        [ "$(basename "$entry")" = config.xml ] || ln -s "$(readlink -f "$entry")" "$work/game/Resources/xml/"
    done
    config="$work/game/Resources/xml/config.xml"
    if [ "$content" = "-" ]; then rm -f "$config"; else printf '%s' "$content" >"$config"; fi
    check_start "$name" "$expected"
done <<'CASES'
cut off|<?xml version="1.0"?><elements><element id="game_type" type="string" va|not well-formed XML (
not a configuration|<?xml version="1.0"?><config/>|no <elements> list in it
missing|-|no such file
CASES

# As installed: the edition's description and resources map beside a pack cut after 64 KB.
if [ -n "$pack" ]; then
    rm -rf "$work/game" && mkdir -p "$work/game/Resources"
    cp -L "$game_dir/orxgame" "$work/game/"
    cp -L "$game_dir/Resources/edition.xml" "$work/game/Resources/"
    (cd "$game_dir/Resources" && find -L xml/editions -name resources_map.xml) | while read -r map; do
        mkdir -p "$work/game/Resources/$(dirname "$map")"
        cp -L "$game_dir/Resources/$map" "$work/game/Resources/$map"
    done
    head -c 65536 "$pack" >"$work/game/game.pack"
    check_start "cut game.pack" "no such file" --resources "$work/game/Resources"
fi
exit $status
