#!/bin/sh
# strings_build refuses texts with a word the glossary bans, names each of them, and lets a
# word that only contains a banned start inside it ("накостный") through.
#   refuses_variants.sh STRINGS_BUILD FIXTURES OUT_DIR
tool=$1
fixtures=$2
out=$3
rm -rf "$out" && mkdir -p "$out"
if "$tool" --glossary "$fixtures/banned.txt" "$out" "$fixtures/texts.tsv" 2>"$out/errors.txt"; then
    echo "strings_build accepted banned words"
    exit 1
fi
cat "$out/errors.txt"
grep -q 'key bad_ru, ru: "кост' "$out/errors.txt" || { echo "the Russian variant is not named"; exit 1; }
grep -q 'key bad_fr, fr: "Pack' "$out/errors.txt" || { echo "the French variant is not named"; exit 1; }
[ "$(grep -c 'breaks the glossary' "$out/errors.txt")" -eq 2 ] || { echo "expected exactly two refusals"; exit 1; }
[ ! -e "$out/xml/strings.xml" ] || { echo "a refused build wrote the string table"; exit 1; }
