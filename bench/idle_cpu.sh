#!/usr/bin/env bash
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
source "$ROOT/scripts/lib.sh"
source "$ROOT/tests/e2e/wine_env.sh"
USAGE=$(cat <<'TEXT'
Usage: bench/idle_cpu.sh [-h|--help]
Processor time of the trainer idling under Wine, against a loop that would call the idle handler
without waiting: with no game (its window is looked for), with SimPark found and every flag
clear, and with Freeze Time on. Builds its programs in an already configured Windows build
(scripts/build makes one) and runs them in a fresh Wine prefix on an Xvfb display of its own.
Prints, for each,
  bench idle-cpu[-attached|-frozen] calls=<idle calls in 10 s> literal=<calls a spinning loop made> ms=<cpu ms>

Environment:
  TARVIX_WIN32_BUILD      the Windows build folder (default build/win32)
  WINE_ENV_FIRST_DISPLAY  the first X display number tried (default 90)
TEXT
)
no_arguments "$@"
BUILD="${TARVIX_WIN32_BUILD:-$ROOT/build/win32}"
PROBE="$BUILD/bench/TarvixTrainerIdleProbe.exe"
SIMPARK="$BUILD/bin/SimPark.exe"
cmake --build "$BUILD" --target TarvixTrainerIdleProbe SimPark >/dev/null

cleanup() {
    [ -n "${probe:-}" ] && kill "$probe" 2>/dev/null || true
    [ -n "${sim:-}" ] && kill "$sim" 2>/dev/null || true
    # In a || list set -e does not stop the cleanup halfway.
    wine_env_stop || true
}
trap cleanup EXIT
wine_env_start tarvix-idle xvfb || exit 1

# CPU time in ms of the Windows process running the probe (utime + stime from /proc).
cpu_ms() {
    local stat ticks
    stat=$(cat "/proc/$1/stat") || return 1
    ticks=$(echo "${stat##*) }" | awk '{print $12 + $13}')
    echo $((ticks * 1000 / $(getconf CLK_TCK)))
}

find_probe_pid() {
    for _ in $(seq 100); do
        for pid in $(pgrep -f 'TarvixTrainerIdleProbe.exe' || true); do
            # Ours, not a probe of a run beside this one in another prefix.
            tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" ||
                continue
            if tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q '^[A-Z]:.*TarvixTrainerIdleProbe.exe\|^/.*TarvixTrainerIdleProbe.exe'; then
                echo "$pid"; return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

# Runs the probe for 10 s after it has settled; prints "<idle calls> <cpu ms>". The options:
# spin, freeze-time (see IdleProbePump.h).
measure() {
    local options="$1" count="$WORK/count$(echo "$1" | tr ',' '-')"
    TARVIX_IDLE_PROBE="$count$options" wine "$PROBE" >/dev/null 2>&1 &
    probe=$!
    local pid
    pid=$(find_probe_pid)
    sleep 3
    local calls0 cpu0 calls1 cpu1
    calls0=$(tr -d "\r" <"$count"); cpu0=$(cpu_ms "$pid")
    sleep 10
    calls1=$(tr -d "\r" <"$count"); cpu1=$(cpu_ms "$pid")
    kill "$pid" 2>/dev/null || true
    wait "$probe" 2>/dev/null || true
    probe=""
    echo "$((calls1 - calls0)) $((cpu1 - cpu0))"
}

report() {
    local name="$1" options="$2" calls ms literal spin_ms
    read -r calls ms < <(measure "$options")
    read -r literal spin_ms < <(measure "$options,spin")
    echo "bench $name calls=$calls literal=$literal ms=$ms"
    awk -v w="$ms" -v s="$spin_ms" 'BEGIN { printf "  (cpu over 10 s: %d ms waiting, %.2f%% of one core; %d ms spinning)\n", w, w / 100, s }'
}

report idle-cpu ""
# SimPark held still, so that only the trainer's own work shows; discovery runs in the settling.
wine "$SIMPARK" --hold-still >/dev/null 2>&1 &
sim=$!
sleep 2
report idle-cpu-attached ""
report idle-cpu-frozen ",freeze-time"
