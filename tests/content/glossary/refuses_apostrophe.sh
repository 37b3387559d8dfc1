#!/bin/sh
# strings_build refuses a text with a straight apostrophe and names it; the typographic one
# passes.
#   refuses_apostrophe.sh STRINGS_BUILD FIXTURES OUT_DIR
tool=$1
fixtures=$2
out=$3
rm -rf "$out" && mkdir -p "$out"
if "$tool" "$out" "$fixtures/apostrophes.tsv" 2>"$out/errors.txt"; then
    echo "strings_build accepted a straight apostrophe"
    exit 1
fi
cat "$out/errors.txt"
grep -q 'key straight_fr, fr: a straight apostrophe' "$out/errors.txt" || { echo "the French text is not named"; exit 1; }
grep -q 'key straight_en, en: a straight apostrophe' "$out/errors.txt" || { echo "the English text is not named"; exit 1; }
[ "$(grep -c 'straight apostrophe' "$out/errors.txt")" -eq 2 ] || { echo "expected exactly two refusals"; exit 1; }
[ ! -e "$out/xml/strings.xml" ] || { echo "a refused build wrote the string table"; exit 1; }
