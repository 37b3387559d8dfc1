#!/usr/bin/env bash
# Installs what is missing, builds in Release, lays out the game and runs it.
#   ./play.sh [mahjong|nonograms]
set -euo pipefail
cd "$(dirname "$0")"
game="${1:-mahjong}"
case "$game" in
  mahjong|nonograms) ;;
  *) echo "usage: ./play.sh [mahjong|nonograms]" >&2; exit 2 ;;
esac
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
# The game and its content only: tests and benchmarks are test.sh's business.
cmake --build build -j"$(nproc)" --target dist
cd "build/dist/$game"
# The game ends a normal run with exit code 1; only a crash is worth reporting.
status=0
./orxgame || status=$?
[ "$status" -le 1 ] || { echo "orxgame stopped with code $status" >&2; exit "$status"; }
