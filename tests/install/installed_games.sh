#!/bin/sh
# installed_games.sh CMAKE BUILD_DIR SCRIPT LAUNCHER_DIR: installs the build with DESTDIR into a fresh folder, starts
# each game through its installed launcher (from an unrelated working folder, with a home of its
# own) under Xvfb, lets SCRIPT reach the title, and then checks that the run wrote nothing
# outside XDG_DATA_HOME but the instance lock in XDG_RUNTIME_DIR.
cmake=$1
build=$2
script=$3
launchers=$4 # below the prefix: bin or games
virtual_screen=$(cd "$(dirname "$0")/../support" && pwd)/virtual_screen.sh
sandbox=$(mktemp -d)
trap '[ -n "$ORX_KEEP_SANDBOX" ] || rm -rf "$sandbox"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

DESTDIR="$sandbox/root" "$cmake" --install "$build" --prefix /usr > /dev/null || fail "cmake --install"
mkdir -p "$sandbox/home" "$sandbox/cwd" "$sandbox/data" "$sandbox/runtime" "$sandbox/check"
chmod 700 "$sandbox/runtime"
export HOME="$sandbox/home" XDG_DATA_HOME="$sandbox/data" XDG_RUNTIME_DIR="$sandbox/runtime"
export LIBGL_ALWAYS_SOFTWARE=1
# Mesa keeps compiled shaders under ~/.cache; that is the driver's business, not the game's.
export MESA_SHADER_CACHE_DISABLE=true

# Every path outside the save and runtime folders (and this script's own notes), with size,
# date and mode: the installed tree, the working folder and the home folder.
listing() {
    find "$sandbox" -mindepth 1 \( -path "$sandbox/data" -o -path "$sandbox/runtime" -o -path "$sandbox/check" \) \
         -prune -o -printf '%P %s %T@ %m\n' | sort
}
# Each menu entry runs a launcher that the install put there.
for desktop in "$sandbox"/root/usr/share/applications/*.desktop; do
    [ -f "$desktop" ] || fail "no desktop files were installed"
    exec_path=$(sed -n 's/^Exec=//p' "$desktop")
    [ -f "$sandbox/root$exec_path" ] && [ -x "$sandbox/root$exec_path" ] || fail "$(basename "$desktop") runs $exec_path, which was not installed"
done

listing > "$sandbox/check/before"

for game in mahjong nonograms; do
    case $game in
        mahjong) launcher=jade-mahjong product="Jade Mahjong" ;;
        nonograms) launcher=paper-nonograms product="Paper Nonograms" ;;
    esac
    out=$(cd "$sandbox/cwd" && ORX_GAME=$game ORX_SCRIPT="$script" \
          "$virtual_screen" "$sandbox/root/usr/$launchers/$launcher" 2>&1)
    code=$?
    echo "$out" | grep -v '^ALSA lib\|^AL lib'
    [ "$code" -eq 0 ] || fail "$launcher ended with code $code"
    echo "$out" | grep -q 'ERROR' && fail "$launcher printed an error line"
    [ -n "$(find "$sandbox/data/Orxen Games/$product" -type f 2>/dev/null)" ] ||
        fail "$launcher saved nothing under XDG_DATA_HOME/Orxen Games/$product"
done

listing > "$sandbox/check/after"
if ! diff "$sandbox/check/before" "$sandbox/check/after"; then
    fail "the games wrote outside XDG_DATA_HOME and XDG_RUNTIME_DIR (lines above)"
fi
# OpenAL's PulseAudio client makes its (here empty) folder there; it is not the game's.
extra=$(find "$sandbox/runtime" -mindepth 1 ! -name '*.lock' ! \( -name pulse -type d -empty \))
[ -z "$extra" ] || fail "left in XDG_RUNTIME_DIR besides the instance lock: $extra"
echo "both installed games reached their title; nothing written outside the save folder"
