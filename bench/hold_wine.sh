#!/usr/bin/env bash
set -uo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
source "$ROOT/scripts/lib.sh"
source "$ROOT/tests/e2e/wine_env.sh"
USAGE=$(cat <<'TEXT'
Usage: bench/hold_wine.sh [-h|--help]
The hold of the bulk commands under Wine against SimPark --crowd --full-map, each beside its
region's floor, and Own All Land failing halfway through the store. Builds its programs in an
already configured Windows build (scripts/build makes one) and runs them in a fresh Wine prefix
on an Xvfb display of its own. Prints
  bench floor-wine region=<r> ms=<attach + hold + read + write + release> held_ms=<hold + read + write>
  bench <Command>-wine region=<r> ms=<median, call to return> held_ms=<longest hold>

Environment:
  TARVIX_WIN32_BUILD      the Windows build folder (default build/win32)
  WINE_ENV_FIRST_DISPLAY  the first X display number tried (default 90)
TEXT
)
no_arguments "$@"
BUILD="${TARVIX_WIN32_BUILD:-$ROOT/build/win32}"
cmake --build "$BUILD" --target SimPark TarvixHoldBench >/dev/null || exit 1

trap wine_env_stop EXIT
wine_env_start tarvix-hold-bench xvfb || exit 1
wine "$BUILD/bench/TarvixHoldBench.exe" "$(windows_path "$BUILD/bin/SimPark.exe")" 2>&1 |
    sed 's/\r$//'
exit "${PIPESTATUS[0]}"
