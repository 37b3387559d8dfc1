#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and runs
# the tests that need no display (the unit tests and the replay of the kept fuzz inputs); the
# first report of either sanitizer ends the test it is in. A second full build: CI runs it
# after ./test.sh (.ci/run). Extra arguments go to ctest (for example -R Script).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
flags="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORX_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
# Leaks are not reported: system libraries (fontconfig) keep theirs for the process, and widgets
# a test makes without a parent live until the process ends, as in the game. The temporary
# buffer of std::stable_sort is allocated with nothrow new and freed with free by libstdc++ 12,
# which the mismatch check takes for a fault.
export ASAN_OPTIONS=detect_leaks=0:alloc_dealloc_mismatch=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake --build build-asan -j"$(nproc)"
cd build-asan
# The crash test kills a saving process at random moments; under the sanitizers the process
# starts too slowly for the kills to land inside saves.
ctest --output-on-failure -j"$(nproc)" -LE display -E KilledWhileSaving "$@"
