#!/usr/bin/env bash
# The trainer's address discovery against SimPark under Wine, against the plain
# one-read-per-block scan (496 bytes each) over the same range, in one run of each. Prints
#   bench scan-wine calls=<N> literal=<M> ms=<ours> literal_ms=<theirs>
set -uo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
source "$ROOT/tests/e2e/wine_env.sh"
BUILD="${TARVIX_WIN32_BUILD:-$ROOT/build/win32}"
cmake --build "$BUILD" --target SimPark TarvixScanBench >/dev/null || exit 1

trap wine_env_stop EXIT
wine_env_start tarvix-scan-bench xvfb || exit 1
wine "$BUILD/bench/TarvixScanBench.exe" "$(windows_path "$BUILD/bin/SimPark.exe")" 2>&1 |
    sed 's/\r$//'
exit "${PIPESTATUS[0]}"
