#!/usr/bin/env bash
set -uo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
source "$ROOT/scripts/lib.sh"
source "$ROOT/tests/e2e/wine_env.sh"
USAGE=$(cat <<'TEXT'
Usage: bench/hold_threads_wine.sh [-h|--help]
The hold under Wine by the game's thread count, against TarvixThreadsGame of 1, 8, 32 and 128
idle threads, beside the floor of suspending, reading and resuming those threads. Builds its two
programs in an already configured Windows build (scripts/build makes one) and runs them in a
fresh Wine prefix, with no display. Prints
  bench hold-threads-wine threads=<N> hold_ms=<median> release_ms=<median> floor_ms=<median> failed=<failed>/<runs>
each with a line under it on where the hold and the release went.

Environment:
  TARVIX_WIN32_BUILD  the Windows build folder (default build/win32)
TEXT
)
no_arguments "$@"
BUILD="${TARVIX_WIN32_BUILD:-$ROOT/build/win32}"
cmake --build "$BUILD" --target TarvixThreadsGame TarvixHoldThreadsBench >/dev/null || exit 1

# No display: neither program makes a window.
trap wine_env_stop EXIT
wine_env_start tarvix-hold-threads-bench || exit 1
wine "$BUILD/bench/TarvixHoldThreadsBench.exe" \
    "$(windows_path "$BUILD/bench/TarvixThreadsGame.exe")" 2>&1 | sed 's/\r$//'
exit "${PIPESTATUS[0]}"
