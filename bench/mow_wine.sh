#!/usr/bin/env bash
# Mow Grass over a full SimPark map under Wine, held still against write by write, in one run.
# Prints
#   bench mow-grass-wine calls=<N> literal=<unpaused calls> ms=<paused> unpaused_ms=<unpaused> held_ms=<longest hold>
set -uo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
source "$ROOT/tests/e2e/wine_env.sh"
BUILD="${TARVIX_WIN32_BUILD:-$ROOT/build/win32}"
cmake --build "$BUILD" --target SimPark TarvixMowBench >/dev/null || exit 1

trap wine_env_stop EXIT
wine_env_start tarvix-mow-bench xvfb || exit 1
wine "$BUILD/bench/TarvixMowBench.exe" "$(windows_path "$BUILD/bin/SimPark.exe")" 2>&1 |
    sed 's/\r$//'
exit "${PIPESTATUS[0]}"
