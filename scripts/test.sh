#!/usr/bin/env bash
# Builds everything and runs every test: the QtTest programs, the fuzzers (briefly) and the
# installation checks, ending with ctest's summary. Non-zero exit on any failure.
#   scripts/test.sh            the normal build
#   scripts/test.sh --sanitize the same suite built with -fsanitize=address,undefined
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/deps.sh test

build=build
extra=()
if [[ "${1:-}" == --sanitize ]]; then
    build=build-asan
    extra+=(-DQURAN_SANITIZE=ON)
fi

# The parsers' fuzzers need clang's libFuzzer.
CC=clang CXX=clang++ cmake -S tests/fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQURAN_BUILD_TESTS=ON \
    -DQURAN_FUZZ_BIN_DIR="$root/build-fuzz" "${extra[@]}"
cmake --build "$build" -j"$(nproc)"

# Real playback needs a sound server; a null sink stands in for a sound card.
source "$root/scripts/soundserver.sh"

cd "$build"
ctest --output-on-failure -j"$(nproc)"
