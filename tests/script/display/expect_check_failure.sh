#!/bin/sh
# Runs the game, which must end with code 2 (a failed orx.check) and say why.
out=$("$1" 2>&1)
code=$?
echo "$out"
test "$code" -eq 2 && echo "$out" | grep -q 'check failed'
