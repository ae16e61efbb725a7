#!/usr/bin/env bash
# Installs what is missing, builds the program (without sanitizers) and starts
# it on any files named after this command. With --demo first, it also writes
# a generated ten-minute recording (build/release/demo/demo.vexa, once) and
# opens it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
demo=0
if [ "${1:-}" = "--demo" ]; then
  demo=1
  shift
fi
bash "$root/scripts/install-deps.sh"
build="$root/build/release"
if [ ! -f "$build/build.ninja" ]; then
  echo "Configuring the build in $build ..."
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXA_SANITIZE=OFF \
  -DVEXA_BUILD_TESTS=OFF -DVEXA_BUILD_BENCH=OFF -DVEXA_BUILD_DEMO=ON >/dev/null
targets=(vexamanager)
if [ "$demo" = 1 ]; then
  targets+=(vexa_demo_recording)
fi
# Ninja's progress, a line per step; nothing when there is nothing to build.
cmake --build "$build" --target "${targets[@]}" -- -j"$(nproc)" 2>&1 \
  | awk '/no work to do|Re-checking globbed directories/ { next }
         !shown { print "Building VexaManager (the first build takes a few minutes) ..."; shown = 1 }
         { print; fflush() }'
if [ "$demo" = 1 ]; then
  recording="$build/demo/demo.vexa"
  if [ ! -f "$recording" ]; then
    mkdir -p "$build/demo"
    "$build/bin/vexa_demo_recording" "$recording"
  fi
  set -- "$recording" "$@"
fi
exec "$build/bin/vexamanager" "$@"
