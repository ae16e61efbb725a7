#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build/fuzz and runs the EDF/BDF reader's for
# the given number of seconds (default 300) on a corpus seeded from small
# generated files. Findings (crash-*, leak-*, timeout-*) land in build/fuzz/findings.
# Needs Debian's clang and libclang-rt (apt-get install clang libclang-rt-14-dev).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-300}"
jobs="${FUZZ_JOBS:-3}"
build="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVEXA_SANITIZE=ON -DVEXA_FUZZ=ON -DVEXA_BUILD_TESTS=OFF -DVEXA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_bdfconverter bdf_fuzz_seeds -- -j"$jobs"
corpus="$build/corpus/bdfconverter"
findings="$build/findings"
mkdir -p "$corpus" "$findings"
"$build/bin/bdf_fuzz_seeds" "$corpus"
cd "$findings"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  exec "$build/bin/fuzz_bdfconverter" -max_total_time="$seconds" -max_len="${FUZZ_MAX_LEN:-8192}" \
  -rss_limit_mb=2048 -print_final_stats=1 "$corpus"
