#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ (clang;
# the same build scripts/fuzz.sh runs its targets from) and runs the tests but the game runs
# (display and headless): the unit tests and the replay of the kept fuzz inputs. The first
# report of either sanitizer ends the test it is in. CI runs it after ./test.sh (.ci/run).
# Extra arguments go to ctest (for example -R Script).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --fuzz
source scripts/sanitized-build.sh
sanitized_build
cd build-asan
# The crash test kills a saving process at random moments; under the sanitizers the process
# starts too slowly for the kills to land inside saves.
ctest --output-on-failure -j"$(nproc)" -LE "display|headless" -E KilledWhileSaving "$@"
