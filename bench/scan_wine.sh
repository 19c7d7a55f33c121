#!/usr/bin/env bash
set -uo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
source "$ROOT/scripts/lib.sh"
source "$ROOT/tests/e2e/wine_env.sh"
USAGE=$(cat <<'TEXT'
Usage: bench/scan_wine.sh [-h|--help]
The trainer's address discovery against SimPark under Wine, against the plain
one-read-per-block scan (496 bytes each) over the same range, in one run of each. Builds its
programs in an already configured Windows build (scripts/build makes one) and runs them in a
fresh Wine prefix on an Xvfb display of its own. Prints
  bench scan-wine calls=<N> literal=<M> ms=<ours> literal_ms=<theirs>

Environment:
  TARVIX_WIN32_BUILD      the Windows build folder (default build/win32)
  WINE_ENV_FIRST_DISPLAY  the first X display number tried (default 90)
TEXT
)
no_arguments "$@"
BUILD="${TARVIX_WIN32_BUILD:-$ROOT/build/win32}"
cmake --build "$BUILD" --target SimPark TarvixScanBench >/dev/null || exit 1

trap wine_env_stop EXIT
wine_env_start tarvix-scan-bench xvfb || exit 1
wine "$BUILD/bench/TarvixScanBench.exe" "$(windows_path "$BUILD/bin/SimPark.exe")" 2>&1 |
    sed 's/\r$//'
exit "${PIPESTATUS[0]}"
