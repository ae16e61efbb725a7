#!/usr/bin/env bash
# Installs what is missing, builds the program (without sanitizers) and starts
# it on any files named after this command.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXA_SANITIZE=OFF \
  -DVEXA_BUILD_TESTS=OFF -DVEXA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target vexamanager -- -j"$(nproc)" >/dev/null
exec "$build/bin/vexamanager" "$@"
