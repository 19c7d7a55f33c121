#!/usr/bin/env bash
# The ride options dialog's opening time under Wine against SimPark. Prints
#   bench ride-dialog-wine items=<list items> rides=<names listed> ms=<median open>
set -uo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
source "$ROOT/tests/e2e/wine_env.sh"
BUILD="${TARVIX_WIN32_BUILD:-$ROOT/build/win32}"
cmake --build "$BUILD" --target SimPark TarvixTrainer TarvixRideDialogBench >/dev/null || exit 1

trap wine_env_stop EXIT
wine_env_start tarvix-ride-dialog-bench xvfb || exit 1
wine "$BUILD/bench/TarvixRideDialogBench.exe" "$(windows_path "$BUILD/bin/SimPark.exe")" \
    "$(windows_path "$BUILD/bin/TarvixTrainer.exe")" 2>&1 | sed 's/\r$//'
exit "${PIPESTATUS[0]}"
