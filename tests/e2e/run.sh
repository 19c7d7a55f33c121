#!/usr/bin/env bash
# The suite runs in passes, one per screen scale: a scenario named dpi-<N>... runs at N DPI, every
# other at 96. A later pass sets LogPixels in the same prefix (a new prefix would cost its
# wineboot) and shows on a screen as much larger as a real one at that scale.
set -uo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/scripts/lib.sh"
source "$ROOT/tests/e2e/wine_env.sh"
USAGE=$(cat <<'TEXT'
Usage: tests/e2e/run.sh [-h|--help] [--list] [--only=prefix[,prefix...]]
Runs the end-to-end suite: SimPark and the trainer under Wine on a private Xvfb display, in a
fresh Wine prefix under /tmp, driven by TarvixE2e.exe. Screenshots go to out/e2e/. The last line
is "N passed, M failed"; the exit status is non-zero on any failure. Builds nothing: build the
Windows programs first (scripts/build).

  --list         print the scenarios' names, without starting Wine
  --only=PREFIX  run only the scenarios whose names begin with one of the comma-separated
                 prefixes (the soak runs only when named); an --only that names no scenario is
                 an error

Environment:
  TARVIX_BIN              the folder with the exes, the suite's helper programs among them
                          (default build/win32/bin)
  E2E_TIMEOUT             seconds for the whole suite (default 900)
  E2E_SCENARIO_TIMEOUT    seconds for one scenario (default 90)
  WINE_ENV_FIRST_DISPLAY  the first X display number tried (default 90): a run beside another
                          one, from another work tree say, can keep to numbers of its own
TEXT
)
BIN="${TARVIX_BIN:-$ROOT/build/win32/bin}"
OUT="$ROOT/out/e2e"
SUITE_TIMEOUT="${E2E_TIMEOUT:-900}"
SCENARIO_TIMEOUT="${E2E_SCENARIO_TIMEOUT:-90}"
PASSES=(96 120 144 192)

# The scenarios' names, from the driver's table, without booting Wine; with --only, those that
# a run would run (each item a prefix; the soak only when named).
scenario_names() {
    sed -nE 's/^ *\{"([a-z0-9-]+)", [A-Za-z]+, .*/\1/p' "$ROOT/tests/e2e/Scenarios.cpp" |
        while read -r name; do
            if [ -z "$ONLY" ]; then
                [ "${name#soak}" = "$name" ] && echo "$name"
                continue
            fi
            IFS=',' read -ra items <<<"$ONLY"
            for item in "${items[@]}"; do
                if [ -n "$item" ] && [ "${name#"$item"}" != "$name" ]; then
                    echo "$name"
                    break
                fi
            done
        done
}

ONLY=""
LIST=false
for arg in "$@"; do
    case "$arg" in
        -h | --help) show_usage ;;
        --list) LIST=true ;;
        # Empty, it would run the whole suite.
        --only=) refuse_argument "--only= names no scenario (tests/e2e/run.sh --list names them)" ;;
        --only=*) ONLY="${arg#--only=}" ;;
        *) refuse_argument "unknown option '$arg'" ;;
    esac
done
if $LIST; then
    scenario_names
    exit 0
fi
if [ -n "$ONLY" ] && [ -z "$(scenario_names)" ]; then
    refuse_argument "no scenario's name begins with any of '$ONLY' (tests/e2e/run.sh --list names them)"
fi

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
cp "$ROOT/tests/e2e/host.sh" "$WORK/host.sh"

driver() {
    wine "$BIN/TarvixE2e.exe" "$@" 2>&1 | sed -u 's/\r$//'
}

rm -rf "$OUT"
mkdir -p "$OUT"

start=$(date +%s)
: >"$WORK/driver.log"
for dpi in "${PASSES[@]}"; do
    [ -n "$(driver --list --dpi="$dpi" "$@")" ] || continue
    if [ "$dpi" != 96 ]; then
        if ! wine_env_dpi "$dpi" ||
            ! wine_env_display "$((1280 * dpi / 96))x$((1024 * dpi / 96))"; then
            echo "FAIL the pass at $dpi DPI could not be set up" | tee -a "$WORK/driver.log"
            continue
        fi
    fi
    # Each pass numbers its host requests afresh.
    mkdir -p "$WORK/requests-$dpi"
    left=$((SUITE_TIMEOUT - ($(date +%s) - start)))
    [ "$left" -gt 0 ] || left=1
    # A Wine desktop gives the windows their captions, as on Windows.
    timeout -k 10 "$left" wine explorer \
        "/desktop=TarvixE2e,$((1280 * dpi / 96))x$((1024 * dpi / 96))" "$BIN/TarvixE2e.exe" \
        --sim="$(windows_path "$BIN/SimPark.exe")" \
        --trainer="$(windows_path "$BIN/TarvixTrainer.exe")" \
        --out="$OUT" --work="$WORK/requests-$dpi" --host="$WORK/host.sh" \
        --timeout="$SCENARIO_TIMEOUT" --dpi="$dpi" "$@" 2>&1 | sed -u 's/\r$//' |
        tee "$WORK/pass.log" | grep --line-buffered -v -E '^[0-9]+ passed, [0-9]+ failed$'
    pass_status=${PIPESTATUS[0]}
    cat "$WORK/pass.log" >>"$WORK/driver.log"
    if ! grep -qE '^[0-9]+ passed, [0-9]+ failed$' "$WORK/pass.log"; then
        # The watchdog stopped the driver, or it died: what did not finish counts as failed.
        echo "FAIL the pass at $dpi DPI did not finish (status $pass_status, limit ${SUITE_TIMEOUT} s)" |
            tee -a "$WORK/driver.log"
    fi
done

passed=$(grep -c '^PASS ' "$WORK/driver.log")
failed=$(grep -c '^FAIL ' "$WORK/driver.log")
echo "screenshots: $OUT"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
