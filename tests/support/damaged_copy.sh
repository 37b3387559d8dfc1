#!/bin/sh
# damaged_copy.sh GAME_DIR FILE CONTENT COMMAND...: runs COMMAND in a copy of the laid-out game
# in which FILE (below Resources/) holds CONTENT ("-": the file is not there); an argument
# "{game}" of COMMAND stands for the copy's executable. Everything else of the copy links to
# the game's own files, and every folder on the way to FILE is a folder of the copy's own, so
# nothing is written through a link into the build's content.
game_dir=$1
file=$2
content=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/game/Resources"
cp -L "$game_dir/orxgame" "$work/game/"

# link_all SOURCE TARGET REST: links SOURCE's entries into TARGET, but the first folder of REST.
link_all() {
    source=$1 target=$2 rest=$3
    first=${rest%%/*}
    for entry in "$source"/* "$source"/.[!.]*; do
        [ -e "$entry" ] || continue
        name=$(basename "$entry")
        [ "$name" = "$first" ] || ln -s "$(readlink -f "$entry")" "$target/$name"
    done
    if [ "$first" != "$rest" ]; then
        mkdir -p "$target/$first"
        link_all "$(readlink -f "$source/$first")" "$target/$first" "${rest#*/}"
    fi
}
link_all "$(readlink -f "$game_dir/Resources")" "$work/game/Resources" "$file"
[ "$content" = - ] || printf '%s' "$content" >"$work/game/Resources/$file"

for argument in "$@"; do
    shift
    [ "$argument" = "{game}" ] && argument="$work/game/orxgame"
    set -- "$@" "$argument"
done
"$@"
