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
(cd "$build" && ctest --output-on-failure -j"$jobs" "$@")
# Qt Designer cannot load a sanitized library, so its check runs against a
# plain build of the widget library.
plain="$root/build/plain"
cmake -S "$root" -B "$plain" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXA_SANITIZE=OFF \
  -DVEXA_BUILD_TESTS=ON -DVEXA_BUILD_BENCH=OFF >/dev/null
cmake --build "$plain" --target tst_designerprogram -- -j"$jobs"
cd "$plain"
exec ctest --output-on-failure -R '^tst_designerprogram$'

