#!/usr/bin/env bash
# Sourced by test-sanitized.sh and fuzz.sh: one clang build in build-asan/ serves both. Every
# library is built under AddressSanitizer and UndefinedBehaviorSanitizer and instrumented for
# libFuzzer's coverage (ORX_FUZZ); the content comes from the release build in build/, made first
# when missing, since the content tools are not what this build tests.
#   sanitized_build [TARGET...]   configure build-asan/ and build the targets (default: all)

# Leaks are not reported: system libraries (fontconfig) keep theirs for the process, and widgets
# a test makes without a parent live until the process ends, as in the game. The temporary
# buffer of std::stable_sort is allocated with nothrow new and freed with free by libstdc++ 12,
# which the mismatch check takes for a fault.
export ASAN_OPTIONS=detect_leaks=0:alloc_dealloc_mismatch=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

sanitized_build() {
  if [ ! -f build/Resources/xml/config.xml ] || [ ! -x build/bin/orxpack ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build -j"$(nproc)" --target dist orxpack
  fi
  # -O1 with line tables: reports keep file and line, and the build takes half the time of -O2 -g.
  CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DORX_FUZZ=ON -DORX_BUILD_BENCH=OFF -DORX_PREBUILT_CONTENT="$PWD/build/Resources" >/dev/null
  if [ $# -eq 0 ]; then
    cmake --build build-asan -j"$(nproc)"
  else
    cmake --build build-asan -j"$(nproc)" --target "$@"
  fi
}
