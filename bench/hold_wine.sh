#!/usr/bin/env bash
# The hold of the bulk commands under Wine against SimPark --crowd --full-map, each beside its
# region's floor, and Own All Land failing halfway through the store. Prints
#   bench floor-wine region=<r> ms=<attach + hold + read + write + release> held_ms=<hold + read + write>
#   bench <Command>-wine region=<r> ms=<median, call to return> held_ms=<longest hold>
set -uo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
source "$ROOT/tests/e2e/wine_env.sh"
BUILD="${TARVIX_WIN32_BUILD:-$ROOT/build/win32}"
cmake --build "$BUILD" --target SimPark TarvixHoldBench >/dev/null || exit 1

trap wine_env_stop EXIT
wine_env_start tarvix-hold-bench xvfb || exit 1
wine "$BUILD/bench/TarvixHoldBench.exe" "$(windows_path "$BUILD/bin/SimPark.exe")" 2>&1 |
    sed 's/\r$//'
exit "${PIPESTATUS[0]}"
