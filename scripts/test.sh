#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the whole test suite on the offscreen platform.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build="$root/build/test"
jobs="$(nproc)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXA_SANITIZE=ON \
  -DVEXA_BUILD_TESTS=ON -DVEXA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -- -j"$jobs"
cd "$build"
exec ctest --output-on-failure -j"$jobs" "$@"
