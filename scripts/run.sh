#!/usr/bin/env bash
# Installs what is missing, builds the program (without sanitizers) and starts
# it on any files named after this command. With --demo first, it also writes
# a generated ten-minute recording (build/release/demo/demo.vexa, once) and
# opens it. VEXA_JOBS=N builds with N jobs (all cores by default).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
demo=0
if [ "${1:-}" = "--demo" ]; then
  demo=1
  shift
fi

# Passes on the lines of a long step as they come (bash reads a pipe line by
# line, where awk would wait for a full buffer) except those matching $1,
# printing $2 before the first, and says how long it has been whenever the
# step is silent for a few seconds, so that a first build never looks hung.
progress() {
  local skip="$1" heading="${2:-}" part line="" status
  say() {
    [ -z "$heading" ] || printf '%s\n' "$heading"
    heading=""
    printf '%s\n' "$1"
  }
  while true; do
    if IFS= read -r -t 5 part; then
      line+="$part"
      [[ "$line" =~ $skip ]] || say "$line"
      line=""
    else
      status=$?
      line+="$part"
      if [ "$status" -le 128 ]; then
        [ -z "$line" ] || [[ "$line" =~ $skip ]] || say "$line"
        return 0
      fi
      say "  ... still working ($SECONDS s)"
    fi
  done
}

bash "$root/scripts/install-deps.sh"
build="$root/build/release"
configure=(cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXA_SANITIZE=OFF
  -DVEXA_BUILD_TESTS=OFF -DVEXA_BUILD_BENCH=OFF -DVEXA_BUILD_DEMO=ON)
if [ ! -f "$build/build.ninja" ]; then
  # The first time, cmake's own short lines are shown, and all it said if it fails.
  echo "Configuring the build in $build ..."
  mkdir -p "$build"
  if ! "${configure[@]}" 2>&1 | tee "$build/configure.log" | progress '^$|^[^-]|^.{100}'; then
    { echo "The configuration failed; cmake said:"; cat "$build/configure.log"; } >&2
    exit 1
  fi
else
  "${configure[@]}" >/dev/null
fi
targets=(vexamanager)
if [ "$demo" = 1 ]; then
  targets+=(vexa_demo_recording)
fi
# Ninja's progress, a line per step; nothing when there is nothing to build.
export NINJA_STATUS="${NINJA_STATUS:-[%p %f/%t] }"
jobs="${VEXA_JOBS:-$(nproc)}"
cmake --build "$build" --target "${targets[@]}" -- -j"$jobs" 2>&1 \
  | progress 'no work to do|Re-checking globbed directories' \
      "Building VexaManager with $jobs jobs (a first build takes about a quarter of an hour on two cores) ..."
if [ "$demo" = 1 ]; then
  recording="$build/demo/demo.vexa"
  if [ ! -f "$recording" ]; then
    mkdir -p "$build/demo"
    "$build/bin/vexa_demo_recording" "$recording"
  fi
  set -- "$recording" "$@"
fi
exec "$build/bin/vexamanager" "$@"
