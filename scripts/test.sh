#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the whole test suite on the offscreen platform.
# The Qt Designer check runs even when the suite failed, so one failure never
# hides another; the status is a failure if either failed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build="$root/build/test"
jobs="${VEXA_JOBS:-$(nproc)}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXA_SANITIZE=ON \
  -DVEXA_BUILD_TESTS=ON -DVEXA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -- -j"$jobs"
failed=()
(cd "$build" && ctest --output-on-failure -j"$jobs" "$@") || failed+=("the test suite")
# CTest counts a test program as passed when some of its functions skipped
# (a permission test run as root, a missing sound device): name them and why.
log="$build/Testing/Temporary/LastTest.log"
if [ -f "$log" ]; then
  skipped="$(sed -n 's/^SKIP   : //p' "$log" | sort)"
  if [ -n "$skipped" ]; then
    echo "Skipped, $(printf '%s\n' "$skipped" | wc -l) test functions or rows (each with its reason):"
    printf '%s\n' "$skipped" | sed 's/^/  /'
  else
    echo "Skipped: no test function."
  fi
fi
# Qt Designer cannot load a sanitized library, so its check runs against a
# plain build of the widget library; so do the loads and actions under an
# address-space limit (ulimit -v), under which AddressSanitizer cannot start,
# the actions' measured memory, which AddressSanitizer's own would swell, and
# the dialogs built while malloc fails, which AddressSanitizer's malloc hides.
plain="$root/build/plain"
cmake -S "$root" -B "$plain" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXA_SANITIZE=OFF \
  -DVEXA_BUILD_TESTS=ON -DVEXA_BUILD_BENCH=OFF >/dev/null
cmake --build "$plain" --target tst_designerprogram tst_recordingreader tst_actionmemory \
  tst_dialogmemory -- -j"$jobs"
(cd "$plain" && ctest --output-on-failure -R '^tst_designerprogram$') \
  || failed+=("the Qt Designer program check")
(cd "$plain" && ctest --output-on-failure -R '^tst_recordingreader$') \
  || failed+=("the recording reader's test without sanitizers")
(cd "$plain" && ctest --output-on-failure -R '^tst_actionmemory$') \
  || failed+=("the actions' memory test without sanitizers")
(cd "$plain" && ctest --output-on-failure -R '^tst_dialogmemory$') \
  || failed+=("the dialogs' malloc failures without sanitizers")
if [ ${#failed[@]} -gt 0 ]; then
  printf 'Failed: %s\n' "${failed[@]}" >&2
  exit 1
fi
