#!/usr/bin/env bash
# Runs the end-to-end suite: SimPark and the trainer under Wine on a private Xvfb display, in a
# private Wine prefix, driven by TarvixE2e.exe. Screenshots go to out/e2e/. The last line is
# "N passed, M failed"; the exit status is non-zero on any failure.
#
#   tests/e2e/run.sh [--only=name[,name...]] [--list]
#
# Environment: TARVIX_BIN (the folder with the exes, the suite's helper programs among them;
# default build/win32/bin), E2E_TIMEOUT (seconds for the whole suite, default 900),
# E2E_SCENARIO_TIMEOUT (default 90), WINE_ENV_FIRST_DISPLAY (the first X display number tried,
# default 90: a run beside another one, from another work tree say, can keep to numbers of its
# own; the prefix is always a fresh one under /tmp).
set -uo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/tests/e2e/wine_env.sh"
BIN="${TARVIX_BIN:-$ROOT/build/win32/bin}"
OUT="$ROOT/out/e2e"
SUITE_TIMEOUT="${E2E_TIMEOUT:-900}"
SCENARIO_TIMEOUT="${E2E_SCENARIO_TIMEOUT:-90}"

for exe in SimPark.exe TarvixTrainer.exe TarvixE2e.exe TarvixCrashHold.exe TarvixFolderWindow.exe; do
    if [ ! -f "$BIN/$exe" ]; then
        echo "missing $BIN/$exe (build the Windows target first: scripts/build)"
        echo "0 passed, 1 failed"
        exit 1
    fi
done

trap wine_env_stop EXIT
if ! wine_env_start tarvix-e2e xvfb; then
    echo "0 passed, 1 failed"
    exit 1
fi
mkdir -p "$WORK/requests"
cp "$ROOT/tests/e2e/host.sh" "$WORK/host.sh"
if [ "${1:-}" != "--list" ]; then
    rm -rf "$OUT"
    mkdir -p "$OUT"
fi

# A Wine desktop gives the windows their captions, as on Windows.
timeout -k 10 "$SUITE_TIMEOUT" wine explorer /desktop=TarvixE2e,1280x1024 "$BIN/TarvixE2e.exe" \
    --sim="$(windows_path "$BIN/SimPark.exe")" \
    --trainer="$(windows_path "$BIN/TarvixTrainer.exe")" \
    --out="$OUT" --work="$WORK/requests" --host="$WORK/host.sh" \
    --timeout="$SCENARIO_TIMEOUT" "$@" 2>&1 | sed -u 's/\r$//' | tee "$WORK/driver.log" |
    grep --line-buffered -v -E '^[0-9]+ passed, [0-9]+ failed$'
status=${PIPESTATUS[0]}

if [ "${1:-}" = "--list" ]; then exit 0; fi
passed=$(grep -c '^PASS ' "$WORK/driver.log")
failed=$(grep -c '^FAIL ' "$WORK/driver.log")
if ! grep -qE '^[0-9]+ passed, [0-9]+ failed$' "$WORK/driver.log"; then
    # The watchdog stopped the driver, or it died: what did not finish counts as failed.
    echo "FAIL the suite did not finish (status $status, limit ${SUITE_TIMEOUT} s)"
    failed=$((failed + 1))
fi
echo "screenshots: $OUT"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
